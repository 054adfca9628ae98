// The grid of a register's list screen and pick dialog.
#pragma once

#include "registers/register_definition.h"

#include <QRect>

namespace corvane::ui {
class TBrowseGrid;
class TemplateDialog;
}  // namespace corvane::ui

namespace corvane::registers {

// A grid over the register's table with its columns, placed at a rectangle
// of dialog units.
ui::TBrowseGrid* addRegisterGrid(const RegisterDefinition& definition, ui::TemplateDialog& dialog,
                                 const QRect& units);

}  // namespace corvane::registers
