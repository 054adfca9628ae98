// What every command of corvane-dados shares: where it writes, how it fails,
// and the engine errors it met.
#pragma once

#include "data/engine/error.h"
#include "data/engine/workspace.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace corvane::admin {

enum ExitCode : int { kSuccess = 0, kFault = 1, kBadUsage = 2 };

using Args = std::vector<std::string>;

struct Context {
    std::ostream& out;
    std::ostream& err;
    std::optional<engine::EngineError> error;  // the first one met

    int fail(const std::string& message);
    int usage(const std::string& message);
    // Reports the engine error met as the command's failure.
    int engineFault();
};

// Portuguese wording of an engine error.
std::string describe(const engine::EngineError& error);

// Portuguese wording of a problem found in an index file.
std::string describeIndexProblem(const engine::cdx::IndexProblem& problem);

// Portuguese wording of a wrong memo pointer.
std::string describeMemoProblem(const engine::MemoProblem& problem);

// The problems of one table, one per line: its index and memos, or the one
// line saying why it cannot be read at all. `name` is how lines name it.
struct TableCheck {
    std::vector<std::string> problems;
    bool indexDamaged = false;  // reindexar repairs it
    bool memoDamaged = false;   // only a backup brings those memos back
    bool tableDamaged = false;  // lost records or unreadable: reindexar or a backup
    engine::WorkArea* area = nullptr;  // open when it could be read
};
TableCheck checkTable(engine::Workspace& ws, const std::string& path, Context& ctx);

// The closing lines of a report that found problems: what repairs them.
void printRepairAdvice(const std::vector<TableCheck>& checks, const std::string& target,
                       Context& ctx);

// Opens the table in the workspace; nullptr (with the error recorded) when
// it cannot.
engine::WorkArea* openTable(engine::Workspace& ws, const std::string& file, bool shared,
                            bool readOnly);

// A whole decimal number, or nullopt.
std::optional<long> parseWhole(const std::string& text);

// Moves to the record and locks it; a fault message when either fails.
std::optional<std::string> lockRecord(engine::WorkArea& area, const std::string& recordText);

// The commands, each with the arguments after its name.
int createTableCommand(const Args& args, Context& ctx);
int infoCommand(const Args& args, Context& ctx);
int appendCommand(const Args& args, Context& ctx);
int changeCommand(const Args& args, Context& ctx);
int deleteCommand(const Args& args, Context& ctx);
int listCommand(const Args& args, Context& ctx);
int indexCommand(const Args& args, Context& ctx);
int verifyCommand(const Args& args, Context& ctx);
int createFilesCommand(const Args& args, Context& ctx);
int reindexCommand(const Args& args, Context& ctx);
// Every table and tag of the catalogue found in the folder.
int verifyFolderCommand(const std::string& folder, Context& ctx);

}  // namespace corvane::admin
