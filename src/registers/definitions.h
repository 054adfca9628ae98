// The registers declared on the shared maintenance screens, and their pick
// dialogs as other screens open them.
#pragma once

#include "registers/register_definition.h"

namespace corvane::registers {

const RegisterDefinition& itemGroups();
const RegisterDefinition& clientGroups();
const RegisterDefinition& items();

// Pick dialogs: "Selecionar" puts the chosen record's code into the target
// field. The caller tag names the calling screen ("DadosIte").
void BUSCA_GRI(const QString& callerTag, ui::VoTget& target);
void BUSCA_GRC(const QString& callerTag, ui::VoTget& target);
void BUSCA_ITE(const QString& callerTag, ui::VoTget& target);

}  // namespace corvane::registers
