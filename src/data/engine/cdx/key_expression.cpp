/*
 * Parses a key expression against a table's field descriptors into terms, then decides the key's
 * type and length. A key is character when there are several terms, or when the only term is a
 * character field or DTOS(); otherwise it is numeric, date or logical according to that term.
 * evaluate builds key bytes from a raw record, and searchKey builds them from a seek value. Both
 * switch on the type decided here and read each term's bytes at the offset and length copied from
 * its field.
 */
#include "data/engine/cdx/key_expression.h"

#include "data/engine/ascii_case.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace corvane::engine::cdx {
namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

const FieldDescriptor& findField(std::string_view name, std::string_view expression,
                                 const std::vector<FieldDescriptor>& fields) {
    // Trimmed and upper-cased on both sides, so "name " matches NAME; when two fields match, the
    // first in descriptor order wins.
    const std::string wanted = toUpperAscii(trim(name));
    for (const FieldDescriptor& field : fields)
        if (toUpperAscii(field.name) == wanted) return field;
    throw std::invalid_argument("unknown field '" + std::string(trim(name)) +
                                "' in key expression '" + std::string(expression) + "'");
}

std::string_view fieldBytes(const std::uint8_t* record, int offset, int length) {
    // A view into the record buffer, which must reach at least offset + length bytes.
    return {reinterpret_cast<const char*>(record) + offset, std::size_t(length)};
}

// Numeric fields hold right-aligned decimal text; blank (or unreadable, such
// as the asterisks of an overflow) reads as 0. from_chars ignores the locale,
// which a GUI program may have changed.
double parseNumber(std::string_view text) {
    text = trim(text);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Any parse failure gives 0.0, and so does a blank field after trimming.
    return result.ec == std::errc() ? value : 0.0;
}

}  // namespace

KeyExpression KeyExpression::parse(std::string_view text,
                                   const std::vector<FieldDescriptor>& fields) {
    KeyExpression expr;
    expr.text_ = std::string(text);
    std::vector<std::string_view> parts;
    std::string_view rest = text;
    // Splits on every '+': "A+B" gives "A" and "B", and "A+" gives "A" and an empty part, which is
    // rejected below.
    for (std::size_t plus; (plus = rest.find('+')) != std::string_view::npos;) {
        parts.push_back(rest.substr(0, plus));
        rest.remove_prefix(plus + 1);
    }
    // The text after the last '+', or the whole text when there is none.
    parts.push_back(rest);

    for (std::string_view raw : parts) {
        const std::string_view part = trim(raw);
        // Every term is non-empty, so terms_ is never empty once parsing gets past the loop.
        if (part.empty())
            throw std::invalid_argument("empty term in key expression '" + std::string(text) + "'");
        Term term;
        const std::size_t open = part.find('(');
        if (open == std::string_view::npos) {
            const FieldDescriptor& field = findField(part, text, fields);
            if (field.type != 'C' && field.type != 'N' && field.type != 'D' && field.type != 'L')
                throw std::invalid_argument("field '" + field.name +
                                            "' cannot be indexed (type " + field.type + ")");
            term = {TermKind::Field, field.type, field.offset, field.length};
        } else {
            if (part.back() != ')')
                throw std::invalid_argument("unbalanced parenthesis in key expression '" +
                                            std::string(text) + "'");
            const std::string function = toUpperAscii(trim(part.substr(0, open)));
            // The text between '(' and the final ')': for "DTOS(BORN)", open is 4 and the size is
            // 10, giving substr(5, 4) = "BORN".
            const std::string_view argument = part.substr(open + 1, part.size() - open - 2);
            const FieldDescriptor& field = findField(argument, text, fields);
            if (field.type != 'D')
                throw std::invalid_argument(function + "() needs a date field, '" + field.name +
                                            "' is not one");
            if (function == "DTOS")
                term = {TermKind::Dtos, 'D', field.offset, field.length};
            else if (function == "DAY")
                term = {TermKind::Day, 'D', field.offset, field.length};
            else
                throw std::invalid_argument("unsupported function " + function +
                                            "() in key expression '" + std::string(text) + "'");
        }
        expr.terms_.push_back(term);
    }

    // terms_ has at least one element here, since an empty term throws above.
    const Term& only = expr.terms_.front();
    const bool character = [&] {
        // Joined terms always make a character key, so a numeric, date, logical or DAY term inside
        // a '+' expression throws in the loop below.
        if (expr.terms_.size() > 1) return true;
        return only.kind == TermKind::Dtos ||
               (only.kind == TermKind::Field && only.fieldType == 'C');
    }();
    if (character) {
        for (const Term& term : expr.terms_) {
            const bool textTerm = term.kind == TermKind::Dtos ||
                                  (term.kind == TermKind::Field && term.fieldType == 'C');
            if (!textTerm)
                throw std::invalid_argument("'+' joins only character fields and DTOS() in '" +
                                            std::string(text) + "'");
            // DTOS counts 8 bytes and a character field counts its own length: NAME of 20 bytes +
            // DTOS(BORN) gives 28.
            expr.keyLength_ += term.kind == TermKind::Dtos ? 8 : term.length;
        }
        expr.type_ = KeyType::Character;
        // The total must be 1 to 240 bytes.
        if (expr.keyLength_ < 1 || expr.keyLength_ > 240)
            throw std::invalid_argument("key of '" + std::string(text) +
                                        "' would be " + std::to_string(expr.keyLength_) +
                                        " bytes long");
    } else if (only.kind == TermKind::Day || only.fieldType == 'N') {
        expr.type_ = KeyType::Numeric;
        expr.keyLength_ = kNumericKeyLength;
    } else if (only.fieldType == 'D') {
        expr.type_ = KeyType::Date;
        expr.keyLength_ = kNumericKeyLength;
    } else {
        // Only an 'L' field is left.
        expr.type_ = KeyType::Logical;
        expr.keyLength_ = 1;
    }
    return expr;
}

