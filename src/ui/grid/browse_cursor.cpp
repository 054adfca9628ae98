/*
 * Moves a grid's selection over a table through navigator_ and keeps three things: the selected
 * screen row rowSel_ (1 to rowCount_), the key count len_ and the scroll thumb. visitRows walks
 * from the screen's first row to its last and then returns to the current record. When the screen
 * is full, it caches that screen's first and last bookmarks in edges_. pageDown and pageUp use the
 * cache while it matches; otherwise they count records by skipping.
 */
#include "ui/grid/browse_cursor.h"

#include "ui/grid/thumb_scale.h"

#include "data/engine/work_area.h"

#include <algorithm>

namespace corvane::ui {

void BrowseCursor::setRowCount(int rows) {
    // The cached edges describe a screen of the old height.
    if (std::max(rows, 1) != rowCount_) edges_.reset();
    rowCount_ = std::max(rows, 1);
    rowSel_ = std::min(rowSel_, rowCount_);
}

int BrowseCursor::thumbMaximum() const {
    return ui::thumbMaximum(len_);
}

void BrowseCursor::followKey() {
    thumb_ = thumbForKey(navigator_.keyNo(), len_);
}

std::int64_t BrowseCursor::countKeys() {
    len_ = navigator_.keyCount();
    followKey();
    return len_;
}

void BrowseCursor::refresh(bool reset) {
    countKeys();
    // Example: len_ 3, rowSel_ 7, rowCount_ 10 gives row 3.
    rowSel_ = reset ? 1 : int(std::clamp<std::int64_t>(rowSel_, 1, std::max<std::int64_t>(len_, 1)));
    rowSel_ = std::min(rowSel_, rowCount_);
    visitRows([](int) {});
}

void BrowseCursor::goDown() {
    if (len_ == 0 || navigator_.eof()) return;
    // skip returns how far it moved; 0 means the last record, so the thumb goes to its end.
    if (navigator_.skip(1) == 1) {
        rowSel_ = std::min(rowSel_ + 1, rowCount_);
        followKey();
    } else {
        thumb_ = thumbMaximum();
    }
}

void BrowseCursor::goUp() {
    if (len_ == 0 || navigator_.bof()) return;
    if (navigator_.skip(-1) == -1) {
        rowSel_ = std::max(rowSel_ - 1, 1);
        followKey();
    } else {
        thumb_ = 1;
    }
}

std::optional<BrowseCursor::ScreenEdges> BrowseCursor::edgesOfScreen() const {
    const engine::WorkArea* area = navigator_.area();
    // The cache holds only for the same area, order, current record and selected row as when it
    // was made.
    if (!edges_ || !area || edges_->area != area || edges_->order != area->indexOrd() ||
        edges_->current != navigator_.bookmark() || edges_->rowSel != rowSel_)
        return std::nullopt;
    return edges_;
}

void BrowseCursor::pageDown() {
    if (len_ == 0) return;
    if (const auto edges = edgesOfScreen()) {
        // The new page begins after the screen's last row; the selection
        // keeps its row unless the end comes first.
        navigator_.goToBookmark(edges->last);
        // From the last row, skipping rowSel_ lands on the record that row rowSel_ of the next
        // page shows; 0 means the screen already reached the end.
        const long skipped = navigator_.skip(rowSel_);
        if (skipped == 0) {
            rowSel_ = rowCount_;
            thumb_ = thumbMaximum();
        } else {
            followKey();
        }
        return;
    }
    const long below = recordsBelow(rowCount_ - rowSel_);
    const long skipped = navigator_.skip(rowCount_);
    // Fewer than a page moved, and no further than the rows shown below: the end was already
    // visible.
    if (skipped < rowCount_ && skipped <= below) {
        // The last record is already on screen: the view stays.
        rowSel_ = std::min(rowSel_ + int(skipped), rowCount_);
        thumb_ = thumbMaximum();
    } else {
        followKey();
    }
}

void BrowseCursor::pageUp() {
    if (len_ == 0) return;
    if (const auto edges = edgesOfScreen()) {
        // The new page ends before the screen's first row.
        const long wanted = rowCount_ - rowSel_ + 1;
        navigator_.goToBookmark(edges->first);
        const long skipped = -navigator_.skip(-wanted);
        if (skipped < wanted) {
            rowSel_ = 1;
            thumb_ = 1;
        } else {
            followKey();
        }
        return;
    }
    const long skipped = -navigator_.skip(-rowCount_);
    // Already at the top: nothing changes.
    if (skipped == 0) return;
    if (skipped < rowCount_) {
        rowSel_ = 1;
        thumb_ = 1;
    } else {
        followKey();
    }
}

void BrowseCursor::goTop() {
    if (len_ == 0) return;
    navigator_.goTop();
    rowSel_ = 1;
    thumb_ = 1;
}

void BrowseCursor::goBottom() {
    if (len_ == 0) return;
    navigator_.goBottom();
    // Example: 4 records, 10 rows: 3 above, row 4.
    rowSel_ = 1 + int(recordsAbove(rowCount_ - 1));
    thumb_ = thumbMaximum();
}

void BrowseCursor::showCurrent() {
    countKeys();
    if (len_ == 0) return;
    const long above = recordsAbove(rowCount_);
    if (above < rowCount_) {
        rowSel_ = 1 + int(above);
    } else {
        const long below = recordsBelow(rowCount_ - 1);
        // Example, 10 rows: 2 below gives row 8; many below gives row 5, the middle.
        rowSel_ = std::max(rowCount_ - int(below), (rowCount_ + 1) / 2);
    }
    followKey();
}

void BrowseCursor::dropThumb(int position) {
    if (len_ == 0) return;
    if (position <= 1) return goTop();
    if (position >= thumbMaximum()) return goBottom();
    navigator_.keyGoto(keyForThumb(position, len_));
    // Keeps the old row when enough records stand above the new one.
    rowSel_ = 1 + int(recordsAbove(rowSel_ - 1));
    followKey();
}

void BrowseCursor::selectRow(int row) {
    // Counts the data rows, so a click on the empty area below them is ignored.
    visitRows([](int) {});
    if (row < 1 || row > dataRows_) return;
    // A short skip moves the selection only as far as the navigator went.
    rowSel_ += int(navigator_.skip(row - rowSel_));
    followKey();
}

long BrowseCursor::recordsAbove(long limit) {
    if (limit <= 0) return 0;
    // The navigator ends where it started.
    const long above = -navigator_.skip(-limit);
    navigator_.skip(above);
    return above;
}

long BrowseCursor::recordsBelow(long limit) {
    if (limit <= 0) return 0;
    const long below = navigator_.skip(limit);
    navigator_.skip(-below);
    return below;
}

void BrowseCursor::visitRows(const std::function<void(int row)>& visit) {
    dataRows_ = 0;
    edges_.reset();
    if (len_ == 0) return;
    if (navigator_.eof()) {
        navigator_.goBottom();
        rowSel_ = rowCount_;  // the last record at the foot of a full view
    }
    // Keys of hidden deleted records are counted, so a view can have keys
    // and no record to show.
    if (navigator_.eof()) return;
    const std::uint32_t current = navigator_.bookmark();
    // skip returns a negative count. Example: rowSel_ 5 with 2 records above gives row 3.
    rowSel_ = 1 - int(navigator_.skip(-(rowSel_ - 1)));
    const std::uint32_t first = navigator_.bookmark();
    int row = 1;
    for (;;) {
        visit(row);
        if (row >= rowCount_ || navigator_.skip(1) != 1) break;
        ++row;
    }
    dataRows_ = row;
    const engine::WorkArea* area = navigator_.area();
    // Edges are cached only for a full screen.
    if (row == rowCount_ && area)
        edges_ = ScreenEdges{area, area->indexOrd(), current, rowSel_, first, navigator_.bookmark()};
    navigator_.goToBookmark(current);
}

std::vector<std::uint32_t> BrowseCursor::rowRecords() {
    std::vector<std::uint32_t> records;
    // One bookmark per shown row, from top to bottom.
    visitRows([&](int) { records.push_back(navigator_.bookmark()); });
    return records;
}

}  // namespace corvane::ui
