// Whether the logged-in user may use a menu entry or an action.
#pragma once

#include <QString>

namespace corvane::access {

// True when allowed: always while the login or permission switch is off;
// otherwise when the user's record of the code (or, failing it, of the first
// longer code that begins with it) grants it. A refusal says so when asked.
bool PER_USU(const QString& code, bool showMessage);

}  // namespace corvane::access
