// The registers declared on the shared maintenance screens, and their pick
// dialogs as other screens open them.
#pragma once

#include "registers/register_definition.h"

namespace corvane::registers {

const RegisterDefinition& itemGroups();
const RegisterDefinition& clientGroups();
const RegisterDefinition& items();
const RegisterDefinition& clients();
// The company's own data: one record, without list or pick dialog.
const RegisterDefinition& company();

// Pick dialogs: "Selecionar" puts the chosen record's code into the target
// field. The caller tag names the calling screen ("DadosIte").
void BUSCA_GRI(const QString& callerTag, ui::VoTget& target);
void BUSCA_GRC(const QString& callerTag, ui::VoTget& target);
void BUSCA_ITE(const QString& callerTag, ui::VoTget& target);
void BUSCA_CLI(const QString& callerTag, ui::VoTget& target);

// A client code field of another screen (a quote, a report's client):
// leaving it looks the client up and shows its name, and its trade name
// when given that field (PEGA_NOMECLI, PEGA_NOMEFANTACLI); F5 opens the
// client pick dialog. The code is the field's own buffer.
void bindClientCode(const QString& callerTag, QString& code, ui::VoTget& codeField,
                    ui::VoTget& nameField, ui::VoTget* tradeNameField = nullptr);
// The pick dialog over a client code field, which then has the focus so
// that leaving it looks the chosen client up (a small search button's job).
void pickClient(const QString& callerTag, ui::VoTget& codeField);

// The company dialog; every open table is closed when it ends.
void DADOS_EMP();

}  // namespace corvane::registers
