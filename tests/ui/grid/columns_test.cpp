// Column widths from their text, and scrolling columns sideways.
#include "grid_fixture.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>

namespace corvane::test {
namespace {

using ui::TBrowseGrid;

// Four columns show how Initiate picks a width. A width already set stays. A column with data
// takes its current record's text in the data font. A header-only column is at least as wide as
// its header in the grid font. An empty column gets a floor of 16. Each measured width then gets 6
// added.
TEST_F(GridTest, ColumnsWithoutAWidthAreSizedFromHeaderAndFirstRecord) {
    makeTable(3);
    grid = std::make_unique<TBrowseGrid>(ws);
    grid->setAlias("GRI");
    ui::TBrowseColumn* fixed = grid->AddCol();
    fixed->width = 123;
    ui::TBrowseColumn* fromData = grid->AddCol();
    fromData->header = QStringLiteral("D");
    fromData->data = [this] { return QString::fromStdString(area().text("GRI_Desc")); };
    fromData->dataFont = fieldFont();
    ui::TBrowseColumn* fromHeader = grid->AddCol();
    fromHeader->header = QStringLiteral("Um cabeçalho bem comprido");
    ui::TBrowseColumn* blank = grid->AddCol();
    grid->Initiate();

    const QFontMetrics data(fieldFont()), header(grid->font());
    EXPECT_EQ(*fixed->width, 123);
    // "Grupo 1" in the field font: any text of that length fits.
    EXPECT_EQ(*fromData->width, data.horizontalAdvance(QStringLiteral("BBBBBBB")) + 6);
    EXPECT_GE(*fromHeader->width, header.horizontalAdvance(fromHeader->header) + 6);
    // This column has neither header nor data, so it gets only the floor plus the margin: 16 + 6 =
    // 22.
    EXPECT_EQ(*blank->width, 16 + 6);
}

// Sideways scrolling moves by whole columns. The bar's maximum equals the number of visible
// columns, here 3, and its value always equals colOffset. Right scrolls even when every column
// fits, and Ctrl jumps to the last or the first column.
TEST_F(GridTest, RightAndLeftScrollWholeColumns) {
    makeTable(3);
    TBrowseGrid& g = makeGrid(5);
    ui::TBrowseColumn* third = g.AddCol();
    third->header = QStringLiteral("Três");
    g.Refresh();
    ASSERT_EQ(g.displayedColumns(), (std::vector<int>{0, 1, 2}));
    QScrollBar& bar = *g.horizontalScrollBar();
    EXPECT_EQ(bar.maximum(), 3);

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> shown;
    };
    const Step steps[] = {
        {Qt::Key_Right, Qt::NoModifier, {1, 2}},  // even though all fit
        {Qt::Key_Left, Qt::NoModifier, {0, 1, 2}},
        {Qt::Key_Left, Qt::NoModifier, {0, 1, 2}},
        {Qt::Key_Right, Qt::ControlModifier, {2}},
        {Qt::Key_Right, Qt::NoModifier, {2}},
        {Qt::Key_Left, Qt::ControlModifier, {0, 1, 2}},
    };
    // Left at offset 0 and Right at the last column leave the view as it was.
    for (const Step& step : steps) {
        QTest::keyClick(&g, step.key, step.modifiers);
        EXPECT_EQ(g.displayedColumns(), step.shown) << step.key;
        EXPECT_EQ(bar.value(), g.colOffset());
    }
    // Sideways moves never change the record, which is still the first.
    EXPECT_EQ(current(), 1u);

    // Driving the scroll bar itself gives the same offsets as the keys.
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(g.displayedColumns(), (std::vector<int>{1, 2}));
    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(g.displayedColumns(), std::vector<int>{2});
    bar.triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(g.displayedColumns(), (std::vector<int>{0, 1, 2}));

    // A hidden column is skipped over and leaves the bar.
    g.columns()[1]->hide = true;
    g.Refresh();
    // The hidden column drops out of the bar's range, and one Right from offset 0 passes over it
    // straight to column 2.
    EXPECT_EQ(bar.maximum(), 2);
    QTest::keyClick(&g, Qt::Key_Right);
    EXPECT_EQ(g.displayedColumns(), std::vector<int>{2});
}

// A first column as wide as the whole viewport leaves no room for column 1, so only column 0
// shows; one Right then shows column 1 alone.
TEST_F(GridTest, ColumnsPastTheRightEdgeAreNotDisplayed) {
    makeTable(3);
    TBrowseGrid& g = makeGrid(5);
    g.columns()[0]->width = g.viewport()->width();
    g.Refresh();
    EXPECT_EQ(g.displayedColumns(), std::vector<int>{0});
    QTest::keyClick(&g, Qt::Key_Right);
    EXPECT_EQ(g.displayedColumns(), std::vector<int>{1});
}

}  // namespace
}  // namespace corvane::test
