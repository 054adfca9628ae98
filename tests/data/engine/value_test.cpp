/*
 * Tests the field codec. formatNumber renders a double at a fixed width and decimal count, or
 * returns nothing when it cannot fit. encodeField writes a typed value into a record buffer at the
 * descriptor's offset and reports Ok, TooWide or WrongType. decodeField and parseNumber read the
 * stored bytes back. Each test first fills its buffer with spaces, so bytes no field has written
 * decode as blanks.
 */
#include "data/engine/value.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane::engine {
namespace {

TEST(NumberField, RoundsHalfAwayFromZeroOnTheDecimalValue) {
    struct Case {
        double value;
        int width, decimals;
        const char* stored;  // nullptr: does not fit
    } cases[] = {
        {1234.5, 14, 2, "       1234.50"},
        {4.995, 6, 2, "  5.00"},   // the double is 4.99499999…
        {-4.995, 6, 2, " -5.00"},
        {2.675, 5, 2, " 2.68"},
        {1.005, 5, 2, " 1.01"},
        {0.125, 5, 2, " 0.13"},
        {-0.001, 5, 2, " 0.00"},   // no minus sign on a zero
        {7, 3, 0, "  7"},
        {2.5, 3, 0, "  3"},
        {-2.5, 3, 0, " -3"},
        {999.995, 6, 2, nullptr},  // rounds up to 1000.00, seven characters
        {1e12, 14, 2, nullptr},
        {-999, 3, 0, nullptr},
        {NAN, 10, 2, nullptr},
        {123456789012.0, 12, 0, "123456789012"},
    };
    // A null expected string means formatNumber must return an empty optional; value_or only fills
    // in the failure message.
    for (const Case& c : cases) {
        const auto stored = formatNumber(c.value, c.width, c.decimals);
        if (c.stored)
            EXPECT_EQ(stored, std::string(c.stored)) << c.value;
        else
            EXPECT_FALSE(stored) << c.value << " gave " << stored.value_or("");
    }
}

TEST(NumberField, TooWideFillsTheFieldWithAsterisks) {
    // The last descriptor value is the field's byte offset: offset 1 plus width 14 fills the
    // 15-byte buffer.
    const FieldDescriptor f{"VALOR", 'N', 14, 2, 1};
    std::uint8_t record[15];
    std::fill(std::begin(record), std::end(record), ' ');
    // 1e12 has 13 integer digits, and with the point and two decimals it needs 16 characters
    // against a width of 14. So the field is filled with asterisks, and they decode as 0.
    EXPECT_EQ(encodeField(f, 1e12, record), EncodeResult::TooWide);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record + 1), 14), std::string(14, '*'));
    EXPECT_EQ(std::get<double>(decodeField(f, record)), 0);
}

TEST(FieldCodec, ReadsWhatItWritesAndRefusesTheWrongType) {
    // The three fields sit back to back in 15 bytes: 1 to 5, 6 to 13 and 14, leaving byte 0 to no
    // field.
    const FieldDescriptor c{"NOME", 'C', 5, 0, 1}, d{"DATA", 'D', 8, 0, 6},
        l{"ATIVO", 'L', 1, 0, 14};
    std::uint8_t record[15];
    std::fill(std::begin(record), std::end(record), ' ');
    // Text longer than the width is cut to it and shorter text is padded with spaces; both count
    // as Ok.
    EXPECT_EQ(encodeField(c, std::string("ABCDEFG"), record), EncodeResult::Ok);
    EXPECT_EQ(std::get<std::string>(decodeField(c, record)), "ABCDE");
    EXPECT_EQ(encodeField(c, std::string("X"), record), EncodeResult::Ok);
    EXPECT_EQ(std::get<std::string>(decodeField(c, record)), "X    ");
    EXPECT_EQ(encodeField(d, Date::fromYmd(2008, 3, 17), record), EncodeResult::Ok);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record + 6), 8), "20080317");
    // An empty Date is written so that it decodes back as empty.
    EXPECT_EQ(encodeField(d, Date(), record), EncodeResult::Ok);
    EXPECT_TRUE(std::get<Date>(decodeField(d, record)).isEmpty());
    // A number into a date field and text into a logical field are refused rather than converted.
    EXPECT_EQ(encodeField(d, 3.0, record), EncodeResult::WrongType);
    EXPECT_EQ(encodeField(l, std::string("T"), record), EncodeResult::WrongType);
    for (char stored : std::string("TtYy")) {
        record[14] = std::uint8_t(stored);
        EXPECT_TRUE(std::get<bool>(decodeField(l, record))) << stored;
    }
    // Anything but T, t, Y or y reads false, including a blank and an unexpected byte.
    for (char stored : std::string("FfNn ?")) {
        record[14] = std::uint8_t(stored);
        EXPECT_FALSE(std::get<bool>(decodeField(l, record))) << stored;
    }
}

TEST(NumberField, ParsesStoredTextLeniently) {
    // Blank and asterisk-filled fields both read as zero, and leading spaces are skipped before
    // the sign.
    EXPECT_EQ(parseNumber("          "), 0);
    EXPECT_EQ(parseNumber("   -12.50"), -12.5);
    EXPECT_EQ(parseNumber("**********"), 0);
}

}  // namespace
}  // namespace corvane::engine
