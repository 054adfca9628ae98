// Key expressions of the forms this system writes into its tags:
//   FIELD                       any C, N, D or L field
//   FIELD+FIELD+...             character fields and DTOS() joined
//   DTOS(datefield)             eight-digit YYYYMMDD text, blanks when empty
//   DAY(datefield)              numeric day of month, 0 for the empty date
// Field and function names are matched without regard to letter case.
#pragma once

#include "data/engine/cdx/key_encoding.h"
#include "data/engine/table_header.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace corvane::engine::cdx {

// A value to seek or to scope with.
using KeyValue = std::variant<std::string, double, Date, bool>;

class KeyExpression {
public:
    // Throws std::invalid_argument naming the unknown field or unsupported form.
    static KeyExpression parse(std::string_view text, const std::vector<FieldDescriptor>& fields);

    // The text as given, letter case kept (it is what the tag header stores).
    const std::string& text() const { return text_; }
    KeyType type() const { return type_; }
    int keyLength() const { return keyLength_; }

    // The key of one record; `record` is the raw record buffer (deletion flag
    // at byte 0, fields at their descriptor offsets).
    KeyBytes evaluate(const std::uint8_t* record) const;
    // The same into `out`, whose buffer is reused.
    void evaluate(const std::uint8_t* record, KeyBytes& out) const;

    // The bytes to search for: a character value is cut to the key length but
    // not padded, so a shorter value acts as a prefix. Nullopt when the value
    // is of the wrong type for this key (text for a character key, a number
    // for a numeric key, a date or its Julian day for a date key, a bool for a
    // logical key).
    std::optional<KeyBytes> searchKey(const KeyValue& value) const;

private:
    enum class TermKind { Field, Dtos, Day };
    struct Term {
        TermKind kind = TermKind::Field;
        char fieldType = 'C';
        int offset = 0;
        int length = 0;
    };

    std::string text_;
    KeyType type_ = KeyType::Character;
    int keyLength_ = 0;
    std::vector<Term> terms_;
};

}  // namespace corvane::engine::cdx
