// Keyboard, mouse and wheel on the grid, and the column menu of its header.
#include "ui/grid/browse_grid.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace corvane::ui {

void TBrowseGrid::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Up: GoUp(); break;
    case Qt::Key_Down: GoDown(); break;
    // Ctrl+PageUp and Ctrl+PageDown go to the ends, as Home and End do.
    case Qt::Key_PageUp: control ? GoTop() : PageUp(); break;
    case Qt::Key_PageDown: control ? GoBottom() : PageDown(); break;
    case Qt::Key_Home: GoTop(); break;
    case Qt::Key_End: GoBottom(); break;
    // With Ctrl, Left and Right jump to the first or last column offset.
    case Qt::Key_Left: control ? GoLeftMost() : GoLeft(); break;
    case Qt::Key_Right: control ? GoRightMost() : GoRight(); break;
    case Qt::Key_Escape:
        // The dialog's own Esc.
        event->ignore();
        return;
    default:
        // Enter and typed characters neither edit nor search, and do not
        // reach the dialog's default button either.
        break;
    }
    // Every key except Esc is accepted here, the unhandled ones included, so none of them
    // propagates to the parent widget.
    event->accept();
}

// ------------------------------------------------------------------- mouse

int TBrowseGrid::rowAt(int y) const {
    const int top = headerHeight();
    // Example: header 24, row 18: y 24 to 41 is row 1 and y 42 is row 2. Rows below the last
    // filled one are returned too; selectRow ignores them.
    return y < top ? 0 : 1 + (y - top) / rowHeight();
}

int TBrowseGrid::columnAt(int x) const {
    for (const ColumnSpan& span : columnSpans())
        if (x >= span.left && x < span.right) return span.column;
    return -1;
}

int TBrowseGrid::sizingEdgeAt(int x) const {
    for (const ColumnSpan& span : columnSpans())
        if (std::abs(x - span.right) <= 1 && columns_[std::size_t(span.column)]->allowSizing)
            return span.column;
    return -1;
}

int TBrowseGrid::resizeLine(int x) const {
    // Example: dragLeft_ 100 in a 400-pixel viewport limits the line to 110 through 390. A
    // viewport too narrow for that range pins the line at the lower bound.
    const int lowest = dragLeft_ + kMinColumnWidth;
    return std::clamp(x, lowest, std::max(viewport()->width() - 10, lowest));
}

void TBrowseGrid::mousePressEvent(QMouseEvent* event) {
    ensureInitiated();
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at.y());
    if (event->button() == Qt::RightButton) {
        // A right press starts no drag: on the header it opens the column menu, if hiding is
        // allowed; on a data row it only moves the selection.
        if (row == 0 && settings_.allowColHiding) showColumnMenu(event->globalPosition().toPoint());
        else if (row > 0) move([&] { cursor_.selectRow(row); });
        return;
    }
    if (event->button() != Qt::LeftButton) return;

    // Dividers run through the data rows too, so edges can be taken there.
    const bool onEdge = row == 0 || settings_.colDividerStyle != 0;
    // The edge test comes before the header test, so a press on an edge resizes rather than
    // starting a swap.
    if (const int edge = onEdge ? sizingEdgeAt(at.x()) : -1; edge >= 0) {
        const TBrowseColumn& column = *columns_[std::size_t(edge)];
        drag_ = Drag::Resize;
        dragColumn_ = edge;
        // dragLeft_ is the left edge the last paint stored for this column.
        dragLeft_ = column.displayCol();
        dragStartX_ = at.x();
        // The line starts on the column's present right edge; an unsized column counts as width 0.
        dragX_ = dragLeft_ + column.width.value_or(0);
        viewport()->update();
        return;
    }
    if (row == 0) {
        // A header press only records the column; nothing is swapped until the button is released
        // over another column.
        if (settings_.allowColSwapping && columnAt(at.x()) >= 0) {
            drag_ = Drag::Header;
            dragColumn_ = columnAt(at.x());
        }
        return;
    }
    move([&] { cursor_.selectRow(row); });
}

void TBrowseGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    switch (drag_) {
    case Drag::Resize:
        dragX_ = resizeLine(at.x());
        viewport()->update();
        break;
    case Drag::Header:
        viewport()->setCursor(Qt::ClosedHandCursor);
        break;
    case Drag::None: {
        const bool onEdge = rowAt(at.y()) == 0 || settings_.colDividerStyle != 0;
        // The cursor follows the same onEdge rule as mousePressEvent, so the split cursor appears
        // exactly where a press would resize.
        viewport()->setCursor(onEdge && sizingEdgeAt(at.x()) >= 0 ? Qt::SplitHCursor
                                                                   : Qt::ArrowCursor);
        break;
    }
    }
}

void TBrowseGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The drag is cleared whatever the outcome, so a release outside every column still ends it.
    const Drag drag = std::exchange(drag_, Drag::None);
    viewport()->setCursor(Qt::ArrowCursor);
    const QPoint at = event->position().toPoint();
    if (drag == Drag::Resize) {
        const int line = resizeLine(at.x());
        // Small slips of the hand leave the width alone.
        if (std::abs(line - dragStartX_) > 2)
            columns_[std::size_t(dragColumn_)]->width = std::max(line - dragLeft_, kMinColumnWidth);
        viewport()->update();
    } else if (drag == Drag::Header) {
        // A release below the header or outside every column does nothing. Otherwise the two
        // columns exchange places in columns_.
        const int target = rowAt(at.y()) == 0 ? columnAt(at.x()) : -1;
        if (target >= 0 && target != dragColumn_) swapColumns(dragColumn_, target);
    }
}

void TBrowseGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // The press before a double-click has already moved the selection to a filled row, so in
    // practice the test only turns away clicks below the data.
    if (event->button() == Qt::LeftButton && rowAt(event->position().toPoint().y()) == rowSel() &&
        cursor_.dataRows() > 0)
        emit rowDoubleClicked();
}

void TBrowseGrid::wheelEvent(QWheelEvent* event) {
    // High-resolution wheels send fractions of a notch, so angle accumulates across events.
    // Example: three events of 40 give one row on the third.
    wheelRemainder_ += event->angleDelta().y();
    // Holding the middle button turns each notch into a page.
    const bool byPage = event->buttons() & Qt::MiddleButton;
    constexpr int kNotch = 120;
    while (std::abs(wheelRemainder_) >= kNotch) {
        // Turning the wheel away from the user goes up the list.
        if (wheelRemainder_ > 0) {
            byPage ? PageUp() : GoUp();
            wheelRemainder_ -= kNotch;
        } else {
            byPage ? PageDown() : GoDown();
            wheelRemainder_ += kNotch;
        }
    }
    event->accept();
}

void TBrowseGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Repainted so the selected row switches between colorSel and colorSelFocus.
    viewport()->update();
}

void TBrowseGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// ----------------------------------------------------------------- columns

void TBrowseGrid::swapColumns(int a, int b) {
    // creationOrder is untouched, so prepared texts stay with their columns; layout follows the
    // new order of columns_.
    std::swap(columns_[std::size_t(a)], columns_[std::size_t(b)]);
    viewport()->update();
}

void TBrowseGrid::toggleColumn(int index) {
    columns_[std::size_t(index)]->hide = !columns_[std::size_t(index)]->hide;
    // Hiding or showing a column changes the maximum offset, so the offset is re-clamped; this
    // also repaints.
    setColumnOffset(colOffset_);
}

QMenu* TBrowseGrid::columnMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    const std::vector<int> displayed = displayedColumns();
    for (int i = 0; i < int(columns_.size()); ++i) {
        const TBrowseColumn& column = *columns_[std::size_t(i)];
        QAction* action = menu->addAction(column.header);
        action->setCheckable(true);
        action->setChecked(!column.hide);
        // Hiding the only column in view would leave nothing to show.
        action->setEnabled(!(displayed.size() == 1 && displayed.front() == i));
        // The action finds its column by index in columns_ at the moment it fires.
        connect(action, &QAction::triggered, this, [this, i] { toggleColumn(i); });
    }
    return menu;
}

void TBrowseGrid::showColumnMenu(const QPoint& globalPos) {
    QMenu* menu = columnMenu(this);
    // The menu frees itself when closed, and popup does not block.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

}  // namespace corvane::ui
