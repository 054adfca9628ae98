/*
 * Builds a compound index with one tag over three short codes and checks the written file byte for
 * byte against a hex dump. It then reopens the file to check the tag's name and the order its keys
 * walk in. fromDump turns the dump text into a zero-filled buffer of the expected length.
 */
#include "cdx_test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace corvane::engine::cdx {
namespace {

// The three-record example of the format note, as its hex dump: every row
// not listed is zeros.
const char* const kDump = R"(
00000000: 00 04 00 00 ff ff ff ff 00 00 00 00 0a 00 e0 01
00000400: 03 00 01 00 ff ff ff ff ff ff ff ff e1 01 ff ff
00000410: 00 00 0f 0f 10 04 04 03 00 06 60 00 00 00 00 00
000005f0: 00 00 00 00 00 00 00 00 00 00 00 00 43 4f 44 45
00000600: 00 0a 00 00 ff ff ff ff 00 00 00 00 04 00 60 01
000007f0: 00 00 00 00 00 00 00 00 06 00 01 00 00 00 05 00
00000800: 43 4f 44 45 00 00 00 00 00 00 00 00 00 00 00 00
00000a00: 03 00 03 00 ff ff ff ff ff ff ff ff d9 01 ff ff
00000a10: 03 00 07 07 12 03 03 03 02 00 40 01 00 20 03 00
00000a20: 0c 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
00000bf0: 00 00 00 00 00 00 00 00 00 00 59 42 4f 42 41 4c
)";

// Each dump row is an address followed by hex bytes, which are stored from that address on;
// offsets no row names stay zero. The caller's length must reach past the last listed byte, since
// bytes[at++] is not bounds-checked.
std::string fromDump(const char* dump, std::size_t length) {
    std::string bytes(length, '\0');
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        // The raw string begins with a newline, so its first line is empty.
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string address;
        words >> address;
        // std::stoul stops at the colon, so "00000400:" gives 1024.
        std::size_t at = std::stoul(address, nullptr, 16);
        for (std::string byte; words >> byte;) bytes[at++] = char(std::stoul(byte, nullptr, 16));
    }
    return bytes;
}

TEST(WorkedExample, ThreeKeyTagFileIsByteForByteTheFormatsExample) {
    test::TempDir dir;
    test::TestTable table({{"CODE", 'C', 4, 0}});
    table.append({"BOB"});
    table.append({"AL"});
    table.append({"BOBY"});
    {
        auto index = CompoundIndex::create(dir.file("tiny.cdx"), table.fields(), false);
        // The tag is given the number 1, which tag(1) and view(1) use below.
        EXPECT_EQ(index->createTag("code", "CODE", false, table.count(), table.reader()), 1);
    }
    const std::string actual = test::readFile(dir.file("tiny.cdx"));
    // 3072 is 0xC00, the offset just past the dump's last row.
    ASSERT_EQ(actual.size(), 3072u);
    const std::string expected = fromDump(kDump, 3072);
    for (std::size_t i = 0; i < actual.size(); ++i)
        ASSERT_EQ(std::uint8_t(actual[i]), std::uint8_t(expected[i])) << "at offset " << i;

    auto index = CompoundIndex::open(dir.file("tiny.cdx"), table.fields(), false, true);
    ASSERT_EQ(index->tagCount(), 1);
    // The name given as "code" reads back upper-cased.
    EXPECT_EQ(index->tag(1).name, "CODE");
    // Ascending key order is "AL", "BOB", "BOBY", so the walk meets records 2, 1, 3.
    EXPECT_EQ(test::recordsOf(test::walk(index->view(1))), (std::vector<std::uint32_t>{2, 1, 3}));
}

}  // namespace
}  // namespace corvane::engine::cdx
