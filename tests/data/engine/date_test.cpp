/*
 * Checks that Date converts to and from Julian day numbers, and that it reads and writes its
 * eight-digit stored text. Invalid text gives the empty date, whose day number is 0 and whose text
 * is eight blanks.
 */
#include "data/engine/date.h"

#include <gtest/gtest.h>

namespace corvane::engine {
namespace {

TEST(Date, JulianDayRoundTripsAcrossTheCalendar) {
    EXPECT_EQ(Date::fromYmd(2000, 1, 1).julianDay(), 2451545);
    EXPECT_EQ(Date::fromYmd(1858, 11, 17).julianDay(), 2400001);
    EXPECT_EQ(Date().julianDay(), 0);
    // A step of 37 days lands on many different days of the month and year between 1899 and 2101.
    for (std::int64_t jd = Date::fromYmd(1899, 12, 25).julianDay();
         jd < Date::fromYmd(2101, 1, 5).julianDay(); jd += 37) {
        const Date d = Date::fromJulianDay(jd);
        ASSERT_FALSE(d.isEmpty());
        EXPECT_EQ(d.julianDay(), jd);
    }
}

TEST(Date, StoredTextReadsBackOrGivesTheEmptyDate) {
    struct Case {
        const char* text;
        bool empty;
    } cases[] = {{"20240229", false}, {"20230229", true}, {"        ", true},
                 {"2024122", true},   {"2024-1-1", true}, {"19991231", false}};
    for (const Case& c : cases) {
        const Date d = Date::fromDtos(c.text);
        EXPECT_EQ(d.isEmpty(), c.empty) << c.text;
        if (!c.empty) {
            EXPECT_EQ(d.dtos(), c.text);
        }
    }
    EXPECT_EQ(Date().dtos(), "        ");
}

}  // namespace
}  // namespace corvane::engine
