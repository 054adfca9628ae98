// What the grid draws, read back from its pixels: striped rows, the
// selection and its marker.
#include "grid_fixture.h"
#include "ui/grid/grid_colors.h"

#include <QImage>

namespace corvane::test {
namespace {

using ui::TBrowseGrid;

const QColor kEven(255, 255, 215);
const QColor kOdd(255, 255, 254);
const QColor kWhite(255, 255, 255);

TEST(GridColours, IntegerColoursAndStripes) {
    EXPECT_EQ(ui::colorFromRgbValue(14155775), kEven);
    EXPECT_EQ(ui::colorFromRgbValue(16711679), kOdd);
    EXPECT_EQ(ui::colorFromRgbValue(255), QColor(255, 0, 0));
    EXPECT_EQ(ui::colorFromRgbValue(12632256), QColor(192, 192, 192));
    EXPECT_EQ(ui::stripeColours(2).background, kEven);
    EXPECT_EQ(ui::stripeColours(7).background, kOdd);
    EXPECT_EQ(ui::stripeColours(7).text, QColor(Qt::black));
}

class PaintingTest : public GridTest {
protected:
    QImage picture() { return grid->viewport()->grab().toImage(); }
    int rowMiddle(int row) {
        return grid->headerHeight() + (row - 1) * grid->rowHeight() + grid->rowHeight() / 2;
    }
    // Past the last column the row's colour runs on, with no text on it.
    QColor rowColour(const QImage& image, int row) {
        return image.pixelColor(grid->columnSpans().back().right + 5, rowMiddle(row));
    }
    // Whether the marker column has any dark pixel on that row.
    bool markerOn(const QImage& image, int row) {
        for (int x = 0; x < TBrowseGrid::kRecordSelectorWidth; ++x)
            if (image.pixelColor(x, rowMiddle(row)).lightness() < 64) return true;
        return false;
    }
};

// Deleted records keep their key positions, so the rows around a deleted one
// can share a colour.
TEST_F(PaintingTest, StripesFollowKeyPositionsNotScreenRows) {
    makeTable(6);
    area().goTo(3);
    ASSERT_TRUE(area().rlock());
    area().deleteRecord();
    area().unlock();
    area().goTop();
    TBrowseGrid& g = makeGrid(10);
    g.clearFocus();
    g.Refresh();
    ASSERT_EQ(rowKeys(), (std::vector<std::int64_t>{1, 2, 4, 5, 6}));
    const QImage image = picture();
    EXPECT_EQ(rowColour(image, 1), kWhite);  // selected, without the focus
    EXPECT_EQ(rowColour(image, 2), kEven);
    EXPECT_EQ(rowColour(image, 3), kEven);
    EXPECT_EQ(rowColour(image, 4), kOdd);
    EXPECT_EQ(rowColour(image, 5), kEven);
    // Under the last row: neither stripe.
    const QColor below = rowColour(image, 6);
    EXPECT_NE(below, kEven);
    EXPECT_NE(below, kOdd);
}

TEST_F(PaintingTest, MarkerAndFocusColoursOnTheSelectedRowOnly) {
    makeTable(6);
    TBrowseGrid& g = makeGrid(10);
    g.GoDown();
    g.GoDown();
    g.clearFocus();
    QImage image = picture();
    for (int row = 1; row <= 6; ++row) EXPECT_EQ(markerOn(image, row), row == 3) << row;
    EXPECT_EQ(rowColour(image, 3), kWhite);
    // The marker's dark pixels: 9 × 14, from 10 pixels off the left edge.
    QRect marker;
    for (int y = grid->headerHeight(); y < image.height(); ++y)
        for (int x = 0; x < TBrowseGrid::kRecordSelectorWidth; ++x)
            if (image.pixelColor(x, y).lightness() < 64) marker |= QRect(x, y, 1, 1);
    EXPECT_EQ(marker.size(), QSize(9, 14));
    EXPECT_EQ(marker.left(), 10);

    g.settings().colorSelFocus = {Qt::white, QColor(0, 0, 128)};
    g.activateWindow();
    g.setFocus();
    ASSERT_TRUE(g.hasFocus());
    image = picture();
    EXPECT_EQ(rowColour(image, 3), QColor(0, 0, 128));
}

TEST_F(PaintingTest, EmptyViewHasHeaderButNoMarker) {
    makeTable(3);
    ASSERT_TRUE(area().ordScope(0, std::string("ZZZZ")));
    area().goTop();
    TBrowseGrid& g = makeGrid(5);
    const QImage image = picture();
    for (int row = 1; row <= 5; ++row) {
        EXPECT_FALSE(markerOn(image, row)) << row;
        EXPECT_NE(rowColour(image, row), kEven);
        EXPECT_NE(rowColour(image, row), kOdd);
    }
    // The header is drawn in the header colour across the grid.
    EXPECT_EQ(image.pixelColor(g.viewport()->width() - 5, g.headerHeight() / 2),
              g.settings().colorHeader.background);
}

}  // namespace
}  // namespace corvane::test
