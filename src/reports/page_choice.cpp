/*
 * Turns paging requests and print choices into page numbers. movedPage steps the shown page
 * through a preview and beeps at either end. pagesToPrint expands a PageOrder into the ordered
 * pages to print, dropping any outside 1..pageCount. For the List choice it parses the typed list
 * through STR2ARR2.
 */
#include "reports/page_choice.h"

#include <QApplication>

namespace corvane::reports {

std::optional<int> movedPage(PageMove move, int page, int pageCount) {
    const bool back = move == PageMove::First || move == PageMove::Previous;
    // Backward moves stop at page 1 and forward ones at the last page; with pageCount 0 every
    // forward move is refused, since 1 >= 0.
    if (back ? page <= 1 : page >= pageCount) {
        QApplication::beep();
        return std::nullopt;
    }
    switch (move) {
        case PageMove::First: return 1;
        case PageMove::Previous: return page - 1;
        case PageMove::Next: return page + 1;
        case PageMove::Last: return pageCount;
    }
    // Reached only by a PageMove value outside the four listed.
    return std::nullopt;
}

std::vector<QStringList> STR2ARR2(const QString& text, QChar separator, QChar innerSeparator) {
    std::vector<QStringList> pieces;
    for (const QString& piece : text.split(separator)) {
        if (piece.contains(innerSeparator)) {
            // Only the first inner separator splits: "5-7-9" gives {"5", "7-9"}.
            const qsizetype at = piece.indexOf(innerSeparator);
            pieces.push_back({piece.left(at), piece.mid(at + 1)});
        } else {
            pieces.push_back({piece});
        }
    }
    return pieces;
}

std::vector<int> pagesToPrint(const PageOrder& order, int pageCount) {
    std::vector<int> pages;
    const auto add = [&](int page) {
        if (page >= 1 && page <= pageCount) pages.push_back(page);
    };
    switch (order.choice) {
        case PageChoice::All:
            for (int p = 1; p <= pageCount; ++p) add(p);
            break;
        case PageChoice::Current: add(order.current); break;
        case PageChoice::Even:
            for (int p = 2; p <= pageCount; p += 2) add(p);
            break;
        case PageChoice::Odd:
            for (int p = 1; p <= pageCount; p += 2) add(p);
            break;
        case PageChoice::Range:
            for (int p = order.from; p <= order.to; ++p) add(p);
            break;
        case PageChoice::List:
            for (const QStringList& piece :
                 STR2ARR2(order.list, QLatin1Char(','), QLatin1Char('-'))) {
                // A piece that is not a number reads as 0, which add drops; "2-x" gives a last
                // page of 0 and so no pages.
                const int first = piece.value(0).trimmed().toInt();
                if (piece.size() == 1) {
                    add(first);
                    continue;
                }
                const int last = piece.value(1).trimmed().toInt();
                // A reversed range such as "7-5" adds nothing; "3-99" in a 10-page report keeps
                // pages 3 to 10.
                if (first > 0 && last > 0 && last >= first) {
                    for (int p = first; p <= last; ++p) add(p);
                }
            }
            break;
    }
    return pages;
}

}  // namespace corvane::reports
