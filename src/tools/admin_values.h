// Field values as the administration tool reads them from the command line
// and prints them.
#pragma once

#include "data/engine/cdx/key_encoding.h"
#include "data/engine/table_header.h"
#include "data/engine/value.h"

#include <optional>
#include <string>

namespace corvane::admin {

// Parses the text for this field: N a decimal with "." (it must fit the
// field), D as AAAAMMDD or dd/mm/aaaa (empty for the empty date), L as T or
// F, C and M as UTF-8 (converted to the table's code page; C must fit the
// width). On failure `problem` says why, in Portuguese.
std::optional<engine::Value> parseFieldValue(const engine::FieldDescriptor& field,
                                             const std::string& text, std::string& problem);

// Parses a seek or scope value for a key of this type: text (UTF-8) for
// character keys, a decimal with "." for numeric ones, a date as AAAAMMDD or
// dd/mm/aaaa, T or F.
std::optional<engine::Value> parseKeyValue(engine::cdx::KeyType type, const std::string& text,
                                           std::string& problem);

// The listing form of a field's stored bytes: C without trailing blanks, N
// as stored without blanks, D as AAAAMMDD (empty for the empty date), L as T
// or F; UTF-8.
std::string formatStoredField(const engine::FieldDescriptor& field, std::string_view stored);

// A memo text on one line: tabs and line breaks written as \t and \n.
std::string formatMemo(const std::string& text);

}  // namespace corvane::admin
