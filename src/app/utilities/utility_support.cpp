/*
 * Glue shared by the maintenance screens. It builds the station's file set from the trimmed data
 * prefix and the working folder, and closes every open table before asking the server question. It
 * turns a failed outcome into a message box and reruns file creation in the working folder. Each
 * of the two small classes keeps its window in a unique_ptr that is made on first use. Nothing
 * shows until the first step or message, and the window goes when the object dies or close()
 * resets it.
 */
#include "app/utilities/utility_support.h"

#include "station/this_station.h"
#include "ui/message_box.h"

namespace corvane::app {

data::backup::StationFiles stationFiles() {
    return data::backup::stationFiles(station::settings().paths.dataPrefix.trimmed().toStdString(),
                                      station::workingFolder().toStdString());
}

bool confirmedAsServer(const char* question, const char* title, const char* refusal) {
    // Tables are closed before the question is asked, and they stay closed even when the answer
    // refuses.
    station::workspace().closeAll();
    const QString questionTitle = title ? QString::fromUtf8(title) : kQuestionTitle;
    // A true answer from askNo confirms. Any other answer falls through to the notice and returns
    // false.
    if (ui::askNo(QString::fromUtf8(question), questionTitle)) return true;
    ui::information(QString::fromUtf8(refusal), QStringLiteral("Aviso"));
    return false;
}

void showFailure(const char* failed, const data::backup::Outcome& outcome,
                 const QString& footnote) {
    QString reason = QString::fromStdString(outcome.reason());
    // The reason is capitalised and gets a final full stop, so "disk full" becomes "Disk full.".
    // An empty reason becomes just ".".
    if (!reason.isEmpty()) reason[0] = reason[0].toUpper();
    if (!reason.endsWith(QLatin1Char('.'))) reason += QLatin1Char('.');
    QString text = QString::fromUtf8(failed) + QStringLiteral("\n\n") + reason;
    if (!footnote.isEmpty()) text += QStringLiteral("\n\n") + footnote;
    if (outcome.status == data::backup::Outcome::InUse ||
        outcome.status == data::backup::Outcome::Busy)
        ui::warning(text, QStringLiteral("Aviso"));
    else
        ui::information(text, kInformationTitle);
}

void rebuildWorkingFolder(const data::ProgressMessage& message) {
    data::CRIA_ARQUIVOS(station::workspace(), station::workingFolder().toStdString(),
                        station::settings().version.toStdString(), message);
}

void ProgressOnDemand::step(int percent) {
    if (!window_) window_ = std::make_unique<ui::ProgressWindow>(title_);
    window_->setValue(percent);
}

void CreationWaitBox::show(const std::string& message) {
    if (!box_)
        box_ = std::make_unique<ui::WaitBox>(QStringLiteral("Criando Arquivos... Aguarde !"),
                                             QStringLiteral("Criando Arquivos"));
    box_->setMessage(QString::fromStdString(message));
}

}  // namespace corvane::app
