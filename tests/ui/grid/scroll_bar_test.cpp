// The vertical scroll bar: its range and thumb follow key positions, scaled
// on large views, and dropping the thumb jumps to a key.
#include "grid_fixture.h"
#include "ui/grid/thumb_scale.h"

#include <QScrollBar>
#include <QTest>

#include <chrono>

namespace corvane::test {
namespace {

using ui::TBrowseGrid;

TEST(ThumbScale, KeysAndThumbPositionsBothWays) {
    struct Case {
        std::int64_t keys, key;
        int maximum, thumb;
    };
    const Case cases[] = {
        {0, 0, 2, 1},            // empty view: the smallest range
        {1, 1, 2, 1},
        {3, 3, 3, 3},
        {10000, 10000, 10000, 10000},
        {25000, 12500, 10000, 5000},
        {25000, 1, 10000, 1},    // scaled down to 0, kept in range
        {25000, 25000, 10000, 10000},
        {10001, 5001, 10000, 5000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::thumbMaximum(c.keys), c.maximum) << c.keys;
        EXPECT_EQ(ui::thumbForKey(c.key, c.keys), c.thumb) << c.keys << " " << c.key;
    }
    EXPECT_EQ(ui::keyForThumb(5000, 25000), 12500);
    EXPECT_EQ(ui::keyForThumb(7, 300), 7);
}

class LargeGridTest : public GridTest {};

TEST_F(LargeGridTest, TwentyFiveThousandKeysFitTheRangeAndTheThumbJumps) {
    makeLargeTable(25000);
    TBrowseGrid& g = makeGrid(10);
    QScrollBar& bar = *g.verticalScrollBar();
    EXPECT_EQ(bar.minimum(), 1);
    EXPECT_EQ(bar.maximum(), 10000);
    EXPECT_EQ(bar.value(), 1);

    area().ordKeyGoto(12500);
    g.Refresh();
    EXPECT_EQ(bar.value(), 5000);

    // Dropping the thumb elsewhere: the key it stands for, on the same row.
    g.GoDown();
    g.GoDown();
    ASSERT_EQ(g.rowSel(), 3);
    bar.setSliderDown(true);
    bar.setSliderPosition(2000);
    bar.setSliderDown(false);
    EXPECT_EQ(area().ordKeyNo(), 5000);
    EXPECT_EQ(g.rowSel(), 3);
    EXPECT_EQ(bar.value(), 2000);
    EXPECT_EQ(rowKeys().front(), 4998);

    bar.setSliderDown(true);
    bar.setSliderPosition(10000);
    bar.setSliderDown(false);
    EXPECT_EQ(area().ordKeyNo(), 25000);
    EXPECT_EQ(g.rowSel(), 10);

    bar.setSliderDown(true);
    bar.setSliderPosition(1);
    bar.setSliderDown(false);
    EXPECT_EQ(area().ordKeyNo(), 1);
    EXPECT_EQ(g.rowSel(), 1);

    // Paging and painting stay quick on a view this size.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i) g.PageDown();
    g.repaint();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(area().ordKeyNo(), 501);
    EXPECT_EQ(bar.value(), ui::thumbForKey(501, 25000));
}

// The bar's arrows, page areas and ends move as the keys do, and the thumb
// shows where the selection is.
TEST_F(GridTest, ScrollBarActionsMoveAsTheKeys) {
    makeTable(30);
    TBrowseGrid& g = makeGrid(10);
    QScrollBar& bar = *g.verticalScrollBar();
    EXPECT_EQ(bar.maximum(), 30);
    struct Step {
        QAbstractSlider::SliderAction action;
        std::uint32_t record;
        int thumb;
    };
    const Step steps[] = {
        {QAbstractSlider::SliderSingleStepAdd, 2, 2},
        {QAbstractSlider::SliderPageStepAdd, 12, 12},
        {QAbstractSlider::SliderToMaximum, 30, 30},
        {QAbstractSlider::SliderSingleStepSub, 29, 29},
        {QAbstractSlider::SliderPageStepSub, 19, 19},
        {QAbstractSlider::SliderToMinimum, 1, 1},
    };
    for (const Step& step : steps) {
        bar.triggerAction(step.action);
        EXPECT_EQ(current(), step.record) << step.action;
        EXPECT_EQ(bar.value(), step.thumb) << step.action;
    }
    EXPECT_TRUE(g.hasFocus());
}

// A dropped thumb can land on the key of a hidden deleted record: the grid
// stands on the next visible one instead.
TEST_F(GridTest, ThumbOnADeletedRecordsKeyGoesToTheNextVisibleRecord) {
    makeTable(30);
    TBrowseGrid& g = makeGrid(10);
    for (std::uint32_t r : {15u, 16u, 30u}) {
        area().goTo(r);
        ASSERT_TRUE(area().rlock());
        area().deleteRecord();
        area().unlock();
    }
    area().goTop();
    g.Refresh();
    QScrollBar& bar = *g.verticalScrollBar();
    bar.setSliderDown(true);
    bar.setSliderPosition(15);
    bar.setSliderDown(false);
    EXPECT_EQ(current(), 17u);
    EXPECT_FALSE(area().deleted());
}

}  // namespace
}  // namespace corvane::test
