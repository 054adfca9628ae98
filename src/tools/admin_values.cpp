/*
 * Converts command-line text into engine field and key values, and stored field bytes back into
 * printable UTF-8, for the administration tool. parseDate and parseDecimal validate the shape of
 * the text themselves before handing it to from_chars, so the conversions never see a malformed
 * string. parseFieldValue also checks that the value fits the field's width, while parseKeyValue
 * only checks its type. Text crosses between UTF-8 on the command line and the tables'
 * Windows-1252 bytes in both directions.
 */
#include "tools/admin_values.h"

#include "data/engine/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace corvane::admin {
namespace {

using engine::Date;
using engine::FieldDescriptor;
using engine::Value;

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

// Conversion errors are ignored; callers pass only text that allDigits has already accepted.
int toInt(std::string_view s) {
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

std::optional<Date> parseDate(const std::string& text) {
    // An empty argument gives the empty date, so a date field can be cleared.
    if (text.empty()) return Date();
    int year = 0, month = 0, day = 0;
    // Eight digits are read as year, month and day, in that order; ten characters with slashes in
    // positions 2 and 5 are read as day, month and year. Any other shape, such as one with dashes,
    // is rejected.
    if (text.size() == 8 && allDigits(text)) {
        year = toInt(std::string_view(text).substr(0, 4));
        month = toInt(std::string_view(text).substr(4, 2));
        day = toInt(std::string_view(text).substr(6, 2));
    } else if (text.size() == 10 && text[2] == '/' && text[5] == '/' &&
               allDigits(text.substr(0, 2)) && allDigits(text.substr(3, 2)) &&
               allDigits(text.substr(6, 4))) {
        day = toInt(std::string_view(text).substr(0, 2));
        month = toInt(std::string_view(text).substr(3, 2));
        year = toInt(std::string_view(text).substr(6, 4));
    } else {
        return std::nullopt;
    }
    // The shape alone lets through a day past the month's end or a thirteenth month; isValidDate
    // rejects these before a Date is built.
    if (!engine::isValidDate(year, month, day)) return std::nullopt;
    return Date::fromYmd(year, month, day);
}

std::optional<double> parseDecimal(const std::string& text) {
    std::string_view s = text;
    std::size_t i = 0;
    // One leading minus is allowed; after it only digits and at most one point may follow, so
    // "1,5", "1e3" and a second point are rejected before from_chars runs.
    if (i < s.size() && s[i] == '-') ++i;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            digits = true;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone "-" or "." passes the loop but has no digit, so it is rejected here.
    if (!digits) return std::nullopt;
    double value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

std::string escapeControls(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Carriage returns are dropped rather than escaped, so a CR LF line break prints as a
        // single \n.
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

}  // namespace

std::optional<Value> parseFieldValue(const FieldDescriptor& field, const std::string& text,
                                     std::string& problem) {
    switch (field.type) {
        case 'N':
        case 'F': {
            const auto value = parseDecimal(text);
            if (!value) {
                problem = "número inválido \"" + text + "\" (use ponto como separador decimal)";
                return std::nullopt;
            }
            // The check is that formatNumber can lay the value out in the field's length and
            // decimals. The parsed double is returned, not the formatted text, so the engine
            // formats it again when it stores the value.
            if (!engine::formatNumber(*value, field.length, field.decimals)) {
                problem = "o número " + text + " não cabe no campo (largura " +
                          std::to_string(field.length) + ", " + std::to_string(field.decimals) +
                          " decimais)";
                return std::nullopt;
            }
            return *value;
        }
        case 'D': {
            const auto value = parseDate(text);
            if (!value) {
                problem = "data inválida \"" + text + "\" (use AAAAMMDD ou dd/mm/aaaa)";
                return std::nullopt;
            }
            return *value;
        }
        case 'L':
            // Lowercase t and f are accepted here but not by parseKeyValue.
            if (text == "T" || text == "t") return true;
            if (text == "F" || text == "f") return false;
            problem = "valor lógico inválido \"" + text + "\" (use T ou F)";
            return std::nullopt;
        case 'C': {
            // The width is compared after conversion to Windows-1252, so a letter that takes two
            // bytes in UTF-8 counts as one against the field's length.
            std::string bytes = engine::cp1252FromUtf8(text);
            if (bytes.size() > std::size_t(field.length)) {
                problem = "o texto tem " + std::to_string(bytes.size()) +
                          " caracteres e o campo só comporta " + std::to_string(field.length);
                return std::nullopt;
            }
            return bytes;
        }
        // Memo text has no width to check; it is only converted to the table's code page.
        case 'M': return engine::cp1252FromUtf8(text);
        default:
            problem = std::string("campo de tipo desconhecido ") + field.type;
            return std::nullopt;
    }
}

std::optional<Value> parseKeyValue(engine::cdx::KeyType type, const std::string& text,
                                   std::string& problem) {
    using engine::cdx::KeyType;
    switch (type) {
        case KeyType::Numeric:
            if (const auto value = parseDecimal(text)) return *value;
            problem = "número inválido \"" + text + "\" (use ponto como separador decimal)";
            return std::nullopt;
        case KeyType::Date:
            if (const auto value = parseDate(text)) return *value;
            problem = "data inválida \"" + text + "\" (use AAAAMMDD ou dd/mm/aaaa)";
            return std::nullopt;
        case KeyType::Logical:
            if (text == "T" || text == "F") return text == "T";
            problem = "valor lógico inválido \"" + text + "\" (use T ou F)";
            return std::nullopt;
        // Character keys leave the switch and share the final conversion with any type the switch
        // does not name.
        case KeyType::Character: break;
    }
    return engine::cp1252FromUtf8(text);
}

std::string formatStoredField(const FieldDescriptor& field, std::string_view stored) {
    switch (field.type) {
        case 'N':
        case 'F':
        // Numbers and dates are printed as stored, trimmed on both sides; a field of only blanks
        // prints as an empty string.
        case 'D': {
            const std::size_t first = stored.find_first_not_of(' ');
            if (first == std::string_view::npos) return {};
            return std::string(stored.substr(first, stored.find_last_not_of(' ') - first + 1));
        }
        case 'L':
            // The logical byte is decoded through decodeField with a one-byte L descriptor built
            // here, so the engine's reading of the stored byte decides T or F.
            return std::get<bool>(engine::decodeField({field.name, 'L', 1, 0, 0},
                                                      reinterpret_cast<const std::uint8_t*>(
                                                          stored.data())))
                       ? "T"
                       : "F";
        // Other types, C among them, lose only trailing blanks, so leading spaces the user stored
        // are kept.
        default: return engine::utf8FromCp1252(engine::trimRight(stored));
    }
}

std::string formatMemo(const std::string& text) {
    return escapeControls(engine::utf8FromCp1252(text));
}

}  // namespace corvane::admin
