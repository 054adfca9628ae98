// RESTAURA: a backup archive back into this station's data folder, with new
// index files.
#include "app/station.h"
#include "app/utilities/utility_screens.h"
#include "app/utilities/utility_support.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "ui/progress_window.h"
#include "ui/wait_box.h"

#include <memory>

namespace corvane::app {

void RESTAURA() {
    if (!confirmedAsServer("Essa máquina que está fazendo a Restauração do Backup é o Servidor, "
                           "e todas as outras máquinas estão fechadas ?",
                           nullptr,
                           "A Restauração do backup sempre deve ser feito no servidor, com todas "
                           "as outras máquinas fechadas, caso esse procedimento não seja feito a "
                           "restauração do backup poderá não ser feita corretamente"))
        return;
    const QString archive = ui::chooseFile({ui::FileDialogKind::Open,
                                            QStringLiteral("Escolha o Arquivo onde o Backup foi Gravado"),
                                            workingFolder(), QStringLiteral("*.zip")});
    if (archive.trimmed().isEmpty()) return;

    ui::ProgressWindow window(QStringLiteral("Aguarde Restaurando o Backup...."));
    // The index files are built as a reindex builds them, in its wait box.
    std::unique_ptr<ui::WaitBox> wait;
    const auto announce = [&](const std::string& message) {
        if (!wait)
            wait = std::make_unique<ui::WaitBox>(QStringLiteral("Criando Arquivos... Aguarde !"),
                                                 QStringLiteral("Criando Arquivos"));
        wait->setMessage(QString::fromStdString(message));
    };
    const data::backup::Outcome outcome = data::backup::restoreBackup(
        stationFiles(), archive.toStdString(), [&](int percent) { window.setValue(percent); },
        announce);
    if (outcome.ok()) rebuildWorkingFolder(announce);
    wait.reset();
    if (outcome.ok())
        ui::information(QString::fromUtf8(data::backup::kRestoreDone), kInformationTitle);
    else
        showFailure(data::backup::kRestoreFailed, outcome,
                    QString::fromUtf8(data::backup::kNothingChanged));
}

}  // namespace corvane::app
