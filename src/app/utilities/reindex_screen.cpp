// REEINDEXAR: every index file of this station's data folder rebuilt, and
// the scratch table of its working folder.
#include "app/utilities/utility_screens.h"
#include "app/utilities/utility_support.h"

namespace corvane::app {

void REEINDEXAR() {
    if (!confirmedAsServer("Essa máquina que está fazendo a Reeindexação é o Servidor, e todas "
                           "as outras máquinas estão fechadas ?",
                           "Confirme",
                           "A Reeindexação sempre deve ser feita no servidor, com todas as "
                           "outras máquinas fechadas, caso esse procedimento não seja feito a "
                           "Reeindexação não será feita corretamente"))
        return;
    CreationWaitBox wait;
    const auto announce = [&](const std::string& message) { wait.show(message); };
    const data::backup::Outcome outcome = data::backup::rebuildIndexes(stationFiles(), announce);
    if (outcome.ok()) rebuildWorkingFolder(announce);
    wait.close();
    if (!outcome.ok()) showFailure("A Reeindexação não pode ser realizada", outcome);
}

}  // namespace corvane::app
