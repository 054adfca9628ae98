// Carrying out a data dialog's mode on the register's table: add, change or
// delete, with the clash rule for codes and the activity log.
#pragma once

#include "registers/record_form.h"

#include <string>

namespace corvane::registers {

struct SaveResult {
    enum class Next {
        Stay,   // the dialog stays open (added, or refused)
        Close,  // changed or deleted: the dialog closes
    };
    Next next = Next::Stay;
    bool written = false;
    // The field the dialog should focus next ("" for none): the description
    // when it was missing, the code after an addition.
    std::string focus;
};

// The table's order is the same afterwards. In mode "Incluir" the form is
// cleared and given the next free code after a successful addition.
SaveResult GRAVA(const RegisterDefinition& definition, Mode mode, RecordForm& form);

// The next free code into the form; false (after saying so) when the codes
// of this width are used up.
bool proposeNextCode(const RegisterDefinition& definition, RecordForm& form);

}  // namespace corvane::registers
