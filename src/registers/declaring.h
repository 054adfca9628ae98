// The pieces the registers' declarations are made of.
#pragma once

#include "registers/register_definition.h"

#include <string>
#include <vector>

namespace corvane::registers {

// The field's text as the screens show it.
QString fieldText(engine::WorkArea& area, const char* field);

// One input of the data dialog, laid out on the next row of its page.
FormField input(FormField::Kind kind, const char* label, const char* field, int width);

// The three modes every register has, titled "Inclusão de " + name …,
// logged "Inclusão de " + name + ":" …, with the permission codes of Novo,
// Alterar, Excluir (empty: none asked).
std::vector<ModeDescription> addChangeDelete(const QString& name, const QString& deletedLog,
                                             const char* const permissions[3],
                                             const std::string& changedFocus);

}  // namespace corvane::registers
