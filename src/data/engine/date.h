// Calendar dates as the tables store them: YYYYMMDD digits, or eight blanks
// for the empty date.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::engine {

class Date {
public:
    Date() = default;  // the empty date
    // No check beyond the calendar: an impossible date gives the empty date.
    static Date fromYmd(int year, int month, int day);
    static Date fromJulianDay(std::int64_t julianDay);
    // Eight digits YYYYMMDD; anything else (blanks included) is the empty date.
    static Date fromDtos(std::string_view text);
    static Date today();

    bool isEmpty() const { return year_ == 0; }
    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }

    // Julian day number; 0 for the empty date.
    std::int64_t julianDay() const;
    // "YYYYMMDD", or eight blanks for the empty date.
    std::string dtos() const;

    auto operator<=>(const Date&) const = default;

private:
    int year_ = 0;
    int month_ = 0;
    int day_ = 0;
};

bool isValidDate(int year, int month, int day);

}  // namespace corvane::engine
