/*
 * Implements the grid's setup, geometry, refresh and navigation. Each move or refresh runs inside
 * one engine::ReadBatch on the navigator's area: BrowseCursor settles which record stands on which
 * row, and prepareRows reads those rows into prepared_ for the paint that follows. After the
 * batch, the scroll bars are reset from the cursor's figures and a repaint is scheduled. Initiate
 * runs lazily through ensureInitiated, on first show or first use, so a screen may set the alias,
 * settings and columns first. The vertical bar's actions become cursor moves, and the bar is then
 * put back on the cursor's thumb.
 */
#include "ui/grid/browse_grid.h"

#include "data/engine/workspace.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>

namespace corvane::ui {

// cursor_ keeps a reference to navigator_, and navigator_ is built from workspace_, so the header
// must declare them in that order, as it does.
TBrowseGrid::TBrowseGrid(engine::Workspace& workspace, QWidget* parent)
    : QAbstractScrollArea(parent),
      workspace_(workspace),
      navigator_(workspace, {}),
      cursor_(navigator_) {
    const QPalette& p = palette();
    const ColorPair standard{Qt::black, p.color(QPalette::Base)};
    // colorStd is a function because it is evaluated for each painted row with the table on that
    // row's record. This default ignores the record and returns the palette colours captured here.
    settings_.colorStd = [standard] { return standard; };
    settings_.colorSel = {Qt::black, p.color(QPalette::Window)};
    settings_.colorSelFocus = {Qt::white, p.color(QPalette::Highlight)};
    settings_.colorHeader = {p.color(QPalette::ButtonText), p.color(QPalette::Button)};

    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    connect(vertical, &QScrollBar::actionTriggered, this, &TBrowseGrid::onVerticalAction);
    // A drag does nothing while the thumb moves; only the final position goes to the cursor, as
    // one move, so the table is read once per drag.
    connect(vertical, &QScrollBar::sliderReleased, this,
            [this, vertical] { move([&] { cursor_.dropThumb(vertical->sliderPosition()); }); });
    connect(horizontal, &QScrollBar::actionTriggered, this, &TBrowseGrid::onHorizontalAction);
    connect(horizontal, &QScrollBar::sliderReleased, this,
            [this, horizontal] { setColumnOffset(horizontal->sliderPosition()); });
    // Pressing either bar takes the focus, so the selection paints in colorSelFocus and later keys
    // reach the grid.
    for (QScrollBar* bar : {vertical, horizontal})
        connect(bar, &QScrollBar::sliderPressed, this, [this] { setFocus(); });
}

TBrowseGrid::~TBrowseGrid() = default;

TBrowseColumn* TBrowseGrid::AddCol() {
    columns_.push_back(std::make_unique<TBrowseColumn>());
    // A 1-based number that swapColumns leaves alone. prepareRows and paintRows index row texts by
    // creationOrder() - 1, so the texts still match their columns after a swap.
    columns_.back()->creationOrder_ = int(columns_.size());
    return columns_.back().get();
}

// ---------------------------------------------------------------- creation

void TBrowseGrid::Initiate() {
    initiated_ = true;
    // An alias set by the screen wins. Only an empty one is taken from the workspace's current
    // area, and it stays empty when there is none.
    if (navigator_.alias().empty())
        if (engine::WorkArea* current = workspace_.current()) navigator_.setAlias(current->alias());
    setVerticalScrollBarPolicy(settings_.vScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(settings_.hScroll ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff);
    // Widths given by the screen are kept; only unsized columns are measured, against the current
    // record.
    for (auto& column : columns_)
        if (!column->width) sizeColumn(*column);
    cursor_.setRowCount(RowCount());
    {
        // The batch ends before syncScrollBars, which only reads the cursor's figures and not the
        // table.
        const engine::ReadBatch batch(navigator_.area());
        cursor_.countKeys();
    }
    syncScrollBars();
}

void TBrowseGrid::ensureInitiated() {
    if (!initiated_) Initiate();
}

// Wide enough for the header and for the current record's text in the widest
// letter, so that other records' texts of the same length fit too.
void TBrowseGrid::sizeColumn(TBrowseColumn& column) {
    // The header width has a floor of 16 pixels, even for an empty header.
    const int headerWidth =
        std::max(QFontMetrics(headerFont(column)).horizontalAdvance(column.header), 16);
    // With no table open the sample is empty, so the header alone sets the width. Example: a
    // 30-pixel header and a 5-character text with 'B' 9 pixels wide gives max(30, 45) + 6 = 51.
    const qsizetype length = navigator_.area() ? column.text().size() : 0;
    const QString sample(length, QLatin1Char('B'));
    const int dataWidth = QFontMetrics(dataFont(column)).horizontalAdvance(sample);
    column.width = std::max(headerWidth, dataWidth) + 6;
}

QFont TBrowseGrid::dataFont(const TBrowseColumn& column) const {
    return column.dataFont.value_or(font());
}

QFont TBrowseGrid::headerFont(const TBrowseColumn& column) const {
    return column.headerFont.value_or(font());
}

// Only a window coming forward again: the activation that comes with the
// grid being shown finds the rows it has just read.
bool TBrowseGrid::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) refreshOnActivate_ = true;
    // The flag is armed only by a deactivation and cleared by showEvent, so just a return to an
    // already shown window re-reads the rows.
    if (event->type() == QEvent::WindowActivate && initiated_ && refreshOnActivate_) Refresh();
    return QAbstractScrollArea::event(event);
}

