/*
 * Checks calendar dates and converts them to and from Julian day numbers, eight-digit DTOS text
 * and the machine's local date. Every constructor goes through fromYmd, so any impossible result
 * becomes the empty date.
 */
#include "data/engine/date.h"

#include <cstdio>
#include <ctime>

namespace corvane::engine {

bool isValidDate(int year, int month, int day) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Years 1 to 9999 only, which keeps dtos to four year digits.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    // Gregorian leap rule: 1900 is not a leap year, 2000 is.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

Date Date::fromYmd(int year, int month, int day) {
    Date d;
    if (isValidDate(year, month, day)) {
        d.year_ = year;
        d.month_ = month;
        d.day_ = day;
    }
    return d;
}

// Fliegel and Van Flandern's integer conversions of the proleptic Gregorian
// calendar.
std::int64_t Date::julianDay() const {
    if (isEmpty()) return 0;
    // a is 1 for January and February, which counts them as months 11 and 12 of the year before,
    // so the leap day falls at the end of a counted year: January gives m = 10.
    const std::int64_t a = (14 - month_) / 12;
    const std::int64_t y = year_ + 4800 - a;
    const std::int64_t m = month_ + 12 * a - 3;
    return day_ + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

Date Date::fromJulianDay(std::int64_t jd) {
    // Day numbers that lead to a year outside 1 to 9999 end up empty, either here or in fromYmd.
    if (jd <= 0) return {};
    const std::int64_t a = jd + 32044;
    const std::int64_t b = (4 * a + 3) / 146097;
    const std::int64_t c = a - 146097 * b / 4;
    const std::int64_t d = (4 * c + 3) / 1461;
    const std::int64_t e = c - 1461 * d / 4;
    const std::int64_t m = (5 * e + 2) / 153;
    const int day = int(e - (153 * m + 2) / 5 + 1);
    const int month = int(m + 3 - 12 * (m / 10));
    const int year = int(100 * b + d - 4800 + m / 10);
    return fromYmd(year, month, day);
}

Date Date::fromDtos(std::string_view text) {
    if (text.size() != 8) return {};
    int parts[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < widths[i]; ++k, ++pos) {
            const char c = text[pos];
            // Blanks, signs or any other non-digit give the empty date. Digits that name no day,
            // such as a 30th of February, are caught by fromYmd.
            if (c < '0' || c > '9') return {};
            parts[i] = parts[i] * 10 + (c - '0');
        }
    }
    return fromYmd(parts[0], parts[1], parts[2]);
}

Date Date::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is POSIX; the date follows the machine's local time zone.
    localtime_r(&now, &local);
    return fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string Date::dtos() const {
    if (isEmpty()) return std::string(8, ' ');
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", year_, month_, day_);
    return buffer;
}

}  // namespace corvane::engine
