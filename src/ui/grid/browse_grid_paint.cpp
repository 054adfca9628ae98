// Painting the grid: header, rows read from the table, the selection with
// its marker, and the dividers.
#include "ui/grid/browse_grid.h"

#include "data/engine/work_area.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <functional>

namespace corvane::ui {

namespace {

Qt::Alignment alignmentOf(CellAlign align) {
    switch (align) {
    case CellAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case CellAlign::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case CellAlign::Left: break;
    }
    // CellAlign::Left, and any value the switch does not list, get left alignment.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Text inset 3 pixels from the left and 2 from the top, clipped 3 pixels
// short of the right edge.
QRect textRect(int left, int right, int top, int height) {
    // Example: a span of 100 to 180 on a row with top 40 and height 18 gives QRect(103, 42, 74,
    // 16); a narrow span clamps the width at 0.
    return QRect(left + 3, top + 2, std::max(right - left - 6, 0), std::max(height - 2, 0));
}

}  // namespace

void TBrowseGrid::paintEvent(QPaintEvent*) {
    ensureInitiated();
    QPainter painter(viewport());
    const std::vector<ColumnSpan> spans = columnSpans();
    const QRect area = viewport()->rect();
    for (auto& column : columns_) column->displayCol_ = -1;
    // Columns out of view are set to -1; a resize drag takes its left edge from these values, as
    // they stood at the last paint.
    for (const ColumnSpan& span : spans) columns_[std::size_t(span.column)]->displayCol_ = span.left;

    // The painting order is: background, a full-height marker column in the header colour, header,
    // rows, and the resize line on top.
    painter.fillRect(area, palette().color(QPalette::Base));
    if (settings_.recordSelector)
        painter.fillRect(0, 0, kRecordSelectorWidth, area.height(), settings_.colorHeader.background);
    if (settings_.header) paintHeader(painter, spans);
    paintRows(painter, spans);
    if (drag_ == Drag::Resize) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawLine(dragX_, 0, dragX_, area.height());
    }
}

void TBrowseGrid::paintHeader(QPainter& painter, const std::vector<ColumnSpan>& spans) {
    const int height = headerHeight();
    const int left = selectorWidth();
    // The header background starts right of the marker column and runs to the viewport's right
    // edge.
    painter.fillRect(left, 0, viewport()->width() - left, height, settings_.colorHeader.background);
    for (const ColumnSpan& span : spans) {
        const TBrowseColumn& column = *columns_[std::size_t(span.column)];
        // A raised edge: light above and left, dark below and right.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(span.left, 0, span.right - 1, 0);
        painter.drawLine(span.left, 0, span.left, height - 1);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(span.left, height - 1, span.right - 1, height - 1);
        painter.drawLine(span.right - 1, 0, span.right - 1, height - 1);

        painter.setPen(settings_.colorHeader.text);
        painter.setFont(headerFont(column));
        const QRect box(span.left + 3, 0, std::max(span.right - span.left - 6, 0), height);
        painter.drawText(box, int(alignmentOf(column.headerAlign)) | Qt::TextSingleLine,
                         column.header);
    }
}

void TBrowseGrid::paintRows(QPainter& painter, const std::vector<ColumnSpan>& spans) {
    const int top = headerHeight();
    const int height = rowHeight();
    const int right = viewport()->width();
    const bool dividers = settings_.rowDividerStyle != 0;
    const ColorPair selected = hasFocus() ? settings_.colorSelFocus : settings_.colorSel;
    // The prepared rows are checked before ready is cleared, so they serve at most one paint;
    // later paints read the table.
    const bool prepared = preparedStillShown();
    prepared_.ready = false;
    // The count is set before any visitRows, so the cursor works with the current viewport height.
    cursor_.setRowCount(RowCount());

    int selectedRow = 0;
    const auto paintRow = [&](int row, const ColorPair& standard,
                              const std::function<QString(const TBrowseColumn&)>& text) {
        const int y = top + (row - 1) * height;
        const ColorPair colours = row == cursor_.rowSel() ? selected : standard;
        // With row dividers on, the last pixel of each row is left unfilled for the divider line.
        const int cellHeight = height - (dividers ? 1 : 0);
        // The row's colour runs on past the last column to the right edge.
        painter.fillRect(selectorWidth(), y, right - selectorWidth(), cellHeight, colours.background);
        for (const ColumnSpan& span : spans) {
            const TBrowseColumn& column = *columns_[std::size_t(span.column)];
            painter.setPen(colours.text);
            painter.setFont(dataFont(column));
            painter.drawText(textRect(span.left, span.right, y, cellHeight),
                             int(alignmentOf(column.dataAlign)) | Qt::TextSingleLine,
                             text(column));
        }
        // selectedRow is set only if the selection's row was actually painted, so the marker is
        // never drawn on an empty row.
        if (row == cursor_.rowSel()) selectedRow = row;
    };
    QColor dividerText;
    // The prepared path reads no table: rows are numbered from 1 in stored order, with their
    // stored colours and texts.
    if (prepared) {
        for (std::size_t i = 0; i < prepared_.rows.size(); ++i) {
            const PreparedRows::Row& row = prepared_.rows[i];
            paintRow(int(i) + 1, row.colours, [&](const TBrowseColumn& column) {
                return row.texts[std::size_t(column.creationOrder() - 1)];
            });
        }
        dividerText = prepared_.dividerText;
    } else {
        // Without prepared rows, the whole walk runs in one batch; colorStd and the texts are
        // evaluated with the table on each row's record.
        const engine::ReadBatch batch(navigator_.area());
        cursor_.visitRows([&](int row) {
            paintRow(row, settings_.colorStd(), [](const TBrowseColumn& column) { return column.text(); });
        });
        // visitRows has returned to the current record, so this colorStd call sees that record.
        if (cursor_.dataRows() > 0) dividerText = settings_.colorStd().text;
    }
    prepared_.rows.clear();
    if (selectedRow != 0 && settings_.recordSelector) paintMarker(painter, selectedRow);
    if (cursor_.dataRows() > 0) paintDividers(painter, spans, dividerText);
}

// A right-pointing arrow, 9 × 14 pixels, 10 pixels from the left.
void TBrowseGrid::paintMarker(QPainter& painter, int row) {
    // Example: header 24 and row height 18 put row 2's middle at 24 + 18 + 9 = 51.
    const int middle = headerHeight() + (row - 1) * rowHeight() + rowHeight() / 2;
    // Columns 10 to 18 and rows middle - 7 to middle + 6: the outline is
    // drawn on the corner points, so they span exactly 9 × 14 pixels.
    const QPolygon arrow({QPoint(10, middle - 7), QPoint(18, middle - 1), QPoint(18, middle),
                          QPoint(10, middle + 6)});
    painter.setPen(settings_.colorHeader.text);
    painter.setBrush(settings_.colorHeader.text);
    painter.drawPolygon(arrow);
    // The brush is reset so later outlines in this paint are not filled.
    painter.setBrush(Qt::NoBrush);
}

void TBrowseGrid::paintDividers(QPainter& painter, const std::vector<ColumnSpan>& spans,
                                const QColor& text) {
    const int top = headerHeight();
    const int height = rowHeight();
    // Dividers stop at the last filled row. Example: 3 rows, top 24, height 18 give bottom 78, so
    // lines end at pixel 77.
    const int bottom = top + cursor_.dataRows() * height;
    if (settings_.colDividerStyle != 0) {
        painter.setPen(dividerColour(settings_.colDividerStyle, text));
        for (const ColumnSpan& span : spans)
            painter.drawLine(span.right - 1, top, span.right - 1, bottom - 1);
    }
    if (settings_.rowDividerStyle != 0 && !spans.empty()) {
        // Across the whole row when every column is in view, as the selected
        // row and the stripes run to the right edge.
        const bool allShown = spans.size() == shownColumns(columns_).size() &&
                              spans.back().right <= viewport()->width();
        // Otherwise the line stops at the last shown column's right edge.
        const int right = allShown ? viewport()->width() : spans.back().right;
        painter.setPen(dividerColour(settings_.rowDividerStyle, text));
        for (int row = 1; row <= cursor_.dataRows(); ++row) {
            // Each divider lies on the pixel the row's cell fill left out.
            const int y = top + row * height - 1;
            painter.drawLine(selectorWidth(), y, right - 1, y);
        }
    }
}

}  // namespace corvane::ui
