// BACKUP: the tables and this station's config.ini into one ZIP archive.
#include "station/this_station.h"
#include "app/utilities/utility_screens.h"
#include "app/utilities/utility_support.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"

#include <QDate>

namespace corvane::app {

// Returns at once, doing nothing, unless confirmedAsServer reports that the user confirmed this
// machine is the server with every other machine closed.
void BACKUP() {
    if (!confirmedAsServer("Essa máquina que está fazendo o Backup é o Servidor, e todas as "
                           "outras máquinas estão fechadas ?",
                           nullptr,
                           "O backup sempre deve ser feito no servidor, com todas as outras "
                           "máquinas fechadas, caso esse procedimento não seja feito o backup "
                           "poderá não ser feito corretamente"))
        return;
    QString archive = ui::chooseFile({ui::FileDialogKind::Save,
                                      QStringLiteral("Escolha um local para Gravar o Backup"),
                                      station::workingFolder(), QStringLiteral("*.zip")});
    // A cancelled dialog or a blank name still makes a backup: it goes to the working folder,
    // named by today's date as yyyyMMdd, and withZipEnding gives it its archive ending.
    if (archive.trimmed().isEmpty())
        archive = station::workingFolder() + QLatin1Char('/') +
                  QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    ProgressOnDemand progress(QStringLiteral("Aguarde Fazendo Backup...."));
    // makeBackup reports each percentage through the callback, and ProgressOnDemand turns it into
    // progress steps.
    const data::backup::Outcome outcome =
        data::backup::makeBackup(stationFiles(), data::backup::withZipEnding(archive.toStdString()),
                                 [&](int percent) { progress.step(percent); });
    // Either way the screen ends with one message; the failure message also carries the outcome.
    if (outcome.ok())
        ui::information(QString::fromUtf8(data::backup::kBackupDone), kInformationTitle);
    else
        showFailure(data::backup::kBackupFailed, outcome);
}

}  // namespace corvane::app
