// The data folder of this station: the folder of the shared tables, kept as
// PATH in config.ini, edited and tested from the "Utilitários" menu.
#pragma once

#include <QString>

namespace corvane::app {

// CAMINHO_DADOS: the screen. It opens and closes no table.
void CAMINHO_DADOS();

// Tells the user whether the client-group table is in the folder. An empty
// prefix is the working folder; a folder is found with or without its final
// separator, as the tables are opened.
void TESTA_PATH(const QString& prefix);

}  // namespace corvane::app
