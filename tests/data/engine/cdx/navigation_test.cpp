/*
 * Checks TagView walks, counts, positions, steps and seeks on eight quote lines. An ascending and
 * a descending tag index them over the same code-plus-line key, and each result is compared with a
 * hand-worked record list in logical order. SetUp builds the table and both tags, and entry()
 * rebuilds a record's pair from tag 1, which is valid for both tags. The last two tests repeat the
 * checks on thousands of keys, across leaves and with a two-page cache.
 */
#include "cdx_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::engine::cdx {
namespace {

using Records = std::vector<std::uint32_t>;

// Quote lines: code of the quote and line number. Stored order:
//   000101001/2 000101002/6 000101003/4 000102001/8
//   000150001/5 000150002/1 000150002/7 000200001/3
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Records are numbered in this append order, not in sorted order; records 1 and 7 share
        // the key 000150002.
        for (const char* line : {"000150002", "000101001", "000200001", "000101003", "000150001",
                                 "000101002", "000150002", "000102001"})
            table.append({std::string(line, 6), std::string(line + 6)});
        index = CompoundIndex::create(dir.file("IOR00.CDX"), table.fields(), false);
        index->createTag("IOR001", "IOR_CODORC+IOR_SEQUEN", false, table.count(), table.reader());
        // Mixed-case field names and descending: the cases below expect tag 1's keys in reverse
        // order.
        index->createTag("IOR002", "IOR_CodOrc+IOR_Sequen", true, table.count(), table.reader());
    }
    IndexEntry entry(std::uint32_t record) { return {index->keyOf(1, table.record(record)), record}; }

    test::TempDir dir;
    test::TestTable table{{{"IOR_CODORC", 'C', 6, 0}, {"IOR_SEQUEN", 'C', 3, 0}}};
    std::unique_ptr<CompoundIndex> index;
};

// The first bound is where the logical order starts, so a descending view is given its higher
// bound first; a missing bound leaves that end open, and a short bound covers every key it
// prefixes.
Scope scope(std::optional<std::string> top, std::optional<std::string> bottom) {
    return {std::move(top), std::move(bottom)};
}

