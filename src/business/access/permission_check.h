// Whether the logged-in user may use a menu entry or an action. The screens
// say so when not (ui/permission_question.h).
#pragma once

#include <QString>

namespace corvane::station {
struct Station;
}

namespace corvane::access {

// True when allowed: always while the login or permission switch is off;
// otherwise when the user's record of the code (or, failing it, of the first
// longer code that begins with it) grants it.
bool permitted(station::Station& station, const QString& code);

}  // namespace corvane::access
