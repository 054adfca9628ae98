// Whether the logged-in user may use a menu entry or an action, asked as
// every screen asks it: the refusal is said when asked to.
#pragma once

#include <QString>

namespace corvane::station {
class Station;
}

namespace corvane::ui {

// True when allowed: always while the login or permission switch is off;
// otherwise when the user's record of the code (or, failing it, of the first
// longer code that begins with it) grants it. A refusal says so when asked.
bool PER_USU(station::Station& station, const QString& code, bool showMessage);

}  // namespace corvane::ui