TEST_F(NavigationTest, ScopesLimitEveryOperationInLogicalOrder) {
    // Descending, 000150999 down to 000150000 keeps 7, 1, 5. AAAA prefixes no stored key, so it
    // finds nothing in either order, and neither do reversed bounds or a range that falls between
    // two stored keys.
    const struct {
        const char* name;
        int order;
        Scope scope;
        Records expected;
    } cases[] = {
        {"ascending, whole tag", 1, {}, {2, 6, 4, 8, 5, 1, 7, 3}},
        {"descending, whole tag", 2, {}, {3, 7, 1, 5, 8, 4, 6, 2}},
        {"one quote, highest line first", 2, scope("000150999", "000150000"), {7, 1, 5}},
        {"two quotes", 1, scope("000101", "000102"), {2, 6, 4, 8}},
        {"prefix on both bounds", 2, scope("0001", "0001"), {7, 1, 5, 8, 4, 6, 2}},
        {"top only", 1, scope("000150", std::nullopt), {5, 1, 7, 3}},
        {"bottom only", 1, scope(std::nullopt, "000101"), {2, 6, 4}},
        {"descending top only", 2, scope("000102", std::nullopt), {8, 4, 6, 2}},
        {"descending bottom only", 2, scope(std::nullopt, "000150002"), {3, 7, 1}},
        {"letters on digit codes", 1, scope("AAAA", "AAAA"), {}},
        {"letters, descending", 2, scope("AAAA", "AAAA"), {}},
        {"bounds the wrong way round", 1, scope("000200", "000101"), {}},
        {"between keys", 1, scope("000103", "000149"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TagView view = index->view(c.order, c.scope);
        EXPECT_EQ(test::recordsOf(test::walk(view)), c.expected);
        EXPECT_EQ(test::recordsOf(test::walkBackwards(view)), c.expected);
        EXPECT_EQ(view.count(), std::int64_t(c.expected.size()));
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            // Positions are 1-based from the scope's start, not from the start of the whole tag.
            EXPECT_EQ(view.position(entry(c.expected[i])), std::int64_t(i + 1));
            const auto at = view.at(std::int64_t(i + 1));
            ASSERT_TRUE(at);
            EXPECT_EQ(at->record, c.expected[i]);
        }
        EXPECT_EQ(view.at(0), std::nullopt);
        EXPECT_EQ(view.at(std::int64_t(c.expected.size()) + 1), std::nullopt);
        for (std::uint32_t record = 1; record <= table.count(); ++record) {
            const bool inside =
                std::find(c.expected.begin(), c.expected.end(), record) != c.expected.end();
            EXPECT_EQ(view.inScope(entry(record).key), inside) << record;
            if (!inside) {
                EXPECT_EQ(view.position(entry(record)), 0) << record;
            }
        }
    }
}

TEST_F(NavigationTest, PositionOfAPairNotInTheTagIsZero) {
    TagView view = index->view(1);
    // A stored key paired with a record that never had it (99), and a key that no record has, both
    // give 0.
    EXPECT_EQ(view.position({entry(1).key, 99}), 0);
    EXPECT_EQ(view.position({"000101004", 2}), 0);
}

TEST_F(NavigationTest, StepsFromPairsOutsideTheScopeOrGoneFromTheTag) {
    // The scope holds 2, 6, 4, 8. Steps may start from any pair: 000101002 with record 7 sorts
    // between 000101002/6 and 000101003/4, so next gives 4.
    TagView view = index->view(1, scope("000101", "000102"));
    EXPECT_EQ(view.next({"000000000", 1})->record, 2u);   // before the scope: its first
    EXPECT_EQ(view.next({"000101002", 7})->record, 4u);   // a pair that is not there
    EXPECT_EQ(view.next(entry(8)), std::nullopt);         // the scope's last
    EXPECT_EQ(view.previous({"999999999", 1})->record, 8u);
    EXPECT_EQ(view.previous(entry(2)), std::nullopt);

    // The equal keys of records 7 and 1 are stepped through by record, higher first; previous
    // reverses that.
    TagView down = index->view(2, scope("000150999", "000150000"));
    EXPECT_EQ(down.next(entry(7))->record, 1u);  // equal keys: higher record first
    EXPECT_EQ(down.next(entry(1))->record, 5u);
    EXPECT_EQ(down.next(entry(5)), std::nullopt);
    EXPECT_EQ(down.previous(entry(5))->record, 1u);
    EXPECT_EQ(down.previous(entry(7)), std::nullopt);
}

TEST_F(NavigationTest, SeekLandsOnTheFirstKeyAtOrAfterTheValueInLogicalOrder) {
    const struct {
        const char* name;
        int order;
        Scope scope;
        std::string probe;
        std::optional<std::uint32_t> record;
    } cases[] = {
        {"exact, first of equal keys", 1, {}, "000150002", 1},
        {"prefix", 1, {}, "00015", 5},
        {"absent: the next greater", 1, {}, "000103", 5},
        {"beyond every key", 1, {}, "9", std::nullopt},
        {"empty value", 1, {}, "", 2},
        {"descending exact: highest record", 2, {}, "000150002", 7},
        {"descending prefix: highest such key", 2, {}, "00015", 7},
        {"descending absent: next lower", 2, {}, "000103", 8},
        {"descending below every key", 2, {}, "00000", std::nullopt},
        {"descending short prefix of all", 2, {}, "0", 3},
        {"beyond the scope", 1, scope("000101", "000102"), "000150", std::nullopt},
        {"before the scope", 1, scope("000101", "000102"), "0", 2},
        {"descending above the scope", 2, scope("000150999", "000150000"), "000200", 7},
        {"descending below the scope", 2, scope("000150999", "000150000"), "000101", std::nullopt},
    };
    // In a descending view, at or after means at or below: 000103 gives record 8 (000102001), and
    // 0 prefixes every key, so it gives the highest, record 3. A probe past the scope gives
    // nullopt; one before the scope gives its first entry.
    for (const auto& c : cases) {
        const auto found = index->view(c.order, c.scope).seek(c.probe);
        EXPECT_EQ(found ? std::optional(found->record) : std::nullopt, c.record) << c.name;
    }
}

TEST_F(NavigationTest, SearchKeysComeFromValuesOfTheTagsType) {
    EXPECT_EQ(index->searchKey(1, std::string("000150")), "000150");
    EXPECT_EQ(index->searchKey(1, 3.0), std::nullopt);
    EXPECT_THROW(index->view(3).first(), std::out_of_range);
}

TEST_F(NavigationTest, ManyLeavesCountAndPositionAcrossLeafBoundaries) {
    test::TestTable big({{"CODE", 'C', 9, 0}});
    // (i * 7919) % 600 takes each of its 600 values once per 600 rows, because 7919 and 600 share
    // no factor. Each code therefore occurs 10 times, and codes 100 to 499 give the 4000 entries.
    for (int i = 0; i < 6000; ++i) {
        char code[10];
        std::snprintf(code, sizeof code, "%06d%03d", (i * 7919) % 600, i % 10);
        big.append({code});
    }
    auto bigIndex = CompoundIndex::create(dir.file("BIG.CDX"), big.fields(), false);
    bigIndex->createTag("UP", "CODE", false, big.count(), big.reader());
    bigIndex->createTag("DOWN", "CODE", true, big.count(), big.reader());
    for (const int order : {1, 2}) {
        TagView view = bigIndex->view(order, scope(order == 1 ? "000100" : "000499",
                                                   order == 1 ? "000499" : "000100"));
        const auto entries = test::walk(view);
        ASSERT_EQ(entries.size(), 4000u);
        EXPECT_EQ(view.count(), 4000);
        for (std::size_t i = 0; i < entries.size(); i += 97) {
            EXPECT_EQ(view.position(entries[i]), std::int64_t(i + 1));
            EXPECT_EQ(view.at(std::int64_t(i + 1)), entries[i]);
        }
        // Sampling stops at index 3977, so the last entry is checked on its own.
        EXPECT_EQ(view.at(4000), entries.back());
    }
}

// Walks that keep their place in the tree from one step to the next land
// where a look-up from the root lands, across leaves and levels, in both
// directions, with a page cache so small that every step reads pages again.
TEST_F(NavigationTest, WalksKeepingTheirCursorLandWhereLookUpsFromTheRootDo) {
    // The two-page default is set only while the index is built; the saved value is then restored.
    const std::size_t budget = PageCache::defaultBudget();
    PageCache::setDefaultBudget(2 * kPageSize);
    test::TestTable big({{"CODE", 'C', 30, 0}});
    for (int i = 0; i < 3000; ++i) {
        char code[31];
        // Each of the 700 codes appears once per 700 rows, so every code from 100 to 599 occurs at
        // least four times, giving over 2000 entries.
        std::snprintf(code, sizeof code, "%06d%03d", (i * 7919) % 700, i % 10);
        big.append({code});
    }
    auto bigIndex = CompoundIndex::create(dir.file("BIG.CDX"), big.fields(), true);
    bigIndex->createTag("UP", "CODE", false, big.count(), big.reader());
    bigIndex->createTag("DOWN", "CODE", true, big.count(), big.reader());
    PageCache::setDefaultBudget(budget);
    for (const int order : {1, 2}) {
        SCOPED_TRACE(order);
        const Scope within = scope(order == 1 ? "000100" : "000599", order == 1 ? "000599" : "000100");
        TagView view = bigIndex->viewWithin(order, within);
        const std::vector<IndexEntry> expected = test::walk(view);
        ASSERT_GT(expected.size(), 1000u);

        // position keeps the walk's place in the tree between calls; the cursor overloads fill at
        // and return whether they found an entry.
        TagPosition position;
        IndexEntry at;
        std::vector<IndexEntry> forward;
        for (bool any = view.first(at, position); any; any = view.next(at, at, position))
            forward.push_back(at);
        EXPECT_EQ(forward, expected);
        std::vector<IndexEntry> backward;
        for (bool any = view.last(at, position); any; any = view.previous(at, at, position))
            backward.push_back(at);
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, expected);

        // Back and forth, and from a seek or a key position.
        ASSERT_TRUE(view.seek(expected[500].key, at, position));
        EXPECT_EQ(at, *view.seek(expected[500].key));
        ASSERT_TRUE(view.at(700, at, position));
        // 43 steps go back (3, 10, ..., 297) and 257 go forward, so from 700 the walk stays within
        // 700 to 957, inside the scope, and fresh is always set.
        for (int step = 0; step < 300; ++step) {
            const bool back = step % 7 == 3;
            const auto fresh = back ? view.previous(at) : view.next(at);
            ASSERT_EQ(back ? view.previous(at, at, position) : view.next(at, at, position),
                      fresh.has_value());
            EXPECT_EQ(at, *fresh);
        }
    }
}

}  // namespace
}  // namespace corvane::engine::cdx
