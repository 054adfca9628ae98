// What a grid reads for a move and the paint that shows it: on a network
// share each of those calls is a round trip to the file server.
#include "grid_fixture.h"

#include "data/engine/round_trips.h"

#include <optional>

namespace corvane::test {
namespace {

class ReadingTest : public GridTest {
protected:
    // Counting from the opening of the table, so that its files are known.
    void SetUp() override {
        makeTable(40);
        area().goTo(25);
        ASSERT_TRUE(area().rlock());
        area().deleteRecord();
        area().unlock();
        counting_.emplace(counter);
        openShared();
        area().goTop();
    }
    void TearDown() override {
        GridTest::TearDown();
        counting_.reset();
    }
    engine::RoundTrips spent() {
        const engine::RoundTrips now = counter.counted();
        const engine::RoundTrips cost = now - last_;
        last_ = now;
        return cost;
    }

    engine::RoundTripCounter counter{engine::fileIo()};

private:
    std::optional<engine::ScopedFileIo> counting_;
    engine::RoundTrips last_;
};

// A page move and its paint take the index lock once and read the record of
// the screen's edge it steps from and those of the new page, each once: the
// rows left behind are not passed again. The paint reads nothing more.
TEST_F(ReadingTest, APageMoveAndItsPaintReadEachRecordOnceUnderOneLock) {
    struct Case {
        const char* name;
        int pagesDownFirst;
        void (ui::TBrowseGrid::*move)();
        std::uint32_t firstRowAfter;
    };
    // Record 25 is deleted: the third page runs 21 to 31 without it.
    const Case cases[] = {
        {"page down from the top", 0, &ui::TBrowseGrid::PageDown, 11},
        {"page up from the third page", 2, &ui::TBrowseGrid::PageUp, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::TBrowseGrid& g = makeGrid(10);
        g.GoTop();
        for (int i = 0; i < c.pagesDownFirst; ++i) g.PageDown();
        g.viewport()->grab();
        spent();
        (g.*c.move)();
        const engine::RoundTrips move = spent();
        g.viewport()->grab();
        const engine::RoundTrips paint = spent();
        EXPECT_EQ(move.locks, 2);
        // The change stamp, the edge's record and the ten of the new page.
        EXPECT_EQ(move.reads, 1 + 1 + 10);
        EXPECT_EQ(paint.total(), 0);
        EXPECT_EQ(g.rowRecords().front(), c.firstRowAfter);
    }
}

// The rows a move shows are read afresh: another station's change of a
// record since the last paint shows at the move's paint.
TEST_F(ReadingTest, AMoveShowsWhatAnotherStationWroteSinceTheLastPaint) {
    ui::TBrowseGrid& g = makeGrid(10);
    g.GoTop();
    g.viewport()->grab();
    engine::Workspace other;
    ASSERT_TRUE(other.use(path()));
    engine::WorkArea& writer = *other.current();
    writer.goTo(3);
    ASSERT_TRUE(writer.rlock());
    writer.putText("GRI_Desc", "Mudado");
    writer.commit();
    writer.unlock();
    QStringList shown;
    g.columns()[1]->data = [&] {
        shown << QString::fromStdString(area().text("GRI_Desc"));
        return shown.back();
    };
    g.GoDown();
    g.viewport()->grab();
    EXPECT_TRUE(shown.contains(QStringLiteral("Mudado")));
}

}  // namespace
}  // namespace corvane::test
