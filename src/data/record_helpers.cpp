/*
 * Helpers over WorkArea for numeric record codes and look-ups by code. A code is read as text,
 * reduced to its leading number by padCode and compared as a long. codeTaken and nextCode run on
 * order 1 through onCodeTag, which restores the earlier order afterwards, while lookUp leaves its
 * table on order 1. Look-ups seek through seekText and turn the stored Windows-1252 bytes back
 * into UTF-8.
 */
#include "data/record_helpers.h"

#include "data/engine/text.h"
#include "data/text_seek.h"

#include <cctype>

namespace corvane::data {
namespace {

// Runs the work on order 1 and puts the table's order back.
template <typename Work>
auto onCodeTag(engine::WorkArea& table, Work work) {
    // The order is put back only after work returns, so every seek and skip inside work runs on
    // order 1.
    const int remembered = table.indexOrd();
    table.setOrder(1);
    auto result = work();
    table.setOrder(remembered);
    return result;
}

std::string lookUp(engine::Workspace& ws, const char* alias, const std::string& code,
                   const char* field) {
    engine::WorkArea* table = ws.area(alias);
    // ws.area has already raised "Alias does not exist"; the empty string returned here is not
    // blank-padded.
    if (!table) return {};
    table->setOrder(1);
    table->goTop();
    // The seek result is not checked; the field is read from wherever the seek left the record
    // pointer.
    seekText(*table, code);
    return engine::utf8FromCp1252(table->stored(field));
}

long codeNumber(engine::WorkArea& table, const std::string& codeField) {
    // A code such as " 42AB" becomes eighteen digits ending in 42 and so 42; the leading "0" keeps
    // stol from failing on a code of asterisks, which reads as 0.
    return std::stol("0" + padCode(table.text(codeField), 18));
}

// The first number from 1 up that no visible code holds, walking the code
// tag in its order; nullopt when none is left below 10 to the width.
std::optional<long> lowestFreeCode(engine::WorkArea& table, const std::string& codeField,
                                   int width) {
    // limit is 10 to the width, e.g. width 3 gives 1000, so codes 1 to 999 fit.
    long limit = 1;
    for (int i = 0; i < width; ++i) limit *= 10;
    long wanted = 1;
    // Codes arrive in ascending order: codes 1, 2 and 4 raise wanted to 3, and reading 4 stops the
    // walk. A repeated code, or a 0, is below wanted and is passed over.
    for (table.goTop(); !table.eof() && wanted < limit; table.skip()) {
        const long held = codeNumber(table, codeField);
        if (held > wanted) break;
        if (held == wanted) ++wanted;
    }
    // wanted reaching limit means every code from 1 to limit-1 was seen.
    if (wanted >= limit) return std::nullopt;
    return wanted;
}

}  // namespace

std::string padCode(const std::string& typed, int width) {
    std::size_t i = 0;
    while (i < typed.size() && typed[i] == ' ') ++i;
    std::string digits;
    for (; i < typed.size() && std::isdigit(static_cast<unsigned char>(typed[i])); ++i)
        digits += typed[i];
    // Leading zeros are dropped so that only significant digits count against the width: "0042" at
    // width 3 gives "042". No digits, or only zeros, give "0".
    const std::size_t first = digits.find_first_not_of('0');
    digits = first == std::string::npos ? "0" : digits.substr(first);
    // "1234" at width 3 gives "***".
    if (digits.size() > std::size_t(width)) return std::string(std::size_t(width), '*');
    return std::string(std::size_t(width) - digits.size(), '0') + digits;
}

bool codeTaken(engine::WorkArea& table, const std::string& code) {
    return onCodeTag(table, [&] { return seekText(table, code); });
}

std::optional<std::string> nextCode(engine::WorkArea& table, const std::string& codeField,
                                    int width) {
    return onCodeTag(table, [&]() -> std::optional<std::string> {
        table.goBottom();
        // On order 1 goBottom stands on the highest code; an empty table is at end of file and
        // starts at 1.
        const long next = table.eof() ? 1 : codeNumber(table, codeField) + 1;
        const std::string code = padCode(std::to_string(next), width);
        // With width 3 and highest code 999, next is 1000, padCode gives "***", and the search for
        // a gap from 1 up begins.
        if (code.front() != '*') return code;
        const std::optional<long> free = lowestFreeCode(table, codeField, width);
        if (!free) return std::nullopt;
        return padCode(std::to_string(*free), width);
    });
}

std::string RETORNA_NOMECLI(engine::Workspace& ws, const std::string& code) {
    return lookUp(ws, "CLI", code, "CLI_Nome");
}
std::string RETORNA_DESCGRI(engine::Workspace& ws, const std::string& code) {
    return lookUp(ws, "GRI", code, "GRI_Desc");
}
std::string RETORNA_DESCITE(engine::Workspace& ws, const std::string& code) {
    return lookUp(ws, "ITE", code, "ITE_Desc");
}
std::string RETORNA_UNIDITE(engine::Workspace& ws, const std::string& code) {
    return lookUp(ws, "ITE", code, "ITE_Unid");
}

std::string RETORNAAI(const std::string& flag) { return flag == "A" ? "Ativo" : "Inativo"; }

bool dateRangeValid(const engine::Date& start, const engine::Date& end) {
    // Equal dates pass, because only a start after the end is refused.
    return end.isEmpty() || !(start > end);
}

std::optional<std::string> lengthWarning(int maximum, const std::string& text) {
    const std::size_t last = text.find_last_not_of(' ');
    // Trailing blanks are not counted; an all-blank text has length 0.
    const std::size_t length = last == std::string::npos ? 0 : last + 1;
    // Counts code points, not bytes, so "ção" counts as 3.
    if (engine::codePointsFromUtf8(text.substr(0, length)).size() <= std::size_t(maximum))
        return std::nullopt;
    const std::string number = std::to_string(maximum);
    // The maximum is right-aligned in a 10-character column: 300 gives seven blanks before "300".
    return "Nesse campo são aceitos apenas " + std::string(10 - number.size(), ' ') + number +
           " Caracteres";
}

}  // namespace corvane::data
