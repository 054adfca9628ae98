// The accents that the text printers of the sites are known to garble,
// replaced by their bare letters before a line goes to a text printer.
#pragma once

#include <QString>

namespace corvane::reports {

// "ç", "á", "é", "í", "ó", "ú", "ã", "õ", "à", "ê", "ô" and their capitals
// (no "À") become their bare letters; every other character ("â", "ü" …)
// passes unchanged.
QString CONVERTEOEM(const QString& text);

}  // namespace corvane::reports
