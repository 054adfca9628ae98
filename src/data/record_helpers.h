// What the screens share about records: codes, the next free code, look-ups
// of names by code, and small checks.
#pragma once

#include "data/engine/workspace.h"

#include <optional>
#include <string>

namespace corvane::data {

// The typed code by the leading-number rule (blanks skipped, then digits up
// to the first other character; nothing gives 0), zero-padded to the width;
// asterisks when it has more digits than the width.
std::string padCode(const std::string& typed, int width);

// Whether a visible record of the table has this code on its code tag
// (order 1). The table's order is left as it was.
bool codeTaken(engine::WorkArea& table, const std::string& code);

// The code to propose for a new record, zero-padded: the highest visible
// code plus one; once that no longer fits the width, the lowest free code
// from 1 up; nullopt only when every code of the width is taken. The
// table's order is left as it was.
std::optional<std::string> nextCode(engine::WorkArea& table, const std::string& codeField,
                                    int width);

// Look-ups by code on order 1 of their table, which they leave on order 1 at
// the record found (or at end of file). The field's text, or blanks of its
// width when there is no such record (UTF-8).
std::string RETORNA_NOMECLI(engine::Workspace& ws, const std::string& code);
std::string RETORNA_DESCGRI(engine::Workspace& ws, const std::string& code);
std::string RETORNA_DESCITE(engine::Workspace& ws, const std::string& code);
std::string RETORNA_UNIDITE(engine::Workspace& ws, const std::string& code);

// "Ativo" for "A", "Inativo" for anything else.
std::string RETORNAAI(const std::string& flag);

// A date range is right when the end is empty or not before the start (an
// empty start is before every date).
bool dateRangeValid(const engine::Date& start, const engine::Date& end);

// The warning for a text longer (without trailing blanks) than its field.
std::optional<std::string> lengthWarning(int maximum, const std::string& text);

}  // namespace corvane::data
