// The toolkit's own texts (the file, print and colour dialogs, the context
// menus of the input fields) in Brazilian Portuguese, like everything else
// the user sees.
#pragma once

namespace corvane::app {

// Loads the toolkit's Brazilian Portuguese translations into the running
// application; false when they are not installed (the texts stay in
// English, nothing else changes).
bool installToolkitTranslations();

}  // namespace corvane::app
