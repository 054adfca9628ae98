// What the three maintenance screens share: this station's files, the
// question every one of them asks first, and how they word an outcome.
#pragma once

#include "data/backup/backup.h"
#include "ui/progress_window.h"
#include "ui/wait_box.h"

#include <QString>

#include <memory>

namespace corvane::app {

// The data folder of the settings, the working folder and its config.ini.
data::backup::StationFiles stationFiles();

// Closes every table, then asks whether this is the server with every other
// station closed (default answer No); on No shows `refusal` titled "Aviso".
bool confirmedAsServer(const char* question, const char* title, const char* refusal);

// Shows the outcome of an operation that did not happen: another station in
// the way (or another restore at work) is a warning, anything else the
// information box of `failed`.
void showFailure(const char* failed, const data::backup::Outcome& outcome,
                 const QString& footnote = {});

// Runs the catalogue's creation in the working folder, as at start: the
// scratch table rebuilt empty and whatever else is missing made.
void rebuildWorkingFolder(const data::ProgressMessage& message);

// The windows an operation shows while it works, each opened by the first
// step it reports: an operation refused at once (another station at work)
// shows none.
class ProgressOnDemand {
public:
    explicit ProgressOnDemand(QString title) : title_(std::move(title)) {}
    void step(int percent);

private:
    QString title_;
    std::unique_ptr<ui::ProgressWindow> window_;
};

// The wait box in which the catalogue's files are made ("Criando
// Arquivos... Aguarde !"), showing each message it is given.
class CreationWaitBox {
public:
    void show(const std::string& message);
    void close() { box_.reset(); }

private:
    std::unique_ptr<ui::WaitBox> box_;
};

// Title of the boxes whose caller names none.
inline const QString kInformationTitle = QStringLiteral("Informação");
inline const QString kQuestionTitle = QStringLiteral("Escolha uma Opção");

}  // namespace corvane::app
