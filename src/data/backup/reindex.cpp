// Rebuilding the index files of the data folder's tables.
#include "data/backup/backup.h"
#include "data/backup/engine_errors.h"
#include "data/engine/file_names.h"

namespace corvane::data::backup {

Outcome rebuildIndexes(const StationFiles& files, const ProgressMessage& message) {
    // An interrupted restore is finished first, so the indexes are built over whole tables and not
    // over a half-swapped folder.
    if (const Recovery r = finishInterruptedRestores(files); !r.outcome.ok()) return r.outcome;
    std::vector<std::pair<const TableDefinition*, std::string>> indexed;
    std::vector<std::string> tables;
    for (const Member& member : members()) {
        // Every data-folder table is claimed, but only those with tags get an index rebuilt.
        if (!member.table || member.table->inWorkingFolder) continue;
        tables.push_back(memberPath(member, files));
        if (!member.table->tags.empty()) indexed.emplace_back(member.table, tables.back());
    }
    ExclusiveClaim claim;
    if (const auto refusal = claim.claimExisting(tables)) return Outcome::refused(*refusal);

    std::string failures;
    for (const auto& [table, path] : indexed) {
        // A table missing from the folder is skipped without a failure.
        if (!engine::fileExists(path)) continue;
        // The engine opens the table exclusively itself: the claim steps
        // aside for it.
        claim.release(path);
        const FirstEngineError error;
        // Failures are gathered and joined by "; ", so one table that fails does not stop the
        // rest.
        if (!rebuildIndexFile(path, *table, message))
            failures += (failures.empty() ? "" : "; ") + table->cdxName() + " (" + error.text() + ")";
    }
    if (!failures.empty()) return Outcome::failed("não foi possível recriar " + failures);
    return {};
}

}  // namespace corvane::data::backup