void TBrowseGrid::showEvent(QShowEvent* event) {
    ensureInitiated();
    refreshOnActivate_ = false;
    QAbstractScrollArea::showEvent(event);
}

// ---------------------------------------------------------------- geometry

int TBrowseGrid::headerHeight() const {
    if (!settings_.header) return 0;
    // The header is at least as tall as the widget's font, even when every header font is smaller.
    int tallest = QFontMetrics(font()).height();
    for (const auto& column : columns_)
        tallest = std::max(tallest, QFontMetrics(headerFont(*column)).height());
    return tallest + 7;
}

int TBrowseGrid::rowHeight() const {
    // With columns present, only their data fonts count; the widget's font is used only when there
    // are none.
    int tallest = columns_.empty() ? QFontMetrics(font()).height() : 0;
    for (const auto& column : columns_)
        tallest = std::max(tallest, QFontMetrics(dataFont(*column)).height());
    int height = tallest + 4;
    if (settings_.rowDividerStyle != 0) ++height;
    // Example: a 13-pixel font with style 5 gives 13 + 4 + 1 + 1 = 19 pixels.
    if (settings_.rowDividerStyle >= 5) ++height;
    return height;
}

int TBrowseGrid::RowCount() const {
    // Example: viewport 200, header 20, row 18 gives 180 / 18 = 10 rows. A viewport no taller than
    // the header still gives 1, the least the cursor accepts.
    return std::max((viewport()->height() - headerHeight()) / rowHeight(), 1);
}

int TBrowseGrid::selectorWidth() const {
    return settings_.recordSelector ? kRecordSelectorWidth : 0;
}

void TBrowseGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Only the count is updated; the next paint reads the rows for the new size.
    cursor_.setRowCount(RowCount());
}

std::vector<int> TBrowseGrid::displayedColumns() const {
    std::vector<int> shown;
    for (const ColumnSpan& span : columnSpans()) shown.push_back(span.column);
    return shown;
}

std::vector<ColumnSpan> TBrowseGrid::columnSpans() const {
    return layoutColumns(columns_, displayOrder(columns_, settings_.freeze, colOffset_),
                         selectorWidth(), viewport()->width());
}

std::vector<std::uint32_t> TBrowseGrid::rowRecords() {
    ensureInitiated();
    // The batch covers the cursor's walk over every screen row.
    const engine::ReadBatch batch(navigator_.area());
    return cursor_.rowRecords();
}

// -------------------------------------------------------- keys and refresh

std::int64_t TBrowseGrid::KeyCount() {
    ensureInitiated();
    std::int64_t count = 0;
    {
        const engine::ReadBatch batch(navigator_.area());
        count = cursor_.countKeys();
    }
    syncScrollBars();
    return count;
}

void TBrowseGrid::Refresh(bool reset) {
    ensureInitiated();
    // The viewport may have changed since the last move, so the count is set again before the
    // cursor settles the rows.
    cursor_.setRowCount(RowCount());
    {
        const engine::ReadBatch batch(navigator_.area());
        cursor_.refresh(reset);
        // The refresh and the reading of its rows share one batch, so the table is read under one
        // lock for both.
        prepareRows();
    }
    // The offset is pulled back within the current maximum in case that maximum is now smaller
    // than when the offset was set.
    colOffset_ = std::min(colOffset_, maxColumnOffset(columns_, settings_.freeze));
    syncScrollBars();
    viewport()->update();
}

// A change of the view reads, in the same batch, the rows the paint that
// follows will show: on a network share the table is then read once, under
// one taking of the lock, for the change and its paint.
void TBrowseGrid::prepareRows() {
    prepared_.rows.clear();
    // ready is cleared first, so an invisible grid leaves nothing prepared and its next paint
    // reads the table.
    prepared_.ready = false;
    // A grid not on screen paints nothing.
    if (!viewport()->isVisible()) return;
    cursor_.visitRows([this](int) {
        PreparedRows::Row row{std::vector<QString>(columns_.size()), settings_.colorStd()};
        for (const auto& column : columns_)
            row.texts[std::size_t(column->creationOrder() - 1)] = column->text();
        prepared_.rows.push_back(std::move(row));
    });
    // These four values identify the table state the rows were read in; preparedStillShown
    // compares them before a paint uses the rows.
    prepared_.rowCount = cursor_.rowCount();
    prepared_.area = navigator_.area();
    prepared_.order = prepared_.area ? prepared_.area->indexOrd() : 0;
    prepared_.record = navigator_.bookmark();
    prepared_.dividerText =
        prepared_.rows.empty() ? QColor() : settings_.colorStd().text;
    prepared_.ready = true;
}

