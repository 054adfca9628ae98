// The client pick dialog as the report screens open it.
#pragma once

namespace corvane::ui {
class VoTget;
}

namespace corvane::reports {

// Lets the user choose a client and puts its code into the field.
void pickClient(ui::VoTget& codeField);

}  // namespace corvane::reports
