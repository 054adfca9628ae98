// The user register: who may log in, under which login and password, whether
// the user is active, and the user's row of permissions.
#pragma once

#include "registers/register_definition.h"

namespace corvane::registers {

const RegisterDefinition& users();

// The user pick dialog: "Selecionar" puts the chosen user's code into the
// target field. The caller tag names the calling screen ("Manut_PER").
void BUSCA_USU(const QString& callerTag, ui::VoTget& target);

}  // namespace corvane::registers
