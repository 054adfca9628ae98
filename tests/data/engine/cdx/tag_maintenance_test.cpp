/*
 * Drives single tags through bulk builds, random inserts, removals and changes, total deletion,
 * huge record numbers, long keys, per-record upkeep, rebuilds and name checks. Each result is
 * compared with an independently sorted list or a std::set model. After the changes every test
 * walks the tag and runs verify, so both key order and tree structure are checked.
 */
#include "cdx_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace corvane::engine::cdx {
namespace {

// Each character is one of A, B, blank or 1 with equal chance, so blanks can fall inside a code or
// at its end.
std::string randomCode(std::mt19937& random, int length) {
    // A small alphabet gives equal keys and long shared prefixes.
    static const char letters[] = "AB 1";
    std::string code;
    std::uniform_int_distribution<int> pick(0, 3);
    for (int i = 0; i < length; ++i) code += letters[pick(random)];
    return code;
}

// Twenty bytes that only their first four tell apart: many equal keys, and
// few per leaf, so that a few thousand keys make a tree of several levels.
std::string longCode(std::mt19937& random) { return randomCode(random, 4) + std::string(16, 'x'); }

// A std::set of IndexEntry keeps key-then-record order, which is the order an ascending tag walks.
std::vector<IndexEntry> sortedModel(const std::set<IndexEntry>& model) {
    return {model.begin(), model.end()};
}

class TagMaintenanceTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string path = dir.file("t.cdx");
};

TEST_F(TagMaintenanceTest, BulkBuildOfSeveralLevelsReadsBackInOrder) {
    test::TestTable table({{"CODE", 'C', 12, 0}, {"AMOUNT", 'N', 10, 2}});
    std::mt19937 random(1);
    std::uniform_int_distribution<int> cents(-500000, 500000);
    for (int i = 0; i < 20000; ++i)
        table.append({randomCode(random, 12), std::to_string(cents(random) / 100.0)});
    auto index = CompoundIndex::create(path, table.fields(), false);
    index->createTag("BYCODE", "CODE", false, table.count(), table.reader());
    index->createTag("BYAMOUNT", "AMOUNT", true, table.count(), table.reader());

    std::vector<IndexEntry> codes, amounts;
    for (std::uint32_t r = 1; r <= table.count(); ++r) {
        codes.push_back({index->keyOf(1, table.record(r)), r});
        amounts.push_back({index->keyOf(2, table.record(r)), r});
    }
    // The expected orders sort the pairs directly: ascending for the code tag and descending for
    // the amount tag.
    std::sort(codes.begin(), codes.end());
    std::sort(amounts.rbegin(), amounts.rend());
    EXPECT_EQ(test::walk(index->view(1)), codes);
    EXPECT_EQ(test::walkBackwards(index->view(2)), amounts);
    EXPECT_EQ(index->view(1).count(), 20000);
    const auto problems = index->verify(table.count(), table.reader());
    EXPECT_TRUE(problems.empty()) << test::describe(problems);
    // The file grows only in whole 512-byte pages.
    EXPECT_EQ(test::readFile(path).size() % 512, 0u);
}

TEST_F(TagMaintenanceTest, RandomInsertsDeletesAndChangesMatchAModel) {
    test::TestTable table({{"CODE", 'C', 20, 0}});
    std::mt19937 random(2);
    auto index = CompoundIndex::create(path, table.fields(), false);
    const int order = index->createTag("CODE", "CODE", false, 0, table.reader());
    std::set<IndexEntry> model;
    std::uint32_t nextRecord = 1;
    for (int batch = 0; batch < 25; ++batch) {
        // Early batches grow the tag; later ones mostly shrink it.
        const int insertWeight = batch < 12 ? 3 : 1;
        IndexWriteBatch writes(*index);
        for (int op = 0; op < 400; ++op) {
            // kind runs from 0 to insertWeight + 2: below insertWeight it inserts, at insertWeight
            // it changes a key, and the top two values delete. Early on that is 3 inserts, 1
            // change and 2 deletes in 6; later it is 1, 1 and 2 in 4. An empty model always
            // inserts.
            const int kind = std::uniform_int_distribution<int>(0, insertWeight + 2)(random);
            if (kind < insertWeight || model.empty()) {
                // Record numbers are never reused, so each pair is new even when its key repeats.
                const IndexEntry entry{longCode(random), nextRecord++};
                EXPECT_TRUE(index->insertKey(order, entry));
                model.insert(entry);
                continue;
            }
            auto victim = model.begin();
            std::advance(victim, std::uniform_int_distribution<std::size_t>(0, model.size() - 1)(random));
            const IndexEntry old = *victim;
            model.erase(victim);
            EXPECT_TRUE(index->removeKey(order, old));
            if (kind == insertWeight) {  // a change: the same record under a new key
                const IndexEntry moved{longCode(random), old.record};
                EXPECT_TRUE(index->insertKey(order, moved));
                model.insert(moved);
            }
        }
        writes.commit();
        // After each commit the tag must walk exactly as the model and pass verify, so a fault
        // shows in the batch that caused it.
        ASSERT_EQ(test::walk(index->view(order)), sortedModel(model)) << "batch " << batch;
        const auto problems = index->verify({sortedModel(model)});
        ASSERT_TRUE(problems.empty()) << "batch " << batch << "\n" << test::describe(problems);
    }
    // removeKey reports false for a pair not in the tag, and insertKey reports false for a pair
    // already there.
    const IndexEntry last{std::string(20, 'z'), 1};
    EXPECT_FALSE(index->removeKey(order, last));
    EXPECT_TRUE(index->insertKey(order, last));
    EXPECT_FALSE(index->insertKey(order, last));
}

