// A small item-group table, built in a fresh folder, and a grid over it
// sized to a chosen number of rows, shown offscreen.
#pragma once

#include "data/engine/workspace.h"
#include "support/temp_dir.h"
#include "ui/grid/browse_grid.h"

#include <QFont>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvane::test {

// The program's field font, which grid cells use.
QFont fieldFont();

// Code of the nth record: "0001" …
std::string codeOf(int n);

class GridTest : public ::testing::Test {
protected:
    GridTest();
    // Ends the grid and checks that no window outlives the test.
    void TearDown() override;

    // GRI00 with records 1 … count, code n and description "Grupo n",
    // opened shared under GRI in order 1 (the code), at its first record.
    void makeTable(int count);
    // The same, written quickly by an exclusive opener.
    void makeLargeTable(int count);
    // A grid over GRI with the list screens' settings and two columns,
    // shown with room for exactly that many rows.
    ui::TBrowseGrid& makeGrid(int rows);
    void openShared();

    engine::WorkArea& area() { return *ws.area("GRI"); }
    std::string path() const { return dir.file("GRI00.DBF"); }
    // Key positions of the rows on screen.
    std::vector<std::int64_t> rowKeys();
    std::uint32_t current() { return area().recNo(); }
    // The record on the selected row.
    std::uint32_t selectedRecord();

    TempDir dir;
    engine::Workspace ws;
    std::unique_ptr<ui::TBrowseGrid> grid;
};

}  // namespace corvane::test
