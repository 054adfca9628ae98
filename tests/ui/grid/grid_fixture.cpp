/*
 * Builds the GRI00 table and the grid that the grid tests share. makeTable and makeLargeTable each
 * create GRI00.DBF with a code and a description field, fill it, index it on the code as GRI001,
 * and leave it open shared under alias GRI in order 1 at its first record. makeGrid then builds a
 * TBrowseGrid over that alias, whose columns read the area when they are drawn, so a table must be
 * made first. rowKeys and selectedRecord read back what the grid shows, and TearDown destroys the
 * grid and checks that no window survives the test.
 */
#include "grid_fixture.h"

#include "ui/grid/list_style.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

namespace corvane::test {

QFont fieldFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13);
    return font;
}

std::string codeOf(int n) {
    char code[16];
    // Padding to four digits makes the index's character order match numeric order: 7 becomes
    // "0007" and sorts before "0010".
    std::snprintf(code, sizeof code, "%04d", n);
    return code;
}

GridTest::GridTest() {
    // Deleted records are hidden in this workspace, which the tests that delete records count on
    // when they check the rows.
    ws.settings().deletedHidden = true;
}

void GridTest::TearDown() {
    grid.reset();
    // Widgets freed with deleteLater only go away when DeferredDelete events are delivered, so
    // without this the check below could still see a window that is already being destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

void GridTest::makeTable(int count) {
    ASSERT_TRUE(engine::createTable(path(), {{"GRI_Codigo", 'C', 4, 0}, {"GRI_Desc", 'C', 50, 0}}));
    openShared();
    for (int n = 1; n <= count; ++n) {
        ASSERT_TRUE(area().append());
        area().putText("GRI_Codigo", codeOf(n));
        area().putText("GRI_Desc", "Grupo " + std::to_string(n));
        area().commit();
        area().unlock();
    }
    // The index is built only after all the records are written, and the area is then put back at
    // the top in the code's order.
    ASSERT_TRUE(area().ordCreate("GRI001", "GRI_Codigo"));
    area().goTop();
}

void GridTest::makeLargeTable(int count) {
    ASSERT_TRUE(engine::createTable(path(), {{"GRI_Codigo", 'C', 6, 0}, {"GRI_Desc", 'C', 50, 0}}));
    {
        // A separate workspace opens the file exclusively and writes only the codes, padded to six
        // digits so that they sort numerically; it closes when the block ends, before the shared
        // open.
        engine::Workspace writer;
        engine::OpenOptions exclusive;
        exclusive.shared = false;
        ASSERT_TRUE(writer.use(path(), exclusive));
        engine::WorkArea& a = *writer.current();
        char code[16];
        for (int n = 1; n <= count; ++n) {
            a.append();
            std::snprintf(code, sizeof code, "%06d", n);
            a.put("GRI_Codigo", std::string(code));
        }
        ASSERT_TRUE(a.ordCreate("GRI001", "GRI_Codigo"));
        a.close();
    }
    openShared();
    area().setOrder(1);
    area().goTop();
}

void GridTest::openShared() {
    // An existing GRI area is closed first, so the alias is free when openShared runs again over a
    // newly created file.
    if (ws.find("GRI")) ws.closeArea();
    engine::OpenOptions options;
    options.alias = "GRI";
    ASSERT_TRUE(ws.use(path(), options));
    area().setOrder(1);
}

ui::TBrowseGrid& GridTest::makeGrid(int rows) {
    grid = std::make_unique<ui::TBrowseGrid>(ws);
    grid->setAlias("GRI");
    ui::applyListStyle(*grid);
    ui::TBrowseColumn* code = grid->AddCol();
    code->header = QStringLiteral("Código");
    code->data = [this] { return QString::fromStdString(area().text("GRI_Codigo")); };
    code->dataFont = fieldFont();
    ui::TBrowseColumn* description = grid->AddCol();
    description->header = QStringLiteral("Descrição");
    description->data = [this] { return QString::fromStdString(area().text("GRI_Desc")); };
    description->dataFont = fieldFont();

    // The grid is shown at a provisional size so that the gap between its outer height and its
    // viewport (frame and scroll bar) can be measured, then resized so the viewport holds the
    // header plus exactly `rows` rows. For example, with a header of 20, rows of 18 and 10 rows
    // wanted, the viewport must be 200; a 100-high grid with a 96-high viewport becomes 204.
    grid->resize(400, 100);
    grid->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    const int wanted = grid->headerHeight() + rows * grid->rowHeight();
    grid->resize(400, grid->height() + wanted - grid->viewport()->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->RowCount(), rows);
    return *grid;
}

std::vector<std::int64_t> GridTest::rowKeys() {
    std::vector<std::int64_t> keys;
    // Each shown record is visited to read its key position, and the area is then returned to the
    // record it started on, so the caller's current record does not change.
    const std::uint32_t back = current();
    for (std::uint32_t record : grid->rowRecords()) {
        area().goTo(record);
        keys.push_back(area().ordKeyNo());
    }
    area().goTo(back);
    return keys;
}

std::uint32_t GridTest::selectedRecord() {
    // rowSel counts from 1, hence the minus one; at() throws if the selected row has no record.
    return grid->rowRecords().at(std::size_t(grid->rowSel() - 1));
}

}  // namespace corvane::test