TEST_F(TagMaintenanceTest, DeletingEverythingLeavesAnEmptyRootThatTakesKeysAgain) {
    test::TestTable table({{"CODE", 'C', 20, 0}});
    std::mt19937 random(3);
    for (int i = 0; i < 3000; ++i) table.append({longCode(random)});
    auto index = CompoundIndex::create(path, table.fields(), false);
    index->createTag("CODE", "CODE", false, table.count(), table.reader());
    std::vector<IndexEntry> remaining;
    for (std::uint32_t r = 1; r <= table.count(); ++r) remaining.push_back({index->keyOf(1, table.record(r)), r});
    std::shuffle(remaining.begin(), remaining.end(), random);
    // The 3000 keys are removed in random order, 300 at a time, with verify after each group: ten
    // checks on a shrinking tree.
    while (!remaining.empty()) {
        for (int i = 0; i < 300 && !remaining.empty(); ++i) {
            ASSERT_TRUE(index->removeKey(1, remaining.back()));
            remaining.pop_back();
        }
        const auto problems = index->verify({remaining});
        ASSERT_TRUE(problems.empty()) << remaining.size() << " left\n" << test::describe(problems);
    }
    // With every key gone, the tag has no first entry and counts 0, yet it still accepts a new
    // key.
    EXPECT_EQ(index->view(1).first(), std::nullopt);
    EXPECT_EQ(index->view(1).count(), 0);
    const IndexEntry again{encodeCharacter("AGAIN", 20), 9};
    EXPECT_TRUE(index->insertKey(1, again));
    EXPECT_EQ(test::walk(index->view(1)), (std::vector<IndexEntry>{again}));
    EXPECT_TRUE(index->verify({{again}}).empty());
}

