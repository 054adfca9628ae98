// Moving through the table with the keys and the grid's operations: which
// records stand on the rows and where the selection is.
#include "grid_fixture.h"
#include "support/gui_wait.h"

#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <numeric>

namespace corvane::test {
namespace {

using ui::TBrowseGrid;

std::vector<std::uint32_t> range(std::uint32_t first, std::uint32_t last) {
    std::vector<std::uint32_t> records(last - first + 1);
    std::iota(records.begin(), records.end(), first);
    return records;
}

TEST_F(GridTest, EmptyViewShowsNoRowsAndIgnoresEveryMove) {
    makeTable(5);
    ASSERT_TRUE(area().ordScope(0, std::string("ZZZZ")));
    ASSERT_TRUE(area().ordScope(1, std::string("ZZZZ")));
    area().goTop();
    TBrowseGrid& g = makeGrid(10);
    EXPECT_EQ(g.KeyCount(), 0);
    QSignalSpy changes(&g, &TBrowseGrid::rowChanged);
    for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home,
                    Qt::Key_End}) {
        QTest::keyClick(&g, Qt::Key(key));
        EXPECT_TRUE(area().eof()) << "key " << key;
        EXPECT_TRUE(g.rowRecords().empty()) << "key " << key;
    }
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(g.verticalScrollBar()->isEnabled());
}

// A record reached by a seek is shown with the records around it filling
// the view: from the first record while it is on the first screenful, with
// the last record at the foot near the end, in the middle elsewhere.
TEST_F(GridTest, ARecordSoughtIsShownInAFullView) {
    makeTable(30);
    TBrowseGrid& g = makeGrid(10);
    const struct {
        const char* lastInView;  // the bottom scope: fewer records than rows
        std::uint32_t sought;
        int rowSel;
        std::uint32_t firstShown, lastShown;
    } cases[] = {
        {"0003", 3, 3, 1, 3},
        {nullptr, 7, 7, 1, 10},    // within the first screenful
        {nullptr, 10, 10, 1, 10},  // on its last row
        {nullptr, 11, 5, 7, 16},   // in the middle of the view
        {nullptr, 28, 8, 21, 30},  // the last records fill the foot
        {nullptr, 30, 10, 21, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sought);
        if (c.lastInView) {
            ASSERT_TRUE(area().ordScope(1, std::string(c.lastInView)));
        } else {
            ASSERT_TRUE(area().ordScope(1, std::nullopt));
        }
        // Selected on the first row, as a list after its refill.
        area().goTo(c.sought);
        g.Refresh(true);
        ASSERT_EQ(g.rowSel(), 1);
        g.ShowCurrent();
        EXPECT_EQ(current(), c.sought);
        EXPECT_EQ(g.rowSel(), c.rowSel);
        EXPECT_EQ(g.rowRecords(), range(c.firstShown, c.lastShown));
    }
}

TEST_F(GridTest, ThreeRecordsInTenRows) {
    makeTable(3);
    TBrowseGrid& g = makeGrid(10);
    EXPECT_EQ(g.rowRecords(), range(1, 3));

    QTest::keyClick(&g, Qt::Key_End);
    EXPECT_EQ(g.rowSel(), 3);
    EXPECT_EQ(current(), 3u);
    EXPECT_EQ(g.rowRecords(), range(1, 3));

    QTest::keyClick(&g, Qt::Key_Home);
    EXPECT_EQ(g.rowSel(), 1);
    QTest::keyClick(&g, Qt::Key_PageDown);
    EXPECT_EQ(g.rowSel(), 3);
    EXPECT_EQ(current(), 3u);
    EXPECT_EQ(g.rowRecords(), range(1, 3));  // the view did not move

    QTest::keyClick(&g, Qt::Key_PageUp);
    EXPECT_EQ(g.rowSel(), 1);
    EXPECT_EQ(current(), 1u);
    QTest::keyClick(&g, Qt::Key_Up);  // already on the first record
    EXPECT_EQ(g.rowSel(), 1);
    EXPECT_EQ(current(), 1u);
}

