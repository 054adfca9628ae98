// The data version of the working folder, brought up to this program's.
#pragma once

#include "data/engine/workspace.h"

#include <QString>

namespace corvane::app {

// Creates VERSAO.DBF when missing; when it names one of the versions whose
// indexes had other tags, deletes those index files so that they are built
// anew; stores this version and says so when it changed.
void CHECA_VERSAO(engine::Workspace& ws, const QString& workingFolder, const QString& version);

}  // namespace corvane::app
