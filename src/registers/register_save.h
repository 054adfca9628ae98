// Carrying out a data dialog's mode on the register's table (GRAVA_): add,
// change or delete through the record operations, with the clash rule for
// codes, the register's messages and its steps after an add or a delete.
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
    // The field the dialog should focus next ("" for none): the required
    // field when it was blank, the code after an addition.
    std::string focus;
};

// The table's order is the same afterwards. After a successful addition the
// form is back at its start values with the next free code.
SaveResult GRAVA(const RegisterDefinition& definition, Mode mode, RecordForm& form);

// The next free code into the form; false (after saying so, the code left
// as it was) when every code of the width is taken.
bool proposeNextCode(const RegisterDefinition& definition, RecordForm& form);

// Shows the register's message, with the text followed by the suffix.
void say(const Message& message, const QString& suffix = {});

}  // namespace corvane::registers
