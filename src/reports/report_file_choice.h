// Where a report sent to "Arquivo Texto" or "PDF" is written: the user's
// choice in the save dialog, or the default file relatorio.txt (.pdf) in the
// folder "texto" of the working folder.
#pragma once

#include <QString>

namespace corvane::reports {

enum class ReportFileType { Text, Pdf };

// Asks for the file (starting in the folder "texto" or "pdf" of the working
// folder, made when missing), applies the naming rules, and asks before
// replacing an existing file; answers the full path to write.
QString chooseReportFile(ReportFileType type, const QString& workingFolder);

// The naming rules: the file's own name is lower-cased, every extension of
// its type inside it dropped and the extension appended once; the folders
// of the path stay as they are ("/Dados/Rel.TXT" gives "/Dados/rel.txt",
// "a.txt.b" gives "a.b.txt").
QString normalisedReportName(const QString& chosen, ReportFileType type);

}  // namespace corvane::reports
