// The client pick dialog as other screens open it, and the client code
// fields of those screens: F5 picks, leaving looks the client up.
#include "registers/definitions.h"

#include "registers/field_checks.h"
#include "registers/pick_dialog.h"
#include "ui/fields/deferred_focus.h"
#include "ui/fields/field_keys.h"
#include "ui/fields/vo_tget.h"

namespace corvane::registers {

void BUSCA_CLI(const QString& callerTag, ui::VoTget& target) {
    pickRecord(clients(), callerTag, target);
}

void bindClientCode(const QString& callerTag, QString& code, ui::VoTget& codeField,
                    ui::VoTget& nameField, ui::VoTget* tradeNameField) {
    codeField.setCheck([&code, &codeField, &nameField, tradeNameField] {
        return tradeNameField ? PEGA_NOMEFANTACLI(code, codeField, nameField, *tradeNameField)
                              : PEGA_NOMECLI(code, codeField, nameField);
    });
    ui::onKey(&codeField, Qt::Key_F5,
              [callerTag, &codeField] { pickClient(callerTag, codeField); });
}

void pickClient(const QString& callerTag, ui::VoTget& codeField) {
    BUSCA_CLI(callerTag, codeField);
    // Back in the field, leaving it looks the chosen client up.
    ui::XSETFOCUS(&codeField);
}

}  // namespace corvane::registers
