// Making the catalogue's files exist, and opening a set of tables by alias.
#pragma once

#include "data/catalogue.h"
#include "data/engine/workspace.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane::data {

// Shows a progress message (the wait box's line) and lets the screen repaint.
using ProgressMessage = std::function<void(const std::string& message)>;

// Rebuilds the working folder's scratch table empty, then creates every
// missing table and index file of the catalogue in the working folder, in
// catalogue order, announcing each ("Criando Arquivo CLI00.DBF") except the
// scratch table's. New one-record tables get their record: VERSAO the
// program version, EMP00 the placeholder company, C000 the three switches
// off; but when the folder's USU00 holds users, login and log on, and
// permissions on too when PER00 holds some. A table whose index file is
// missing gets only its tags rebuilt. Failures go to the engine's error
// handler.
void CRIA_ARQUIVOS(engine::Workspace& ws, const std::string& workingFolder,
                   const std::string& programVersion, const ProgressMessage& message);

// The shared tables of the catalogue (all but the per-station ones) that the
// folder lacks, by file name in catalogue order, when it holds at least one
// of them: a folder in use that lost files. Empty for a folder with none of
// them (a new one) or all of them.
std::vector<std::string> missingTables(const std::string& folder);

// Opens the table file exclusively in the current area, announces its index
// file and creates every tag of the catalogue in order (in an index file
// beside the table, created when missing), then closes it. False when the
// table could not be opened or a tag not made (the error went to the
// engine's handler).
bool createIndexFile(engine::Workspace& ws, const TableDefinition& table,
                     const std::string& dbfPath, const ProgressMessage& message);

// Opens the catalogue's table exclusively (accepting a table that lost its
// end), announces its index file, deletes it and creates every tag of the
// catalogue in order in a new one, then closes the table. An index file too
// damaged to read is never opened. False when the table could not be opened
// or a tag not made (the error went to the engine's handler).
bool rebuildIndexFile(const std::string& dbf, const TableDefinition& table,
                      const ProgressMessage& message);

// The tables of the folder a reindex rebuilds, in name order (paths as
// folder + "/" + name): every table that has an index file, and every table
// of the catalogue with tags whose index file is missing.
std::vector<std::string> tablesToReindex(const std::string& folder);

// Rebuilds the index file of each of tablesToReindex, as a fresh build
// would, announcing each table ("CLI00.DBF"). A table of the catalogue gets
// its tags from the catalogue; any other table gets each tag from its stored
// expression. `opening` hears of each table just before it is opened
// exclusively (so a caller holding it can let it go). Failures go to the
// engine's error handler; answers whether every table was done.
bool reindexFolder(const std::string& folder, const ProgressMessage& message,
                   const std::function<void(const std::string& dbf)>& opening = {});

// Creates every tag of the catalogue's table in the open table, in order.
bool createTags(engine::WorkArea& area, const TableDefinition& table);

// Empties a table this station holds exclusively (the scratch table): closes
// it, makes its file anew without its index file and opens it again
// exclusively under its alias. Rows added then cost no index work; createTags
// builds the index in one pass afterwards. Nullptr when it cannot (the error
// went to the engine's handler).
engine::WorkArea* reopenEmpty(engine::Workspace& ws, const TableDefinition& table);

// Opens the tables of these alias codes (exact matches; unknown codes
// ignored) in the fixed catalogue order, each in a new work area under its
// code, with its index file: shared from the data folder prefix (empty: the
// working folder), except the scratch table TOR, opened exclusively from the
// working folder. The last one opened is current.
void OPEN_FILES(engine::Workspace& ws, const std::vector<std::string>& codes,
                const std::string& dataPrefix, const std::string& workingFolder);

// The data folder prefix that table names are put behind: blanks around it
// dropped, and the folder separator added when it lacks one, so that a folder
// typed as "/srv/dados" and as "/srv/dados/" name the same tables. Empty
// stays empty (the working folder).
std::string tablePrefix(const std::string& dataPrefix);

// The access switches of C000, in field order: true when on. A field reads
// as off only when it deciphers to text beginning with its off word.
struct AccessSwitches {
    bool login = true;
    bool permissions = true;
    bool activityLog = true;
};
AccessSwitches readSwitches(engine::WorkArea& c000);

// The stored form of a switch word: enciphered (the field pads it).
std::string switchField(const std::string& word);

enum class AccessSwitch { Login, Permissions, ActivityLog };
// Writes the switch's on or off word, enciphered, into the current record of
// C000, which the caller has locked. False when it was not stored.
bool putSwitch(engine::WorkArea& c000, AccessSwitch which, bool on);

}  // namespace corvane::data
