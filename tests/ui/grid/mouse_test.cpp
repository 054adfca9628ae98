// The mouse on the grid: choosing rows, sizing and swapping columns, the
// header's column menu, the wheel.
#include "grid_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace corvane::test {
namespace {

using ui::TBrowseGrid;

// The helpers turn row numbers and header x positions into viewport pixels, and send drags and
// wheel events straight to the viewport.
class MouseTest : public GridTest {
protected:
    QPoint inRow(int row, int x = 60) const {
        // Row 1 starts just under the header, and the point sits halfway down the row: with a
        // header of 24 and rows of 20, row 3 gives 24 + 40 + 10 = 74.
        return {x, grid->headerHeight() + (row - 1) * grid->rowHeight() + grid->rowHeight() / 2};
    }
    QPoint inHeader(int x) const { return {x, grid->headerHeight() / 2}; }
    QWidget* view() const { return grid->viewport(); }
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(view(), Qt::LeftButton, {}, from);
        QTest::mouseMove(view(), to);
        QTest::mouseRelease(view(), Qt::LeftButton, {}, to);
    }
    void wheel(int angle, Qt::MouseButtons buttons = Qt::NoButton) {
        const QPointF at = inRow(1);
        // The angle goes in the vertical delta, where 120 is one notch and a negative value
        // scrolls down.
        QWheelEvent event(at, view()->mapToGlobal(at), {}, {0, angle}, buttons, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view(), &event);
    }
};

// Left and right clicks both choose the row under the mouse and give the grid focus. A click below
// the last record changes nothing, so rowChanged fires only twice.
TEST_F(MouseTest, ClicksChooseTheRowUnderTheMouse) {
    makeTable(3);
    TBrowseGrid& g = makeGrid(10);
    QSignalSpy changes(&g, &TBrowseGrid::rowChanged);
    QTest::mouseClick(view(), Qt::LeftButton, {}, inRow(3));
    EXPECT_EQ(current(), 3u);
    EXPECT_EQ(g.rowSel(), 3);
    EXPECT_TRUE(g.hasFocus());
    QTest::mouseClick(view(), Qt::LeftButton, {}, inRow(5));  // below the last record
    EXPECT_EQ(current(), 3u);
    QTest::mouseClick(view(), Qt::RightButton, {}, inRow(2));
    EXPECT_EQ(current(), 2u);
    EXPECT_EQ(g.rowSel(), 2);
    EXPECT_EQ(changes.count(), 2);

    QSignalSpy doubles(&g, &TBrowseGrid::rowDoubleClicked);
    QTest::mouseDClick(view(), Qt::LeftButton, {}, inRow(2));
    EXPECT_EQ(doubles.count(), 1);
}

// Each 120 of wheel moves one record, and two halves of -60 add up to one move. With the middle
// button held, a notch moves a page of 10 records, from record 2 to record 12, keeping row 2.
TEST_F(MouseTest, WheelMovesARowPerNotchOrAPageWithTheMiddleButton) {
    makeTable(30);
    TBrowseGrid& g = makeGrid(10);
    wheel(-120);
    EXPECT_EQ(current(), 2u);
    wheel(-60);  // half a notch waits for the other half
    EXPECT_EQ(current(), 2u);
    wheel(-60);
    EXPECT_EQ(current(), 3u);
    wheel(120);
    EXPECT_EQ(current(), 2u);
    wheel(-120, Qt::MiddleButton);
    EXPECT_EQ(current(), 12u);
    EXPECT_EQ(g.rowSel(), 2);
}

// Dragging the right edge of the first column, in the header and in the
// rows: small slips change nothing, and the width never goes under 10.
TEST_F(MouseTest, DraggingAColumnEdge) {
    makeTable(3);
    TBrowseGrid& g = makeGrid(10);
    ui::TBrowseColumn& first = *g.columns()[0];
    const int width = *first.width;
    struct Case {
        int dx;
        int expected;
    };
    // A slip of 1 or 2 pixels either way leaves the width unchanged, 3 or more is applied exactly,
    // and -500 stops at 10.
    const Case cases[] = {{1, width},       {2, width},      {-2, width},    {3, width + 3},
                          {40, width + 40}, {-3, width - 3}, {-500, 10}};
    for (bool inRows : {false, true}) {
        for (const Case& c : cases) {
            // The width is reset and the edge read again, so every case drags from the same
            // starting edge.
            first.width = width;
            g.viewport()->update();
            const int edge = g.columnSpans().front().right;
            const auto at = [&](int x) { return inRows ? inRow(2, x) : inHeader(x); };
            drag(at(edge), at(edge + c.dx));
            EXPECT_EQ(*first.width, c.expected) << "dx " << c.dx << (inRows ? " in rows" : "");
        }
    }
    EXPECT_EQ(current(), 1u);  // sizing in the rows did not choose a row

    // With allowSizing off, the same kind of drag in the header no longer changes the width.
    first.allowSizing = false;
    first.width = width;
    const int edge = g.columnSpans().front().right;
    drag(inHeader(edge), inHeader(edge + 30));
    EXPECT_EQ(*first.width, width);
}

// A 2-pixel drag inside the first header moves nothing. Dropping it on the second header's middle
// swaps the two columns, and creationOrder travels with the column: Código, added first, keeps 1
// in its new place.
TEST_F(MouseTest, DraggingAHeaderOntoAnotherSwapsThem) {
    makeTable(3);
    TBrowseGrid& g = makeGrid(10);
    const auto spans = g.columnSpans();
    const int firstMiddle = (spans[0].left + spans[0].right) / 2;
    const int secondMiddle = (spans[1].left + spans[1].right) / 2;
    drag(inHeader(firstMiddle), inHeader(firstMiddle + 2));
    EXPECT_EQ(g.columns()[0]->header, QStringLiteral("Código"));
    drag(inHeader(firstMiddle), inHeader(secondMiddle));
    EXPECT_EQ(g.columns()[0]->header, QStringLiteral("Descrição"));
    EXPECT_EQ(g.columns()[1]->header, QStringLiteral("Código"));
    EXPECT_EQ(g.columns()[1]->creationOrder(), 1);
}

TEST_F(MouseTest, HeaderMenuHidesAndShowsColumns) {
    makeTable(3);
    TBrowseGrid& g = makeGrid(10);
    // A right click in the header opens a menu with one checkable entry for each column.
    QTest::mouseClick(view(), Qt::RightButton, {}, inHeader(60));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Código"));
    EXPECT_TRUE(menu->actions()[0]->isChecked());
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    menu->actions()[0]->trigger();
    // The menu is closed so that no popup is still open for the later right click or for
    // TearDown's window check.
    menu->close();
    EXPECT_TRUE(g.columns()[0]->hide);
    EXPECT_EQ(g.displayedColumns(), std::vector<int>{1});

    // The only column left in view cannot be hidden; the hidden one comes back.
    std::unique_ptr<QMenu> second(g.columnMenu(nullptr));
    EXPECT_FALSE(second->actions()[0]->isChecked());
    EXPECT_FALSE(second->actions()[1]->isEnabled());
    second->actions()[0]->trigger();
    EXPECT_EQ(g.displayedColumns(), (std::vector<int>{0, 1}));

    // With allowColHiding off, a right click in the header opens no menu at all.
    g.settings().allowColHiding = false;
    QTest::mouseClick(view(), Qt::RightButton, {}, inHeader(60));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
}  // namespace corvane::test
