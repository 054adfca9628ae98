/*
 * Builds a tag of 3000 keys, finds its root and first leaf in the file, then damages one spot at a
 * time and checks that verify reports the matching kind of problem. The handle made in SetUp is
 * dropped when SetUp ends, so each test reopens a closed file. A record added to the table but not
 * to the index must show up as a missing key.
 */
#include "cdx_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace corvane::engine::cdx {
namespace {

using Kind = IndexProblem::Kind;

// Little-endian, as the tag header stores the root pointer; be32 below reads the big-endian
// pointers inside pages.
std::uint32_t le32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

std::uint32_t be32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint32_t(std::uint8_t(b[at + 3]));
}

// Pages of a three-level tag worth damaging.
struct Places {
    std::size_t root = 0;
    std::size_t leaf = 0;  // the first leaf
};

class CheckTest : public ::testing::Test {
protected:
    static constexpr int kKey = 6;
    void SetUp() override {
        // i * 7 % 3000 binds before the addition, and 7 shares no factor with 3000, so codes
        // 100000 to 102999 each occur once, shuffled: i = 1 gives 100007, and i = 429 gives
        // 100003.
        for (int i = 0; i < 3000; ++i) table.append({std::to_string(100000 + i * 7 % 3000)});
        auto index = CompoundIndex::create(path, table.fields(), false);
        index->createTag("CODE", "CODE", false, table.count(), table.reader());
        const std::string bytes = test::readFile(path);
        // 0x600 holds the tag's root page offset.
        at.root = le32(bytes, 0x600);
        // Descends through the first child of each node until the attribute byte has bit 2, the
        // leaf flag, set; that child pointer sits 12 + kKey + 4 = 22 bytes into the page.
        at.leaf = at.root;
        while (!(std::uint8_t(bytes[at.leaf]) & 2)) at.leaf = be32(bytes, at.leaf + 12 + kKey + 4);
    }
    // The damage goes to disk and the file is reopened, so verify sees only what is on disk; the
    // caller restores the file afterwards.
    std::vector<IndexProblem> verifyAfter(const std::function<void(std::string&)>& damage) {
        std::string bytes = test::readFile(path);
        damage(bytes);
        test::writeFile(path, bytes);
        auto index = CompoundIndex::open(path, table.fields(), false, true);
        return index->verify(table.count(), table.reader());
    }

    // dir must stay declared before path, which is built from it, because members are initialised
    // in declaration order.
    test::TempDir dir;
    std::string path = dir.file("C.CDX");
    test::TestTable table{{{"CODE", 'C', kKey, 0}}};
    Places at;
};

TEST_F(CheckTest, ASoundFileHasNoProblems) {
    auto index = CompoundIndex::open(path, table.fields(), false, true);
    EXPECT_NE(at.root, at.leaf) << "the tree should have several levels";
    const auto problems = index->verify(table.count(), table.reader());
    EXPECT_TRUE(problems.empty()) << test::describe(problems);
}

TEST_F(CheckTest, EachKindOfDamageIsReported) {
    // The same record-number flip is listed twice because it yields two kinds: a key pointing at a
    // wrong record, and a record left without its key.
    const struct {
        const char* name;
        std::function<void(std::string&, const Places&)> damage;
        Kind kind;
    } cases[] = {
        {"right sibling", [](std::string& b, const Places& at) { b[at.leaf + 9] ^= 0x02; }, Kind::SiblingLink},
        {"free space", [](std::string& b, const Places& at) { b[at.leaf + 12] ^= 1; }, Kind::FreeSpace},
        {"interior key", [](std::string& b, const Places& at) { b[at.root + 12] = '0'; }, Kind::InteriorKey},
        {"root bit", [](std::string& b, const Places& at) { b[at.root] = 0; }, Kind::RootFlag},
        {"root bit below", [](std::string& b, const Places& at) { b[at.leaf] |= 1; }, Kind::RootFlag},
        {"record number", [](std::string& b, const Places& at) { b[at.leaf + 24] ^= 0x40; }, Kind::UnexpectedKey},
        {"record number", [](std::string& b, const Places& at) { b[at.leaf + 24] ^= 0x40; }, Kind::MissingKey},
        {"key order", [](std::string& b, const Places& at) { b[at.leaf + 511] = '9'; }, Kind::OutOfOrder},
        {"child pointer", [](std::string& b, const Places& at) { b[at.root + 12 + kKey + 4] = 0x7F; }, Kind::BadPointer},
        {"leaf layout", [](std::string& b, const Places& at) { b[at.leaf + 23] = 0; }, Kind::BadNode},
        {"file length", [](std::string& b, const Places&) { b += "tail"; }, Kind::FileLength},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sound bytes are put back after each case so that damage never piles up; only the
        // expected kind must appear, and other kinds may come with it.
        const std::string sound = test::readFile(path);
        const auto problems = verifyAfter([&](std::string& b) { c.damage(b, at); });
        test::writeFile(path, sound);
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const IndexProblem& p) { return p.kind == c.kind; }))
            << test::describe(problems);
    }
}

TEST_F(CheckTest, RecordsMissingFromTheTagAreReported) {
    // Record 3001 joins the table but not the tag, so verify with the larger count must report
    // exactly that record as missing.
    table.append({"123456"});
    auto index = CompoundIndex::open(path, table.fields(), false, true);
    const auto problems = index->verify(table.count(), table.reader());
    ASSERT_EQ(problems.size(), 1u) << test::describe(problems);
    EXPECT_EQ(problems[0].kind, Kind::MissingKey);
    EXPECT_EQ(problems[0].record, 3001u);
}

}  // namespace
}  // namespace corvane::engine::cdx
