// The maintenance operations of the "Utilitários" menu: backup, restore and
// reindexing of this station's data.
#pragma once

namespace corvane::app {

void BACKUP();
void RESTAURA();
void REEINDEXAR();

}  // namespace corvane::app
