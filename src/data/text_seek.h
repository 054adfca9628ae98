// Seeking with the program's own text. Keys typed or shown on the screens
// are Unicode (UTF-8); the keys of the index files are the Windows-1252
// bytes the fields hold. Screens, pick dialogs and look-ups seek through
// here, so a key is always turned into the stored bytes before it meets the
// index; raw byte seeks stay inside the data store.
#pragma once

#include "data/engine/work_area.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::data {

// Positions on the first visible record, in the table's controlling order,
// whose key begins with the text. A soft seek that finds nothing stands on
// the first greater key instead (end of file past the last one).
bool seekText(engine::WorkArea& table, std::string_view text, bool soft = false);

// Only a record whose key is the whole text blank-padded to the width (in
// characters, as the field counts them) matches: "Ana" does not find "Ana
// Maria". Text longer than the width is cut.
bool seekWhole(engine::WorkArea& table, std::string_view text, std::size_t width);

// Limits the controlling order to the keys that begin with the text (both
// scopes); nullopt clears the limits.
bool scopeText(engine::WorkArea& table, std::optional<std::string_view> text);

// Limits the controlling order to the keys from the first text to the
// second, each bound compared over its own length; the range is empty when
// the first comes after the second.
bool scopeRange(engine::WorkArea& table, std::string_view from, std::string_view to);

// The characters of the text that a table cannot hold, in order, each once;
// a field stores "?" for each of them.
std::u32string unstorable(std::string_view text);

// The text as a field will give it back: every unstorable character "?".
std::string asStored(std::string_view text);

}  // namespace corvane::data
