// The client register's screens as the quote screens open them.
#pragma once

#include <QString>

namespace corvane::ui {
class VoTget;
}

namespace corvane::quotes {

// The client pick dialog: "Selecionar" puts the chosen client's code into
// the field. The caller tag names the calling screen.
void pickClient(const QString& callerTag, ui::VoTget& target);

// The new-client screen, with no client list behind it.
void newClient();

}  // namespace corvane::quotes
