// The printer configuration screen of the "Utilitários" menu: the printer
// kind, the text printer's port and where it goes, and the logo that may
// replace the company line of the graphic reports' header.
#pragma once

namespace corvane::reports {

// Shows the screen; "Gravar" writes the settings to config.ini and to the
// program's settings.
void TIPOI();

}  // namespace corvane::reports
