// Which records stand on which screen rows of a grid, and how the keys and
// the scroll bar move the selection among them. No pixels here: the grid
// tells the cursor how many rows fit and paints what visitRows shows.
//
// The selection is the table's current record; rowSel is the screen row
// (1-based) it is drawn on. Rows above it are the records before it in the
// order, so the screen is fully described by the current record and rowSel.
#pragma once

#include "ui/grid/table_navigator.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace corvane::ui {

class BrowseCursor {
public:
    explicit BrowseCursor(TableNavigator& navigator) : navigator_(navigator) {}

    // Rows that fit in the data area (at least 1 is assumed).
    void setRowCount(int rows);
    int rowCount() const { return rowCount_; }
    int rowSel() const { return rowSel_; }
    // Rows filled at the last visitRows.
    int dataRows() const { return dataRows_; }
    // Key count of the view at the last count.
    std::int64_t len() const { return len_; }
    int thumb() const { return thumb_; }
    int thumbMaximum() const;

    // Recounts the keys and puts the thumb on the current record.
    std::int64_t countKeys();
    // Recounts; the selection goes to row 1 with reset, else stays on its
    // row as far as the view allows, and settles which records are on screen.
    void refresh(bool reset);

    void goDown();
    void goUp();
    void pageDown();
    void pageUp();
    void goTop();
    void goBottom();
    // After the table was put on a record by other means than the grid: the
    // record's row is chosen so that the view shows as many records as it
    // can — counted from the first record when the record is within the
    // first screenful, else with the last record at the foot, or the record
    // in the middle when more follow than fit.
    void showCurrent();
    // The vertical thumb let go at that position.
    void dropThumb(int position);
    // A click on a screen row, as the rows stand in the table now; ignored
    // below the last filled row.
    void selectRow(int row);

    // Stands the table on the record of each screen row in turn, top to
    // bottom, calling visit(row) with 1-based rows, and returns to the
    // current record. It fixes rowSel to the row the current record really
    // lands on when fewer records precede it than rows above it, and never
    // leaves the selection on the end of file while the view has records.
    void visitRows(const std::function<void(int row)>& visit);
    // The record numbers of the screen rows, top to bottom.
    std::vector<std::uint32_t> rowRecords();

private:
    // The rows of a full screen as the last visitRows found them. A page move
    // steps on from the screen's edge instead of passing every row shown again
    // from the selection: on a network share each record passed is a read.
    struct ScreenEdges {
        const engine::WorkArea* area = nullptr;
        int order = 0;
        std::uint32_t current = 0;
        int rowSel = 0;
        std::uint32_t first = 0;
        std::uint32_t last = 0;
    };
    // The edges while the screen still stands as they were taken: same table,
    // order, selected record and row.
    std::optional<ScreenEdges> edgesOfScreen() const;

    void followKey();
    // Records before / after the current one, up to limit, counted without
    // moving.
    long recordsAbove(long limit);
    long recordsBelow(long limit);

    TableNavigator& navigator_;
    int rowCount_ = 1;
    int rowSel_ = 1;
    int dataRows_ = 0;
    std::int64_t len_ = 0;
    int thumb_ = 1;
    std::optional<ScreenEdges> edges_;
};

}  // namespace corvane::ui
