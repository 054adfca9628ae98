/*
 * Thin wrappers that convert UTF-8 text to Windows-1252 with cp1252FromUtf8 before it reaches
 * WorkArea's seek and scope calls.
 */
#include "data/text_seek.h"

#include "data/engine/text.h"

namespace corvane::data {

bool seekText(engine::WorkArea& table, std::string_view text, bool soft) {
    return table.seek(engine::cp1252FromUtf8(text), soft);
}

bool seekWhole(engine::WorkArea& table, std::string_view text, std::size_t width) {
    std::string key = engine::cp1252FromUtf8(text);
    // resize pads with blanks or cuts to the width; Windows-1252 uses one byte per character, so
    // the byte count equals the character count.
    key.resize(width, ' ');
    return table.seek(key);
}

bool scopeText(engine::WorkArea& table, std::optional<std::string_view> text) {
    std::optional<engine::Value> key;
    if (text) key = engine::cp1252FromUtf8(*text);
    // Both scopes get the same key; because of &&, the second is set only when the first succeeds.
    return table.ordScope(0, key) && table.ordScope(1, key);
}

bool scopeRange(engine::WorkArea& table, std::string_view from, std::string_view to) {
    return table.ordScope(0, engine::Value(engine::cp1252FromUtf8(from))) &&
           table.ordScope(1, engine::Value(engine::cp1252FromUtf8(to)));
}

std::u32string unstorable(std::string_view text) {
    std::u32string lost;
    // A character is lost when it converts alone to "?"; a typed "?" is kept by the first test.
    for (const char32_t c : engine::codePointsFromUtf8(text)) {
        const bool kept = c == U'?' || engine::cp1252FromUtf8(engine::utf8FromCodePoints(
                                           std::u32string(1, c))) != "?";
        if (!kept && lost.find(c) == std::u32string::npos) lost += c;
    }
    return lost;
}

std::string asStored(std::string_view text) {
    return engine::utf8FromCp1252(engine::cp1252FromUtf8(text));
}

}  // namespace corvane::data
