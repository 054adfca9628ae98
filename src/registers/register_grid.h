// The grid of a register's list screen and pick dialog.
#pragma once

#include "registers/register_definition.h"

#include <QRect>

namespace corvane::ui {
class TBrowseGrid;
class TemplateDialog;
}  // namespace corvane::ui

namespace corvane::registers {

// The grid of a list screen or pick dialog of this size (dialog units),
// below the order and search boxes: the register's columns, over its table
// put on order 2 (description) at its first record.
ui::TBrowseGrid* addRegisterGrid(const RegisterDefinition& definition, ui::TemplateDialog& dialog,
                                 const QSize& dialogSize);

}  // namespace corvane::registers
