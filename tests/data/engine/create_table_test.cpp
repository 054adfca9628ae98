/*
 * Checks createTable in three ways: the exact bytes of an empty three-field table, the widths it
 * forces for fixed-size types together with the memo file it adds, and the field lists it refuses
 * along with the error each refusal raises. u16 reads the header's little-endian 16-bit values.
 */
#include "data/engine/date.h"
#include "data/engine/work_area.h"
#include "support/error_recorder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace corvane::engine {
namespace {

using test::ErrorRecorder;
using test::readFile;
using test::TempDir;

// The low byte comes first: bytes 0x82 0x00 give 130.
unsigned u16(const std::string& b, std::size_t at) {
    return std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8;
}

TEST(CreateTable, ThreeFieldsGiveTheExactEmptyFile) {
    TempDir dir;
    ASSERT_TRUE(createTable(dir.file("T.DBF"),
                            {{"CODIGO", 'C', 4, 0}, {"valor", 'N', 10, 2}, {"DATA", 'D', 8, 0}}));
    const std::string b = readFile(dir.file("T.DBF"));
    // The file holds a 32-byte header, three 32-byte field descriptors, and the three bytes
    // checked at offsets 128 to 130.
    ASSERT_EQ(b.size(), 131u);
    const Date today = Date::today();
    EXPECT_EQ(std::uint8_t(b[0]), 0x03);
    // The year is stored as an offset from 1900, so 2024 is stored as 124.
    EXPECT_EQ(std::uint8_t(b[1]), today.year() - 1900);
    EXPECT_EQ(std::uint8_t(b[2]), today.month());
    EXPECT_EQ(std::uint8_t(b[3]), today.day());
    EXPECT_EQ(b.substr(4, 4), std::string(4, '\0'));  // no records
    // The header length covers everything before offset 130.
    EXPECT_EQ(u16(b, 8), 130u);
    // The record length is one leading byte plus the field widths: 1 + 4 + 10 + 8 = 23.
    EXPECT_EQ(u16(b, 10), 1u + 4 + 10 + 8);
    EXPECT_EQ(b.substr(12, 20), std::string(20, '\0'));
    // Descriptors start at offset 32 and are 32 bytes each. A name takes 11 bytes, padded with
    // zeros.
    EXPECT_EQ(b.substr(32, 11), std::string("CODIGO\0\0\0\0\0", 11));
    EXPECT_EQ(b.substr(64, 11), std::string("VALOR\0\0\0\0\0\0", 11));  // upper-cased
    EXPECT_EQ(b[64 + 11], 'N');
    // Within a descriptor, the width is at offset 16 and the decimals are at offset 17.
    EXPECT_EQ(b[64 + 16], 10);
    EXPECT_EQ(b[64 + 17], 2);
    EXPECT_EQ(b.substr(64 + 18, 14), std::string(14, '\0'));
    EXPECT_EQ(b[128], 0x0D);
    EXPECT_EQ(b[129], 0x00);
    EXPECT_EQ(std::uint8_t(b[130]), 0x1A);
}

// OBS's width of 300 is split across the width and decimals bytes: 1 * 256 + 44 = 300. D is forced
// to 8, L to 1 and M to 10, so a record is 1 + 300 + 8 + 1 + 10 = 320 bytes.
TEST(CreateTable, ForcesWidthsAndSplitsWideCharacterLengths) {
    TempDir dir;
    ASSERT_TRUE(createTable(dir.file("t"), {{"OBS", 'C', 300, 0},
                                            {"DATA", 'D', 3, 0},
                                            {"OK", 'L', 9, 0},
                                            {"TEXTO", 'M', 4, 0}}));
    const std::string b = readFile(dir.file("t.DBF"));  // ".DBF" added
    EXPECT_EQ(std::uint8_t(b[0]), 0xF5);                 // has a memo field
    EXPECT_EQ(std::uint8_t(b[32 + 16]), 44);
    EXPECT_EQ(std::uint8_t(b[32 + 17]), 1);
    EXPECT_EQ(std::uint8_t(b[64 + 16]), 8);
    EXPECT_EQ(std::uint8_t(b[96 + 16]), 1);
    EXPECT_EQ(std::uint8_t(b[128 + 16]), 10);
    EXPECT_EQ(u16(b, 10), 1u + 300 + 8 + 1 + 10);
    // A table with a memo field also gets a 512-byte memo file.
    EXPECT_EQ(readFile(dir.file("t.FPT")).size(), 512u);
}

TEST(CreateTable, RefusesBadStructuresWithTheCreateError) {
    TempDir dir;
    ErrorRecorder errors;
    // "NOMELONGODEMAIS" has 15 characters, more than the 11-byte name slot holds. "A" and "a"
    // clash once the names are upper-cased. The empty list has no fields at all.
    const std::vector<std::vector<FieldSpec>> bad = {
        {{"X", 'Q', 4, 0}},           // unknown type
        {{"1ABC", 'C', 4, 0}},        // bad name
        {{"NOMELONGODEMAIS", 'C', 4, 0}},
        {{"A", 'C', 0, 0}},
        {{"A", 'N', 5, 4}},           // decimals leave no room for the point
        {{"A", 'C', 4, 0}, {"a", 'C', 4, 0}},
        {},
    };
    for (const auto& fields : bad) {
        EXPECT_FALSE(createTable(dir.file("B.DBF"), fields));
        EXPECT_EQ(errors.last(), std::pair(20, 1020));
    }
    // A refused structure leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("B.DBF")));

    // A missing folder raises a different error, and that error offers both retry and default.
    EXPECT_FALSE(createTable(dir.file("no/such/folder/C.DBF"), {{"A", 'C', 4, 0}}));
    EXPECT_EQ(errors.last(), std::pair(20, 1004));
    EXPECT_TRUE(errors.errors.back().canRetry);
    EXPECT_TRUE(errors.errors.back().canDefault);
}

}  // namespace
}  // namespace corvane::engine
