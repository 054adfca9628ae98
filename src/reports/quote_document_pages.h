// The quote document laid out on sheets and painted: one painting for the
// print preview (and the printer it prints on) and the PDF. The first page
// opens with the logo, the firm and the quote's number and dates, then the
// client; the lines' table follows with its heading on every page it runs
// over, then the total and the observation; each page ends with "Página N
// de M".
#pragma once

#include "business/reports/quote_document.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <vector>

class QPainter;

namespace corvane::reports {

class QuoteDocumentPages {
public:
    // Lengths are in units of 1/720 inch (tenths of a point), from the
    // sheet's top-left corner.
    static constexpr double kUnitsPerInch = 720;
    static QSizeF a4();

    QuoteDocumentPages(const QuoteDocument& document, const QSizeF& sheet);

    int pageCount() const { return int(pages_.size()); }
    // Paints the page (from 1) on a painter whose coordinates are the units
    // above; the painter's state is given back as it was.
    void paint(QPainter& painter, int page) const;
    // The texts of the page in painting order: what a test reads.
    QStringList texts(int page) const;

private:
    enum class Kind { Text, Fill, Line, Logo };
    struct Item {
        Kind kind;
        QRectF rect;  // a line runs from its top-left to its bottom-right
        QString text;
        int font = 0;
        QColor colour;
        int alignment = 0;
        double width = 0;  // a line's
    };
    class Builder;
    // The page's items with its footer.
    std::vector<Item> itemsOf(int page) const;

    QImage logo_;
    std::vector<QFont> fonts_;
    std::vector<std::vector<Item>> pages_;
    QString footer_;
    QSizeF sheet_;
};

}  // namespace corvane::reports
