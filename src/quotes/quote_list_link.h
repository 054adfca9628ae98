// What the quote screens need of the quote list they were started from.
#pragma once

#include <QString>

namespace corvane::quotes {

class QuoteListLink {
public:
    virtual ~QuoteListLink() = default;
    // ORC_Codigo of the list's current row; blank when the list is empty.
    virtual QString selectedCode() = 0;
    // The snapshot filled again with the list's current settings.
    virtual void refill() = 0;
    // The list's grid repainted as it stands.
    virtual void redraw() = 0;
    // The list's grid to its top, one row down and up again, repainted.
    virtual void settle() = 0;
    // The list's grid on the row of this quote when the list shows it (the
    // quick search, when on, turns to it); left where it stands otherwise.
    virtual void select(const QString& code) = 0;
};

}  // namespace corvane::quotes
