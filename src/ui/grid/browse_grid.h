// The grid of every list screen: the records of one work area in its
// controlling order and scope, one per row, with the table's current record
// on the selected row. It keeps no copy of the data: each paint stands the
// table on every row's record, asks the columns for their text, and goes
// back to the current record.
//
// A screen makes the grid over an alias, adds its columns, and shows it:
//
//     auto* grid = new TBrowseGrid(workspace, dialog);
//     grid->setAlias("GRI");
//     applyListStyle(*grid);  // ui/grid/list_style.h
//     auto* code = grid->AddCol();
//     code->header = "Código";
//     code->data = [&] { return QString::fromStdString(workspace.area("GRI")->text("GRI_Codigo")); };
//     code->dataFont = fieldFont;
//
// While no table is open under the alias the grid shows an empty view and
// asks its columns for nothing.
#pragma once

#include "ui/grid/browse_column.h"
#include "ui/grid/browse_cursor.h"
#include "ui/grid/column_layout.h"
#include "ui/grid/grid_colors.h"
#include "ui/grid/table_navigator.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QMenu;
class QPainter;

namespace corvane::engine {
class Workspace;
class WorkArea;
}

namespace corvane::ui {

// Set before the grid is shown.
struct GridSettings {
    // 0 none; 1, 5, 6 black; 2 dark grey; 3 the text colour; 4 light grey.
    // Styles 5 and 6 make rows one pixel taller.
    int rowDividerStyle = 0;
    int colDividerStyle = 0;
    bool hScroll = true;
    bool vScroll = true;
    bool recordSelector = true;  // marker column at the left
    bool allowColSwapping = true;
    bool allowColHiding = true;
    bool header = true;
    int freeze = 0;  // columns fixed at the left
    // Evaluated for each painted row with the table on its record.
    std::function<ColorPair()> colorStd;
    ColorPair colorSel;       // selected row while another control has the focus
    ColorPair colorSelFocus;  // selected row while the grid has the focus
    ColorPair colorHeader;    // its background fills the marker column too
};

class TBrowseGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kRecordSelectorWidth = 25;
    static constexpr int kMinColumnWidth = 10;

    explicit TBrowseGrid(engine::Workspace& workspace, QWidget* parent = nullptr);
    ~TBrowseGrid() override;

    // Empty: the current area's alias when the grid is created.
    void setAlias(const std::string& alias) { navigator_.setAlias(alias); }
    const std::string& alias() const { return navigator_.alias(); }
    GridSettings& settings() { return settings_; }
    const GridSettings& settings() const { return settings_; }

    // A new last column, owned by the grid.
    TBrowseColumn* AddCol();
    const ColumnList& columns() const { return columns_; }

    // Binds the alias, sizes the columns that have no width yet from the
    // table's current record, and counts the keys. Runs by itself when the
    // grid is first shown or used.
    void Initiate();

    // After any change of order, scope, seek or data: recounts, keeps the
    // selection's row (row 1 with reset) and repaints from the current record.
    void Refresh(bool reset = false);
    // Recounts the keys of the view; 0 for an empty view.
    std::int64_t KeyCount();

    // After the table was put on a record by a seek: shows it with as many
    // records around it as the view holds (see BrowseCursor::showCurrent).
    void ShowCurrent();

    void GoTop();
    void GoBottom();
    void GoUp();
    void GoDown();
    void PageUp();
    void PageDown();
    // Horizontal scrolling by whole columns.
    void GoLeft();
    void GoRight();
    void GoLeftMost();
    void GoRightMost();

    // Rows that fit under the header.
    int RowCount() const;
    int rowHeight() const;
    int headerHeight() const;
    int rowSel() const { return cursor_.rowSel(); }
    // Key position of the table's current record; while a row paints, that
    // row's.
    std::int64_t keyNo() const { return navigator_.keyNo(); }
    std::int64_t keyCountSeen() const { return cursor_.len(); }
    int colOffset() const { return colOffset_; }
    // Columns on screen (indexes into columns()), left to right.
    std::vector<int> displayedColumns() const;
    std::vector<ColumnSpan> columnSpans() const;
    // Record numbers of the rows on screen, top to bottom.
    std::vector<std::uint32_t> rowRecords();
    // The header's menu of shown and hidden columns; the caller owns it.
    QMenu* columnMenu(QWidget* parent);

signals:
    // The selection moved to another record through the grid.
    void rowChanged();
    void rowDoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The window coming forward again re-reads the rows: another station
    // may have changed them meanwhile.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The view is repainted from the table, never scrolled as pixels.
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Drag { None, Resize, Header };

    void ensureInitiated();
    void sizeColumn(TBrowseColumn& column);
    // Reads the rows for the next paint; see prepared_.
    void prepareRows();
    // Whether the table still stands where the rows were read.
    bool preparedStillShown() const;
    // Runs a move, then puts the scroll bars on the new place, repaints and
    // tells whether the record changed.
    void move(const std::function<void()>& step);
    void syncScrollBars();
    void setColumnOffset(int offset);
    void onVerticalAction(int action);
    void onHorizontalAction(int action);
    int selectorWidth() const;
    // 0 in the header, 1-based data rows below it.
    int rowAt(int y) const;
    int columnAt(int x) const;
    // The column whose right edge is within a pixel of x, or -1.
    int sizingEdgeAt(int x) const;
    // Where a column's new right edge would be with the mouse at x.
    int resizeLine(int x) const;
    void toggleColumn(int index);
    void swapColumns(int a, int b);
    void showColumnMenu(const QPoint& globalPos);

    void paintHeader(QPainter& painter, const std::vector<ColumnSpan>& spans);
    void paintRows(QPainter& painter, const std::vector<ColumnSpan>& spans);
    void paintMarker(QPainter& painter, int row);
    void paintDividers(QPainter& painter, const std::vector<ColumnSpan>& spans,
                       const QColor& textColour);
    QFont dataFont(const TBrowseColumn& column) const;
    QFont headerFont(const TBrowseColumn& column) const;

    engine::Workspace& workspace_;
    TableNavigator navigator_;
    BrowseCursor cursor_;
    GridSettings settings_;
    ColumnList columns_;
    bool initiated_ = false;
    bool refreshOnActivate_ = false;
    int colOffset_ = 1;
    // What a move or refresh read for the paint that follows it: the texts
    // of every column and the colours of each row. That paint shows them
    // instead of reading the rows again; any other paint reads the table.
    struct PreparedRows {
        struct Row {
            std::vector<QString> texts;  // by column, in creation order
            ColorPair colours;
        };
        std::vector<Row> rows;
        bool ready = false;
        int rowCount = 0;
        engine::WorkArea* area = nullptr;
        int order = 0;
        std::uint32_t record = 0;
        QColor dividerText;
    } prepared_;

    Drag drag_ = Drag::None;
    int dragColumn_ = -1;
    int dragLeft_ = 0;    // resize: left edge of the column
    int dragStartX_ = 0;  // resize: where the button went down
    int dragX_ = 0;       // resize: the column's right edge as dragged
    int wheelRemainder_ = 0;  // angle not yet turned into rows
};

}  // namespace corvane::ui