// From the first record of 30 in 10 rows, a sequence of keys, and where the
// selection and the top row stand after each.
TEST_F(GridTest, KeysMoveTheSelectionAndScrollAtTheEdges) {
    makeTable(30);
    TBrowseGrid& g = makeGrid(10);
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::uint32_t record;
        int row;
    };
    const Step steps[] = {
        {Qt::Key_Down, Qt::NoModifier, 2, 2},
        {Qt::Key_PageDown, Qt::NoModifier, 12, 2},   // a page on, same row
        {Qt::Key_PageDown, Qt::NoModifier, 22, 2},
        {Qt::Key_PageDown, Qt::NoModifier, 30, 10},  // the rest fit below: the view stays
        {Qt::Key_Down, Qt::NoModifier, 30, 10},      // last record
        {Qt::Key_Up, Qt::NoModifier, 29, 9},
        {Qt::Key_PageUp, Qt::NoModifier, 19, 9},
        {Qt::Key_PageUp, Qt::NoModifier, 9, 9},
        {Qt::Key_PageUp, Qt::NoModifier, 1, 1},  // fewer than a page above: top row
        {Qt::Key_End, Qt::NoModifier, 30, 10},
        {Qt::Key_Home, Qt::NoModifier, 1, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 30, 10},
        {Qt::Key_PageUp, Qt::ControlModifier, 1, 1},
    };
    for (const Step& step : steps) {
        QTest::keyClick(&g, step.key, step.modifiers);
        const std::uint32_t top = step.record - std::uint32_t(step.row) + 1;
        EXPECT_EQ(current(), step.record) << "after key " << step.key;
        EXPECT_EQ(g.rowSel(), step.row) << "after key " << step.key;
        EXPECT_EQ(g.rowRecords(), range(top, std::min(top + 9, 30u))) << "after key " << step.key;
    }
}

