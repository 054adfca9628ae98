// Our files read by an independent reader: its order of every tag must be
// ours, after a bulk build and after many changes one key at a time.
#include "cdx_test_support.h"
#include "support/index_reader.h"

#include <gtest/gtest.h>

#include <random>

namespace corvane::engine::cdx {
namespace {

// Gives the empty date one time in ten; other dates run from 1990 to 2029 with days capped at 28,
// so every month accepts them.
std::string randomDate(std::mt19937& random) {
    if (random() % 10 == 0) return "";  // the empty date
    char text[9];
    std::snprintf(text, sizeof text, "%04d%02d%02d", int(1990 + random() % 40),
                  int(1 + random() % 12), int(1 + random() % 28));
    return text;
}

std::vector<std::string> randomRecord(std::mt19937& random) {
    // The names give a prefix with blank-padded extensions, an accented and a lowercase spelling,
    // an empty name and a lone letter.
    static const char* names[] = {"ALFA", "ALFA 1", "ALFA 2", "BRAVO", "ÁGUA", "agua", "", "Z"};
    char code[7];
    std::snprintf(code, sizeof code, "%06u", unsigned(random() % 900));
    // The amount is a whole number of cents from -1000000 to 1000000 divided by 100, so it runs
    // from -10000.00 to 10000.00.
    return {code, names[random() % 8], randomDate(random),
            std::to_string(double(int(random() % 2000001) - 1000000) / 100)};
}

class OracleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skips the whole test, with the reader's reason as the message, when the independent
        // reader cannot run.
        if (const auto missing = corvane::test::indexReaderMissing()) GTEST_SKIP() << *missing;
    }
    // The table is written out as a DBF beside the index on every call. The reader must then list
    // exactly our tag count, and give every tag by name with our forward record order.
    void expectOracleAgrees(CompoundIndex& index, const test::TestTable& table) {
        table.writeDbf(dir.file("ORC00.DBF"));
        const auto reading = corvane::test::readIndex(dir.file("ORC00.DBF"), index.fileName());
        EXPECT_EQ(reading.problems, "");
        ASSERT_EQ(reading.orders.size(), std::size_t(index.tagCount()));
        for (int order = 1; order <= index.tagCount(); ++order) {
            const std::string& name = index.tag(order).name;
            ASSERT_TRUE(reading.orders.count(name)) << name;
            EXPECT_EQ(reading.orders.at(name), test::recordsOf(test::walk(index.view(order))))
                << name;
        }
    }
    test::TempDir dir;
    test::TestTable table{{{"ORC_CODIGO", 'C', 6, 0},
                           {"ORC_NOME", 'C', 7, 0},
                           {"ORC_DATA", 'D', 8, 0},
                           {"ORC_VALOR", 'N', 12, 2}}};
};

TEST_F(OracleTest, ReadsOurTagsInOurOrder) {
    std::mt19937 random(5);
    for (int i = 0; i < 3000; ++i) table.append(randomRecord(random));
    auto index = CompoundIndex::create(dir.file("ORC00.CDX"), table.fields(), false);
    const struct {
        const char* name;
        const char* expression;
        bool descending;
    } tags[] = {
        {"ORC001", "ORC_CODIGO", false},
        {"ORC002", "ORC_Codigo+ORC_Nome", true},
        {"ORC003", "ORC_NOME+DTos(ORC_DATA)", false},
        {"ORC004", "DAY(ORC_DATA)", false},
        {"ORC005", "ORC_DATA", true},
        {"ORC006", "ORC_VALOR", false},
    };
    // The tags cover a single field, a mixed-case concatenation, DTos and DAY of a date, a
    // descending date and a numeric field.
    for (const auto& tag : tags)
        index->createTag(tag.name, tag.expression, tag.descending, table.count(), table.reader());
    expectOracleAgrees(*index, table);

    // Built at once, each record read once for all the tags, the file is
    // the one that building them one by one gives, in either mode.
    std::vector<CompoundIndex::NewTag> all;
    for (const auto& tag : tags) all.push_back({tag.name, tag.expression, tag.descending});
    // In both modes, one createTags call over all six tags must return 6 and produce a file
    // byte-for-byte equal to the one six createTag calls produce.
    for (const bool shared : {false, true}) {
        const std::string apart = dir.file(shared ? "APART-S.CDX" : "APART.CDX");
        const std::string together = dir.file(shared ? "TOGETHER-S.CDX" : "TOGETHER.CDX");
        auto one = CompoundIndex::create(apart, table.fields(), shared);
        for (const auto& tag : tags)
            one->createTag(tag.name, tag.expression, tag.descending, table.count(), table.reader());
        auto both = CompoundIndex::create(together, table.fields(), shared);
        EXPECT_EQ(both->createTags(all, table.count(), table.reader()), 6);
        EXPECT_EQ(test::readFile(together), test::readFile(apart)) << shared;
    }

    // Appends and changes one record at a time, a few writes per batch.
    for (int round = 0; round < 1500; ++round) {
        IndexWriteBatch batch(*index);
        if (round % 2 == 0) {
            const std::uint32_t record = table.append(randomRecord(random));
            index->addRecord(record, table.record(record));
        } else {
            const std::uint32_t record = 1 + random() % table.count();
            // The old record is copied before table.set changes it, so that replaceRecord gets the
            // record both as it was and as it is now.
            const std::string before(reinterpret_cast<const char*>(table.record(record)), 34);
            table.set(record, randomRecord(random));
            index->replaceRecord(record, reinterpret_cast<const std::uint8_t*>(before.data()),
                                 table.record(record));
        }
        batch.commit();
    }
    // verify checks every tag against the current table before the reader is asked again.
    const auto problems = index->verify(table.count(), table.reader());
    EXPECT_TRUE(problems.empty()) << test::describe(problems);
    expectOracleAgrees(*index, table);
}

// An index with no tags, and then one tag built over zero records, must both read back without
// problems.
TEST_F(OracleTest, ReadsAFileWithoutTagsAndAnEmptyTag) {
    auto index = CompoundIndex::create(dir.file("ORC00.CDX"), table.fields(), false);
    expectOracleAgrees(*index, table);
    index->createTag("ORC001", "ORC_CODIGO", false, 0, table.reader());
    expectOracleAgrees(*index, table);
}

}  // namespace
}  // namespace corvane::engine::cdx
