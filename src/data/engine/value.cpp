/*
 * Converts field values to and from their fixed-width text inside a record buffer. encodeField and
 * decodeField switch on the field type. Numbers go through roundedDecimal, which prints the
 * magnitude in fixed notation with to_chars and rounds the digits as text; formatNumber then
 * right-aligns the result in the field width. Dates use dtos and fromDtos, logicals a single
 * letter, and C and M fields the raw bytes padded with spaces.
 */
#include "data/engine/value.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace corvane::engine {
namespace {

// Rounds the decimal digits of `text` (a plain fixed-notation number, no sign)
// to `decimals` places, half away from zero.
std::string roundDecimal(const std::string& text, int decimals) {
    const std::size_t point = text.find('.');
    std::string integer = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // Only the first dropped digit decides: "4.995" with 2 decimals has fraction "995", and its
    // third digit "5" rounds up. Since the text has no sign, this rounds away from zero.
    const bool roundUp = fraction.size() > std::size_t(decimals) &&
                         fraction[std::size_t(decimals)] >= '5';
    // Cuts the fraction to the wanted length, or pads it with zeros.
    fraction.resize(std::size_t(decimals), '0');
    // Joining the integer and fraction digits lets a carry cross the point: "4.99" becomes "499",
    // which rounds up to "500" and then "5.00".
    std::string digits = integer + fraction;
    if (roundUp) {
        int i = int(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[std::size_t(i)] == '9') {
                digits[std::size_t(i)] = '0';
            } else {
                ++digits[std::size_t(i)];
                break;
            }
        }
        // If every digit was 9, the carry adds a new leading 1: "9.99" with 1 decimal gives "99",
        // then "00", then "100", which becomes "10.0".
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    const std::size_t integerDigits = digits.size() - std::size_t(decimals);
    std::string out = digits.substr(0, integerDigits);
    if (decimals > 0) {
        out += '.';
        out.append(digits, integerDigits);
    }
    return out;
}

}  // namespace

Value blankValue(const FieldDescriptor& field) {
    switch (field.type) {
        case 'N':
        case 'F': return 0.0;
        case 'D': return Date();
        case 'L': return false;
        // C, M and any other type get spaces across the field's width.
        default: return std::string(std::size_t(field.length), ' ');
    }
}

std::string roundedDecimal(double value, int decimals) {
    if (!std::isfinite(value)) return {};
    // The shortest text that reads back as this double is the decimal value
    // the user meant; rounding the binary value instead would turn 4.995 into
    // 4.99.
    char buffer[400];
    // Taking the magnitude makes the rounding work on digits alone; the sign is added back
    // afterwards.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    if (result.ec != std::errc()) return {};
    std::string text = roundDecimal(std::string(buffer, result.ptr), decimals);
    // A negative value that rounds to zero gets no sign: -0.001 with 2 decimals gives "0.00".
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !zero) text.insert(text.begin(), '-');
    return text;
}

std::optional<std::string> formatNumber(double value, int width, int decimals) {
    const std::string text = roundedDecimal(value, decimals);
    // 12345.6 at width 7 with 2 decimals gives "12345.60", 8 characters, so the result is nullopt.
    if (text.empty() || text.size() > std::size_t(width)) return std::nullopt;
    return std::string(std::size_t(width) - text.size(), ' ') + text;
}

std::string formatShortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

double parseNumber(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0;
    const std::size_t last = text.find_last_not_of(' ');
    const std::string_view number = text.substr(first, last - first + 1);
    double value = 0;
    // from_chars reads the longest valid prefix, so "12 34" reads as 12; text with no leading
    // number reads as 0.
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    return result.ec == std::errc() ? value : 0;
}

EncodeResult encodeField(const FieldDescriptor& field, const Value& value, std::uint8_t* record) {
    // The field's offset already counts the deletion flag byte.
    std::uint8_t* dest = record + field.offset;
    const std::size_t width = std::size_t(field.length);
    switch (field.type) {
        case 'C':
        case 'M': {
            const auto* text = std::get_if<std::string>(&value);
            if (!text) return EncodeResult::WrongType;
            // Longer text is cut to the width, and shorter text is padded with spaces.
            const std::size_t n = std::min(width, text->size());
            std::memcpy(dest, text->data(), n);
            std::memset(dest + n, ' ', width - n);
            return EncodeResult::Ok;
        }
        case 'N':
        case 'F': {
            const auto* number = std::get_if<double>(&value);
            if (!number) return EncodeResult::WrongType;
            const auto text = formatNumber(*number, field.length, field.decimals);
            if (!text) {
                // A number that does not fit still overwrites the field, filling it with
                // asterisks.
                std::memset(dest, '*', width);
                return EncodeResult::TooWide;
            }
            std::memcpy(dest, text->data(), width);
            return EncodeResult::Ok;
        }
        case 'D': {
            const auto* date = std::get_if<Date>(&value);
            if (!date) return EncodeResult::WrongType;
            std::memcpy(dest, date->dtos().data(), 8);
            return EncodeResult::Ok;
        }
        case 'L': {
            const auto* flag = std::get_if<bool>(&value);
            if (!flag) return EncodeResult::WrongType;
            // Writes only "T" or "F", while decoding also accepts "Y" and lower case.
            dest[0] = *flag ? 'T' : 'F';
            return EncodeResult::Ok;
        }
        default: return EncodeResult::WrongType;
    }
}

Value decodeField(const FieldDescriptor& field, const std::uint8_t* record) {
    const std::string_view raw(reinterpret_cast<const char*>(record + field.offset),
                               std::size_t(field.length));
    switch (field.type) {
        case 'N':
        case 'F': return parseNumber(raw);
        case 'D': return Date::fromDtos(raw);
        // Any other byte, a blank included, reads as false.
        case 'L': return raw[0] == 'T' || raw[0] == 't' || raw[0] == 'Y' || raw[0] == 'y';
        // C and M fields are returned with their trailing blanks kept.
        default: return std::string(raw);
    }
}

std::string trimRight(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    // All-blank or empty text gives an empty string.
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

}  // namespace corvane::engine
