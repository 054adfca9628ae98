// RESTAURA: a backup archive back into this station's data folder, with new
// index files.
#include "station/config/configuration.h"
#include "station/config/data_folder_setting.h"
#include "station/this_station.h"
#include "app/utilities/utility_screens.h"
#include "app/utilities/utility_support.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"

namespace corvane::app {

void RESTAURA() {
    if (!confirmedAsServer("Essa máquina que está fazendo a Restauração do Backup é o Servidor, "
                           "e todas as outras máquinas estão fechadas ?",
                           nullptr,
                           "A Restauração do backup sempre deve ser feito no servidor, com todas "
                           "as outras máquinas fechadas, caso esse procedimento não seja feito a "
                           "restauração do backup poderá não ser feita corretamente"))
        return;
    const QString archive =
        ui::chooseFile({ui::FileDialogKind::Open,
                        QStringLiteral("Escolha o Arquivo onde o Backup foi Gravado"),
                        station::workingFolder(), QStringLiteral("*.zip")});
    // Unlike a backup, a cancelled or blank choice ends the restore before anything is touched.
    if (archive.trimmed().isEmpty()) return;

    // Read from this station's config.ini before the restore starts; restoreBackup passes each
    // config text it restores to writeInto, so that text gets this station's data-folder setting
    // written into it.
    const station::DataFolderSetting dataFolder(station::configPath(station::workingFolder()).toStdString());
    ProgressOnDemand progress(QStringLiteral("Aguarde Restaurando o Backup...."));
    // The new index files are made as a reindex makes them, in its wait box.
    CreationWaitBox wait;
    const auto announce = [&](const std::string& message) { wait.show(message); };
    const data::backup::Outcome outcome = data::backup::restoreBackup(
        stationFiles(), archive.toStdString(), [&](int percent) { progress.step(percent); },
        announce, [&](const std::string& config) { return dataFolder.writeInto(config); });
    // The working folder is rebuilt only after a successful restore and reports through the same
    // wait box, which closes before any final message.
    if (outcome.ok()) rebuildWorkingFolder(announce);
    wait.close();
    // On failure, the note that nothing changed is added only when the outcome reports
    // filesUntouched; otherwise an empty string is passed.
    if (outcome.ok())
        ui::information(QString::fromUtf8(data::backup::kRestoreDone), kInformationTitle);
    else
        showFailure(data::backup::kRestoreFailed, outcome,
                    outcome.filesUntouched ? QString::fromUtf8(data::backup::kNothingChanged)
                                           : QString());
}

}  // namespace corvane::app
