/*
 * Picks the path that a text or PDF report is written to. The save dialog starts in the type's
 * folder under the working folder, and an empty answer falls back to texto/relatorio. The name
 * then goes through the naming rules. An existing file prompts a question, and depending on the
 * answer the default file is used instead.
 */
#include "reports/report_file_choice.h"

#include "ui/file_dialogs.h"
#include "ui/message_box.h"

#include <QDir>
#include <QFileInfo>

namespace corvane::reports {
namespace {

const QString kNoticeTitle = QStringLiteral("Infomação");

QString extension(ReportFileType type) {
    return type == ReportFileType::Text ? QStringLiteral(".txt") : QStringLiteral(".pdf");
}

// The default file, without its extension; its folder is made here, since
// a PDF's default lies in "texto" although only "pdf" was made for it.
QString defaultBase(const QString& workingFolder) {
    QDir(workingFolder).mkpath(QStringLiteral("texto"));
    return QDir(workingFolder).absoluteFilePath(QStringLiteral("texto/relatorio"));
}

}  // namespace

QString normalisedReportName(const QString& chosen, ReportFileType type) {
    const QString ext = extension(type);
    // lastIndexOf gives -1 when there is no slash, so slash + 1 is 0: the folder is empty and the
    // whole string is the name. For "/Dados/Rel.TXT" slash is 6, the folder is "/Dados/" and the
    // name is "rel.txt".
    const qsizetype slash = chosen.lastIndexOf(u'/');
    const QString folder = chosen.left(slash + 1);
    QString name = chosen.mid(slash + 1).toLower();
    // Removal comes after lower-casing, so ".TXT" is caught too, and every occurrence goes:
    // "a.txt.b" becomes "a.b" before the extension is appended.
    name.remove(ext);
    return folder + name + ext;
}

QString chooseReportFile(ReportFileType type, const QString& workingFolder) {
    const QString folder = type == ReportFileType::Text ? QStringLiteral("texto") : QStringLiteral("pdf");
    QDir(workingFolder).mkpath(folder);
    const QString ext = extension(type);
    QString name = ui::chooseFile(
        {ui::FileDialogKind::Save,
         QStringLiteral("Escolha o local e nome do Relatório que será gravado"),
         QDir(workingFolder).absoluteFilePath(folder), QLatin1Char('*') + ext, false});
    if (name.isEmpty()) {
        name = defaultBase(workingFolder);
        ui::information(QStringLiteral("Nenhum Nome de Relatório foi escolhido, será usado o nome "
                                       "default para o relatório gravado, o nome do arquivo que "
                                       "será usado é:") +
                            name + ext,
                        kNoticeTitle);
    }
    // The default base has no extension, and a dialog answer may have an upper-case or missing
    // one; normalising gives both the single lower-case extension. absoluteFilePath keeps an
    // absolute path and puts a relative one under the working folder.
    name = normalisedReportName(QDir(workingFolder).absoluteFilePath(name), type);
    if (QFileInfo::exists(name) &&
        !ui::askNo(QStringLiteral("Já existe um arquivo com esse nome deseja substituir ?"),
                   QStringLiteral("Escolha uma Opção"))) {
        // The default name is used as it is, without being normalised or checked for existence
        // again.
        name = defaultBase(workingFolder) + ext;
        ui::information(QStringLiteral("Será usado o nome default para o relatório gravado, o "
                                       "nome do arquivo que será usado é:") +
                            name,
                        kNoticeTitle);
    }
    return name;
}

}  // namespace corvane::reports
