// One column of a grid: its header and the function that gives the cell
// text for the table's current record.
#pragma once

#include <QFont>
#include <QString>

#include <functional>
#include <optional>

namespace corvane::ui {

enum class CellAlign { Left = 0, Right = 1, Centre = 2 };

class TBrowseColumn {
public:
    QString header;
    // Called with the table standing on the row's record.
    std::function<QString()> data;
    // Unset: the grid's font.
    std::optional<QFont> dataFont;
    std::optional<QFont> headerFont;
    // Pixels; unset: sized from the header and the first record's text when
    // the grid is created.
    std::optional<int> width;
    CellAlign dataAlign = CellAlign::Left;
    CellAlign headerAlign = CellAlign::Left;
    bool allowSizing = true;
    bool hide = false;

    int creationOrder() const { return creationOrder_; }
    // Left pixel of the column at the last paint; -1 when it was not shown.
    int displayCol() const { return displayCol_; }

    QString text() const { return data ? data() : QString(); }

private:
    friend class TBrowseGrid;
    int creationOrder_ = 0;
    int displayCol_ = -1;
};

}  // namespace corvane::ui
