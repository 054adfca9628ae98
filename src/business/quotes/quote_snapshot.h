// The station's own copy of the quotes the list shows (TOR, kept in the
// working folder and opened exclusively). The list never shows the shared
// quote table itself: each change of selection empties TOR and copies into
// it the quotes that match, each with its client's name, so that TOR's tags
// give the list its four orders.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>

namespace corvane::engine {
class Workspace;
}

namespace corvane::quotes {

enum class SortChoice { Data = 1, Prazo = 2, Cliente = 3, Codigo = 4 };

struct QuoteFilter {
    // The period; an empty date leaves that side open. It applies to the
    // quote's date when sorting by "Data", to its deadline otherwise.
    QDate from;
    QDate to;
    bool open = true;       // "Abertos": status "A"
    bool finished = true;   // "Finalizados": "F"
    bool cancelled = true;  // "Cancelados": "C"
    QString client;         // 6 characters; blank: every client
    SortChoice sort = SortChoice::Data;
};

// Empties TOR and copies into it the quotes of ORC that the filter selects
// (FILTRA_ORC without the grid); TOR keeps its order. Answers the rows copied.
std::int64_t fillSnapshot(engine::Workspace& ws, const QuoteFilter& filter);

// The one quote of this code, whatever its status, dates or client
// (FILTRA_ORCC without the grid); false, with TOR unchanged, when no quote
// has it.
bool fillWithQuote(engine::Workspace& ws, const QString& code);

// TOR without rows.
void emptySnapshot(engine::Workspace& ws);

// TOR in the display order of the sort choice (AOPCAOORC without the grid).
void showSorted(engine::Workspace& ws, SortChoice sort);

}  // namespace corvane::quotes