// A page goes on from the edge of the screen the user saw: when another
// station deleted the edge's record meanwhile, no record slips by unseen.
TEST_F(GridTest, APageGoesOnFromTheScreensEdgeWhenAnotherStationDeletedIt) {
    struct Case {
        const char* name;
        int pagesDownFirst;
        int rowsDownFirst;
        std::uint32_t deleted;
        Qt::Key key;
        std::uint32_t record;
        std::vector<std::uint32_t> rows;
    };
    const Case cases[] = {
        {"page down, the last row deleted", 0, 0, 10, Qt::Key_PageDown, 11, range(11, 20)},
        {"page up, the first row deleted", 2, 2, 21, Qt::Key_PageUp, 13, range(11, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTable(30);
        TBrowseGrid& g = makeGrid(10);
        for (int i = 0; i < c.pagesDownFirst; ++i) g.PageDown();
        for (int i = 0; i < c.rowsDownFirst; ++i) g.GoDown();
        g.viewport()->grab();
        {
            engine::Workspace other;
            ASSERT_TRUE(other.use(path()));
            engine::WorkArea& b = *other.current();
            b.goTo(c.deleted);
            ASSERT_TRUE(b.rlock());
            b.deleteRecord();
            b.unlock();
        }
        QTest::keyClick(&g, c.key);
        EXPECT_EQ(current(), c.record);
        EXPECT_EQ(g.rowRecords(), c.rows);
        grid.reset();
        ws.closeAll();
        std::filesystem::remove(path());
        std::filesystem::remove(dir.file("GRI00.CDX"));
    }
}

TEST_F(GridTest, DownOnTheLastRowScrollsOneRowAndUpOnTheFirstScrollsBack) {
    makeTable(30);
    TBrowseGrid& g = makeGrid(10);
    for (int i = 0; i < 10; ++i) g.GoDown();
    EXPECT_EQ(current(), 11u);
    EXPECT_EQ(g.rowSel(), 10);
    EXPECT_EQ(g.rowRecords(), range(2, 11));
    for (int i = 0; i < 9; ++i) g.GoUp();
    EXPECT_EQ(g.rowSel(), 1);
    EXPECT_EQ(g.rowRecords(), range(2, 11));
    g.GoUp();
    EXPECT_EQ(g.rowSel(), 1);
    EXPECT_EQ(g.rowRecords(), range(1, 10));
}

TEST_F(GridTest, RowChangedOnlyWhenTheRecordChanges) {
    makeTable(3);
    TBrowseGrid& g = makeGrid(10);
    QSignalSpy changes(&g, &TBrowseGrid::rowChanged);
    g.GoUp();
    g.GoTop();
    EXPECT_EQ(changes.count(), 0);
    g.GoDown();
    g.GoBottom();
    g.GoBottom();
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(GridTest, RefreshKeepsTheRowOrGoesToRowOneOnReset) {
    makeTable(30);
    TBrowseGrid& g = makeGrid(10);
    for (int i = 0; i < 5; ++i) g.GoDown();
    g.Refresh();
    EXPECT_EQ(g.rowSel(), 6);
    EXPECT_EQ(g.rowRecords(), range(1, 10));
    g.Refresh(true);
    EXPECT_EQ(g.rowSel(), 1);
    EXPECT_EQ(current(), 6u);
    EXPECT_EQ(g.rowRecords(), range(6, 15));
}

// The selection is always drawn on the current record's own row, even when
// records above it went away since the last paint.
TEST_F(GridTest, SelectionFollowsTheRecordWhenRowsAboveItDisappear) {
    makeTable(30);
    TBrowseGrid& g = makeGrid(10);
    for (int i = 0; i < 5; ++i) g.GoDown();
    ASSERT_EQ(current(), 6u);
    for (std::uint32_t r : {1u, 2u, 3u, 4u}) {
        area().goTo(r);
        ASSERT_TRUE(area().rlock());
        area().deleteRecord();
        area().unlock();
    }
    area().goTo(6);
    g.Refresh();
    EXPECT_EQ(g.rowSel(), 2);
    EXPECT_EQ(selectedRecord(), 6u);
    EXPECT_EQ(g.rowRecords(), (std::vector<std::uint32_t>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST_F(GridTest, ShowsAnotherStationsAppendAfterRefresh) {
    makeTable(3);
    TBrowseGrid& g = makeGrid(10);
    EXPECT_EQ(g.KeyCount(), 3);
    {
        engine::Workspace other;
        other.settings().deletedHidden = true;
        ASSERT_TRUE(other.use(path()));
        engine::WorkArea& b = *other.current();
        ASSERT_TRUE(b.append());
        b.putText("GRI_Codigo", codeOf(4));
        b.putText("GRI_Desc", "Grupo 4");
        b.commit();
        b.unlock();
    }
    g.Refresh();
    EXPECT_EQ(g.keyCountSeen(), 4);
    EXPECT_EQ(g.rowRecords(), range(1, 4));
    g.GoBottom();
    EXPECT_EQ(current(), 4u);
    EXPECT_EQ(g.rowSel(), 4);
}

// After a seek runs past the last key the table stands on the end of file;
// the grid puts the selection on the last record rather than on nothing.
TEST_F(GridTest, TableAtEndOfFileIsShownFromTheLastRecord) {
    makeTable(30);
    TBrowseGrid& g = makeGrid(10);
    area().seek(std::string("9999"), true);
    ASSERT_TRUE(area().eof());
    g.Refresh();
    EXPECT_EQ(g.rowRecords(), range(21, 30));
    EXPECT_EQ(current(), 30u);
    EXPECT_EQ(g.rowSel(), 10);
}

TEST_F(GridTest, TableClosedUnderTheGridShowsAnEmptyView) {
    makeTable(3);
    TBrowseGrid& g = makeGrid(10);
    ws.closeAll();
    g.Refresh();
    EXPECT_EQ(g.keyCountSeen(), 0);
    EXPECT_TRUE(g.rowRecords().empty());
    g.GoDown();
    g.GoBottom();
    QCoreApplication::processEvents();  // and it paints
}

TEST_F(GridTest, InsideADialogTabEscapeAndEnter) {
    makeTable(3);
    QDialog dialog;
    auto* g = new TBrowseGrid(ws, &dialog);
    auto* button = new QPushButton(QStringLiteral("Gravar"), &dialog);
    button->setDefault(true);
    g->setAlias("GRI");
    g->AddCol()->data = [this] { return QString::fromStdString(area().text("GRI_Desc")); };
    QSignalSpy pressed(button, &QPushButton::clicked);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(corvane::test::waitActive(&dialog));
    g->setFocus();
    ASSERT_TRUE(g->hasFocus());
    QTest::keyClick(g, Qt::Key_Return);
    QTest::keyClick(g, Qt::Key_A);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(current(), 1u);  // typing does not search
    QTest::keyClick(g, Qt::Key_Tab);
    EXPECT_TRUE(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Backtab);
    EXPECT_TRUE(g->hasFocus());
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1);
}

}  // namespace
}  // namespace corvane::test
