// The grid of a register's list screen and pick dialog.
#pragma once

#include "registers/register_definition.h"

#include <string>
#include <utility>
#include <vector>

namespace corvane::ui {
class TBrowseGrid;
class TemplateDialog;
}  // namespace corvane::ui

namespace corvane::registers {

// A grid over the table of the alias, in the list screens' style, with these
// columns (cells in the field font), not yet placed.
ui::TBrowseGrid* makeListGrid(const std::string& alias, const std::vector<GridColumn>& columns);

// A grid over the register's table with these columns, not yet placed (so
// that the controls above it come first for the keyboard). The table goes to
// the order of the register's start choice, at its first record.
ui::TBrowseGrid* makeRegisterGrid(const RegisterDefinition& definition,
                                  const std::vector<GridColumn>& columns);

// Columns that show fields as stored, blank-padded to their width, so that
// each column is as wide as its field whatever the rows on screen hold.
std::vector<GridColumn> storedColumns(
    const std::string& alias,
    const std::vector<std::pair<const char*, const char*>>& headersAndFields);

// Puts the grid across the dialog (this size, in dialog units) from top
// down to the button row.
void placeRegisterGrid(ui::TBrowseGrid& grid, ui::TemplateDialog& dialog, const QSize& dialogSize,
                       int top);

}  // namespace corvane::registers