KeyBytes KeyExpression::evaluate(const std::uint8_t* record) const {
    KeyBytes key;
    // Wraps the overload that reuses a buffer.
    evaluate(record, key);
    return key;
}

void KeyExpression::evaluate(const std::uint8_t* record, KeyBytes& out) const {
    switch (type_) {
        case KeyType::Character: {
            // clear() keeps the buffer's capacity for the next record.
            out.clear();
            // Terms are appended in expression order as raw field bytes, so a character key is the
            // concatenation of its fields; an empty DTOS date becomes eight spaces.
            for (const Term& term : terms_) {
                const std::string_view bytes = fieldBytes(record, term.offset, term.length);
                // A date that reads as one gives its own eight digits back.
                if (term.kind == TermKind::Dtos && Date::fromDtos(bytes).isEmpty())
                    out.append(8, ' ');
                else
                    out += bytes;
            }
            return;
        }
        case KeyType::Numeric: {
            const Term& term = terms_.front();
            const std::string_view bytes = fieldBytes(record, term.offset, term.length);
            // DAY keys the day of the month as a number.
            if (term.kind == TermKind::Day)
                out = encodeNumber(Date::fromDtos(bytes).day());
            else
                out = encodeNumber(parseNumber(bytes));
            return;
        }
        case KeyType::Date: {
            const Term& term = terms_.front();
            out = encodeDate(Date::fromDtos(fieldBytes(record, term.offset, term.length)));
            return;
        }
        case KeyType::Logical: {
            // Only 'T', 't', 'Y' and 'y' count as true; a blank or any other byte gives "F".
            const char c = char(record[terms_.front().offset]);
            out = encodeLogical(c == 'T' || c == 't' || c == 'Y' || c == 'y');
            return;
        }
    }
}

std::optional<KeyBytes> KeyExpression::searchKey(const KeyValue& value) const {
    switch (type_) {
        case KeyType::Character:
            // Cut but not padded: with key length 10, "SMI" stays three bytes, so a prefix search
            // finds "SMITH     ".
            if (const auto* text = std::get_if<std::string>(&value))
                return text->substr(0, std::size_t(keyLength_));
            return std::nullopt;
        case KeyType::Numeric:
            if (const auto* number = std::get_if<double>(&value)) return encodeNumber(*number);
            return std::nullopt;
        case KeyType::Date:
            if (const auto* date = std::get_if<Date>(&value)) return encodeDate(*date);
            // A number for a date key is taken as a Julian day and encoded the way encodeDate
            // encodes one.
            if (const auto* number = std::get_if<double>(&value)) return encodeNumber(*number);
            return std::nullopt;
        case KeyType::Logical:
            if (const auto* flag = std::get_if<bool>(&value)) return encodeLogical(*flag);
            return std::nullopt;
    }
    // Reached only if type_ holds a value outside the enum.
    return std::nullopt;
}

}  // namespace corvane::engine::cdx
