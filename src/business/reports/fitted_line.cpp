/*
 * Lays out one fixed-width report line from texts and amounts. The builders only record columns.
 * toString works on a copy of them, so it can be called again and leaves the builder as it was.
 * Columns are handled left to right: each amount is formatted through its picture or falls back to
 * bare digits. If it still does not fit, it takes width from the columns before it, nearest first.
 * Then its own leading blanks become room for a later amount. Only the widths move between
 * columns, so their total, and with it the line's length, stays the same.
 */
#include "business/reports/fitted_line.h"

#include "data/engine/value.h"
#include "business/reports/report_header.h"
#include "business/pictures/number_picture.h"

#include <algorithm>

namespace corvane::reports {
namespace {

// The value's digits with the picture's decimal mark and no thousands marks.
QString bareAmount(double value, const pictures::Picture& picture) {
    // The value is rounded to the picture's decimals, and the dot is then replaced by the
    // picture's decimal mark.
    QString digits = QString::fromStdString(engine::roundedDecimal(value, picture.decimals()));
    digits.replace(u'.', picture.decimalMark());
    return digits;
}

}  // namespace

FittedLine& FittedLine::text(const QString& text, int width, int give) {
    // The give is capped at the width, so a text can lend at most all of its columns.
    columns_.push_back({text, width, std::min(give, width), false, 0, {}});
    return *this;
}

FittedLine& FittedLine::amount(double value, const QString& picture) {
    // The column is as wide as the picture's pattern; the text and the give are settled later, in
    // toString.
    const int width = int(pictures::Picture::parse(picture).pattern.size());
    columns_.push_back({{}, width, 0, true, value, picture});
    return *this;
}

QString FittedLine::toString() const {
    std::vector<Column> columns = columns_;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        Column& column = columns[i];
        if (!column.isAmount) continue;
        const pictures::Picture picture = pictures::Picture::parse(column.picture);
        if (pictures::numberFits(column.value, picture)) {
            // Its leading blanks are the room it can give.
            column.text = pictures::formatNumber(column.value, picture).trimmed();
        } else {
            column.text = bareAmount(column.value, picture);
            // May be zero or negative when the bare digits already fit, and then nothing is
            // borrowed. Example: width 9 and bare text "1234567,89" (10 characters) lack 1
            // character.
            int missing = int(column.text.size()) - column.width;
            int available = 0;
            // Includes the give of earlier amounts, already updated to their leftover leading
            // blanks.
            for (std::size_t j = 0; j < i; ++j) available += columns[j].give;
            if (missing > available || column.text.isEmpty()) {
                // Asterisks at the column's own width, so the line's length is unchanged even when
                // no room can be found.
                column.text = QString(column.width, u'*');
            } else {
                // The nearest columns give first, so that fewer columns move.
                for (std::size_t j = i; missing > 0 && j-- > 0;) {
                    // Taking from the nearest column first: in the example, if the column just
                    // before gives 0 and a text before it gives 5, that text loses one character
                    // of width (its give becomes 4) and the amount grows to 10.
                    const int taken = std::min(missing, columns[j].give);
                    columns[j].width -= taken;
                    columns[j].give -= taken;
                    column.width += taken;
                    missing -= taken;
                }
            }
        }
        // The blanks before the amount may go to an amount after it.
        column.give = std::max(0, column.width - int(column.text.size()));
    }
    QString line;
    for (const Column& column : columns) {
        // Amounts are right-aligned and, with truncation on, never spill past their width. Texts
        // go through fitted, which cuts or pads them to their width.
        line += column.isAmount ? column.text.rightJustified(column.width, u' ', true)
                                : fitted(column.text, column.width);
    }
    return line;
}

}  // namespace corvane::reports