bool TBrowseGrid::preparedStillShown() const {
    engine::WorkArea* area = navigator_.area();
    // With no area the record check is skipped. With an area, any seek or order change made
    // between prepare and paint makes the paint read the table again.
    return prepared_.ready && prepared_.rowCount == RowCount() && prepared_.area == area &&
           (!area || (area->indexOrd() == prepared_.order && area->recNo() == prepared_.record));
}

// -------------------------------------------------------------- navigation

void TBrowseGrid::move(const std::function<void()>& step) {
    ensureInitiated();
    cursor_.setRowCount(RowCount());
    // The bookmark is taken before the step. Example: GoDown on the last record leaves it
    // unchanged, so rowChanged is not emitted.
    const std::uint32_t before = navigator_.bookmark();
    {
        const engine::ReadBatch batch(navigator_.area());
        step();
        prepareRows();
    }
    syncScrollBars();
    viewport()->update();
    if (navigator_.bookmark() != before) emit rowChanged();
}

void TBrowseGrid::ShowCurrent() { move([this] { cursor_.showCurrent(); }); }
void TBrowseGrid::GoTop() { move([this] { cursor_.goTop(); }); }
void TBrowseGrid::GoBottom() { move([this] { cursor_.goBottom(); }); }
void TBrowseGrid::GoUp() { move([this] { cursor_.goUp(); }); }
void TBrowseGrid::GoDown() { move([this] { cursor_.goDown(); }); }
void TBrowseGrid::PageUp() { move([this] { cursor_.pageUp(); }); }
void TBrowseGrid::PageDown() { move([this] { cursor_.pageDown(); }); }

void TBrowseGrid::GoLeft() { setColumnOffset(colOffset_ - 1); }
void TBrowseGrid::GoRight() { setColumnOffset(colOffset_ + 1); }
void TBrowseGrid::GoLeftMost() { setColumnOffset(1); }
void TBrowseGrid::GoRightMost() { setColumnOffset(maxColumnOffset(columns_, settings_.freeze)); }

void TBrowseGrid::setColumnOffset(int offset) {
    ensureInitiated();
    // Offsets are 1-based, with 1 as the leftmost. GoLeft at 1 and GoRight at the maximum only
    // repaint.
    colOffset_ = std::clamp(offset, 1, maxColumnOffset(columns_, settings_.freeze));
    syncScrollBars();
    viewport()->update();
}

// ------------------------------------------------------------- scroll bars

void TBrowseGrid::syncScrollBars() {
    QScrollBar* vertical = verticalScrollBar();
    // The blockers keep range and value changes from emitting signals the area or the grid would
    // act on.
    const QSignalBlocker blockVertical(vertical);
    vertical->setRange(1, cursor_.thumbMaximum());
    vertical->setPageStep(1);
    vertical->setValue(cursor_.thumb());
    // An empty view has nothing to scroll to: no thumb standing anywhere.
    vertical->setEnabled(cursor_.len() > 0);

    QScrollBar* horizontal = horizontalScrollBar();
    const QSignalBlocker blockHorizontal(horizontal);
    // The maximum is the number of shown columns, but never below 2.
    horizontal->setRange(1, std::max(int(shownColumns(columns_).size()), 2));
    horizontal->setPageStep(1);
    horizontal->setValue(colOffset_);
}

// The bar's own move is replaced by the grid's: the thumb shows the key
// position, not how far the bar was pushed.
void TBrowseGrid::onVerticalAction(int action) {
    setFocus();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: GoDown(); break;
    case QAbstractSlider::SliderSingleStepSub: GoUp(); break;
    case QAbstractSlider::SliderPageStepAdd: PageDown(); break;
    case QAbstractSlider::SliderPageStepSub: PageUp(); break;
    case QAbstractSlider::SliderToMinimum: GoTop(); break;
    case QAbstractSlider::SliderToMaximum: GoBottom(); break;
    default: return;  // a thumb being dragged acts when it is let go
    }
    // The bar has already stepped by itself; this puts it back on the cursor's key position after
    // the move. Example: a page down that reaches the end must show the thumb at the last key.
    verticalScrollBar()->setSliderPosition(cursor_.thumb());
}

void TBrowseGrid::onHorizontalAction(int action) {
    setFocus();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderPageStepAdd: GoRight(); break;
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepSub: GoLeft(); break;
    case QAbstractSlider::SliderToMinimum: GoLeftMost(); break;
    case QAbstractSlider::SliderToMaximum: GoRightMost(); break;
    default: return;
    }
    // As for the vertical bar, the slider is put back on the clamped offset.
    horizontalScrollBar()->setSliderPosition(colOffset_);
}

// Left empty so the area never shifts pixels; every move repaints from the table.
void TBrowseGrid::scrollContentsBy(int, int) {}

}  // namespace corvane::ui
