// Which pages a print order takes, and in what order.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace corvane::reports {

// The moves of a preview's paging buttons and keys.
enum class PageMove { First, Previous, Next, Last };

// The page a move leads to from the page shown; nullopt, after a beep, for a
// move past either end.
std::optional<int> movedPage(PageMove move, int page, int pageCount);

// The page choices of the text preview's print box, in its order.
enum class PageChoice { All, Current, Even, Odd, Range, List };

struct PageOrder {
    PageChoice choice = PageChoice::All;
    int current = 1;        // the page shown
    int from = 1, to = 1;   // for Range
    QString list;           // for List: "1,3,5-7"
};

// The pages to print, in order: every page; the page shown; the even ones;
// the odd ones; those from … to; or each number and range of the list as
// written (ranges need both ends above 0 and the end not before the start;
// other pieces are skipped). Pages beyond the report are left out.
std::vector<int> pagesToPrint(const PageOrder& order, int pageCount);

// Splits at the separator; a piece holding the inner separator becomes its
// two parts ("1,3,5-7" gives {"1"}, {"3"}, {"5", "7"}).
std::vector<QStringList> STR2ARR2(const QString& text, QChar separator, QChar innerSeparator);

}  // namespace corvane::reports
