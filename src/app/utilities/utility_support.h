// What the three maintenance screens share: this station's files, the
// question every one of them asks first, and how they word an outcome.
#pragma once

#include "data/backup/backup.h"

#include <QString>

namespace corvane::app {

// The data folder of the settings, the working folder and its config.ini.
data::backup::StationFiles stationFiles();

// Closes every table, then asks whether this is the server with every other
// station closed (default answer No); on No shows `refusal` titled "Aviso".
bool confirmedAsServer(const char* question, const char* title, const char* refusal);

// Shows the outcome of an operation that did not happen: another station in
// the way is a warning, anything else the information box of `failed`.
void showFailure(const char* failed, const data::backup::Outcome& outcome,
                 const QString& footnote = {});

// Runs the catalogue's creation in the working folder, as at start: the
// scratch table rebuilt empty and whatever else is missing made.
void rebuildWorkingFolder(const data::ProgressMessage& message);

// Title of the boxes whose caller names none.
inline const QString kInformationTitle = QStringLiteral("Information");
inline const QString kQuestionTitle = QStringLiteral("Select an option");

}  // namespace corvane::app