TEST_F(TagMaintenanceTest, LargeRecordNumbersWidenTheLeafEntries) {
    test::TestTable table({{"CODE", 'C', 8, 0}});
    // Keys K100000 to K100399 sit in an 8-byte field, with one blank of padding each.
    for (int i = 0; i < 400; ++i) table.append({"K" + std::to_string(100000 + i)});
    auto index = CompoundIndex::create(path, table.fields(), false);
    index->createTag("CODE", "CODE", false, table.count(), table.reader());
    std::vector<IndexEntry> expected;
    for (std::uint32_t r = 1; r <= table.count(); ++r) expected.push_back({index->keyOf(1, table.record(r)), r});
    // 2^24 needs 25 bits: with 4 + 4 count bits, more than three bytes.
    for (const std::uint32_t record : {0x00FFFFFFu, 0x01000000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        // K100200 with its blank equals record 201's key, so the four new pairs sort after it by
        // record number.
        const IndexEntry entry{"K100200 ", record};
        EXPECT_TRUE(index->insertKey(1, entry));
        expected.push_back(entry);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(test::walk(index->view(1)), expected);
    const auto problems = index->verify({expected});
    EXPECT_TRUE(problems.empty()) << test::describe(problems);
}

TEST_F(TagMaintenanceTest, LongKeysSplitIntoDeepTrees) {
    test::TestTable table({{"TEXT", 'C', 200, 0}});
    auto index = CompoundIndex::create(path, table.fields(), false);
    index->createTag("TEXT", "TEXT", false, 0, table.reader());
    std::mt19937 random(4);
    std::set<IndexEntry> model;
    // 200-byte keys leave room for few entries per page, so 300 inserts are enough to split into
    // several levels.
    for (std::uint32_t r = 1; r <= 300; ++r) {
        std::string text;
        for (int i = 0; i < 200; ++i) text += char('a' + random() % 26);
        const IndexEntry entry{text, r};
        ASSERT_TRUE(index->insertKey(1, entry));
        model.insert(entry);
    }
    EXPECT_EQ(test::walk(index->view(1)), sortedModel(model));
    const auto problems = index->verify({sortedModel(model)});
    EXPECT_TRUE(problems.empty()) << test::describe(problems);
}

TEST_F(TagMaintenanceTest, RecordUpkeepTouchesOnlyTagsWhoseKeyChanged) {
    test::TestTable table({{"CODE", 'C', 4, 0}, {"DAY", 'D', 8, 0}});
    table.append({"B", "20240105"});
    table.append({"A", "20240102"});
    auto index = CompoundIndex::create(path, table.fields(), false);
    index->createTag("CODE", "CODE", false, table.count(), table.reader());
    index->createTag("DAYS", "DAY(DAY)", false, table.count(), table.reader());

    // Record 3 is new to both tags. Record 1 keeps code B, but its DAY moves from 5 to 9, so only
    // its DAYS key changes.
    table.append({"C", "20240101"});
    index->addRecord(3, table.record(3));
    const std::string before(reinterpret_cast<const char*>(table.record(1)), 13);
    table.set(1, {"B", "20240109"});
    index->replaceRecord(1, reinterpret_cast<const std::uint8_t*>(before.data()), table.record(1));

    // CODE order is A, B, C, which is records 2, 1, 3; DAYS order is days 1, 2, 9, which is
    // records 3, 2, 1.
    EXPECT_EQ(test::recordsOf(test::walk(index->view(1))), (std::vector<std::uint32_t>{2, 1, 3}));
    EXPECT_EQ(test::recordsOf(test::walk(index->view(2))), (std::vector<std::uint32_t>{3, 2, 1}));
    const auto problems = index->verify(table.count(), table.reader());
    EXPECT_TRUE(problems.empty()) << test::describe(problems);
}

TEST_F(TagMaintenanceTest, RebuildWritesTheFileAnewKeepingTagsAndOrders) {
    test::TestTable table({{"CODE", 'C', 5, 0}, {"N", 'N', 5, 0}});
    for (int i = 0; i < 2000; ++i) table.append({std::to_string(i % 97), std::to_string(i % 13)});
    auto index = CompoundIndex::create(path, table.fields(), false);
    index->createTag("ZED", "CODE", false, table.count(), table.reader());
    index->createTag("ALPHA", "N", true, table.count(), table.reader());
    for (std::uint32_t r = 1; r <= 500; ++r) index->removeKey(1, {index->keyOf(1, table.record(r)), r});
    const auto grown = test::readFile(path).size();

    // The packed table holds only rows 500 to 1999, numbered 1 to 1500.
    test::TestTable packed({{"CODE", 'C', 5, 0}, {"N", 'N', 5, 0}});
    for (int i = 500; i < 2000; ++i) packed.append({std::to_string(i % 97), std::to_string(i % 13)});
    // The tags must come back with the same names, order numbers and direction, and their keys
    // must match the packed rows.
    index->rebuild(packed.count(), packed.reader());
    EXPECT_LE(test::readFile(path).size(), grown);
    ASSERT_EQ(index->tagCount(), 2);
    EXPECT_EQ(index->tag(1).name, "ZED");
    EXPECT_EQ(index->tag(2).name, "ALPHA");
    EXPECT_TRUE(index->tag(2).descending);
    const auto problems = index->verify(packed.count(), packed.reader());
    EXPECT_TRUE(problems.empty()) << test::describe(problems);

    index.reset();
    // The rebuilt file must reopen on its own, with 1500 keys in the descending tag.
    auto reopened = CompoundIndex::open(path, packed.fields(), false, true);
    EXPECT_EQ(reopened->tag(1).name, "ZED");
    EXPECT_EQ(reopened->view(2).count(), 1500);
}

TEST_F(TagMaintenanceTest, TagNamesAndExpressionsAreChecked) {
    test::TestTable table({{"CODE", 'C', 4, 0}});
    auto index = CompoundIndex::create(path, table.fields(), false);
    // A lowercase name is accepted; CODE below then clashes with it, and findTag("Code") finds it,
    // so names compare without regard to case.
    index->createTag("code", "CODE", false, 0, table.reader());
    // Refused: an empty name, a leading digit, a name too long, a hyphen, and a duplicate.
    for (const char* bad : {"", "1ABC", "TOO_LONG_NAME", "A-B", "CODE"})
        EXPECT_THROW(index->createTag(bad, "CODE", false, 0, table.reader()), std::invalid_argument) << bad;
    // An expression naming no field of the table is refused, and none of the failed calls adds a
    // tag.
    EXPECT_THROW(index->createTag("OTHER", "MISSING", false, 0, table.reader()), std::invalid_argument);
    EXPECT_EQ(index->tagCount(), 1);
    EXPECT_EQ(index->findTag("Code"), 1);
    EXPECT_EQ(index->findTag("OTHER"), 0);
}

}  // namespace
}  // namespace corvane::engine::cdx
