// Names for the previews' temporary files.
#pragma once

#include <QString>
#include <QStringList>

namespace corvane::reports {

// The first of the environment variables that names an existing folder,
// else the system's temporary folder; with a trailing "/".
QString temporaryFolder(const QStringList& variables);

// A new file in the folder named by the hundredths of a second since
// midnight and the extension (".DBF"), upper case. The file is created
// empty, so the name is taken even before its owner writes it.
QString CTMPNAME(const QString& folder, const QString& extension);

}  // namespace corvane::reports
