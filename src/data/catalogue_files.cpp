/*
 * Creates, seeds, indexes, reindexes and opens the catalogue's tables on disk through the engine's
 * Workspace and WorkArea. CRIA_ARQUIVOS walks the catalogue and creates each missing DBF. It seeds
 * the one-record tables through appendOnly and fillFirstRecord, and it builds any missing CDX
 * through createIndexFile and createTags. reindexFolder picks its files with tablesToReindex,
 * rebuilds catalogue tables from their definitions and leaves other tables to the engine.
 * OPEN_FILES turns alias codes into paths under tablePrefix. kSwitches ties each AccessSwitch
 * position to its C000 field and words, and fillFirstRecord, putSwitch and readSwitches all share
 * it.
 */
#include "data/catalogue_files.h"

#include "data/catalogue.h"
#include "data/engine/ascii_case.h"
#include "data/engine/error.h"
#include "data/engine/file_io.h"
#include "data/engine/file_names.h"
#include "data/switch_cipher.h"

#include <algorithm>
#include <filesystem>

namespace corvane::data {
namespace {

using engine::WorkArea;
using engine::Workspace;

std::string existingFile(const std::string& folder, const std::string& name) {
    return engine::resolveCaseInsensitive(folder + "/" + name);
}

// Options for an unshared open, used wherever this file writes a table or makes its index file;
// the alias stays empty unless one is given.
engine::OpenOptions exclusive(const std::string& alias = {}) {
    engine::OpenOptions o;
    o.shared = false;
    o.alias = alias;
    return o;
}

// Appends the one record of a new table and commits it.
void appendOnly(Workspace& ws, const std::string& path, const std::string& alias,
                const std::function<void(WorkArea&)>& fill) {
    // When the exclusive open fails, the new table is left without its record and there is no area
    // to close; the record is committed only when append succeeds.
    if (!ws.use(path, exclusive(alias))) return;
    WorkArea& area = *ws.current();
    if (area.append()) {
        fill(area);
        area.commit();
    }
    ws.closeArea();
}

// A switch's field in C000 and its plain off and on words, which are enciphered before they are
// stored.
struct SwitchWords {
    const char* field;
    const char* off;
    const char* on;
};
// In the order of AccessSwitch.
constexpr SwitchWords kSwitches[] = {
    {"C_1", "No", "Yes"}, {"C_2", "Nao", "Sim"}, {"C_3", "No", "Si"}};

// Whether the folder's table holds a record that is not deleted. A table
// that exists but cannot be read counts as holding some: the answer decides
// whether a new switch table opens the program to everyone.
bool holdsRecords(const std::string& folder, const std::string& base) {
    const std::string path = existingFile(folder, tableByBase(base)->dbfName());
    // A missing table holds nothing, so a folder without USU00 counts as having no users.
    if (!engine::fileExists(path)) return false;
    bool unreadable = false;
    // Any engine error raised while this scan runs sets unreadable; the handler still answers
    // Default.
    const engine::ScopedErrorHandler quiet([&](const engine::EngineError&) {
        unreadable = true;
        return engine::ErrorAction::Default;
    });
    Workspace ws;
    engine::OpenOptions readOnly;
    readOnly.readOnly = true;
    // A file that exists but cannot be opened counts as holding records.
    if (!ws.use(path, readOnly)) return true;
    WorkArea& table = *ws.current();
    bool found = false;
    // Stops at the first live record or the first error; deleted records are skipped, so a table
    // of only deleted rows counts as empty.
    for (std::uint32_t n = 1; n <= table.recCount() && !found && !unreadable; ++n) {
        table.goTo(n);
        found = !table.deleted();
    }
    ws.closeAll();
    return found || unreadable;
}

void fillFirstRecord(const TableDefinition& table, const std::string& folder,
                     const std::string& programVersion, WorkArea& area) {
    // Other tables are created with no record filled in.
    if (table.base == "VERSAO") {
        area.putText("VERSAO", programVersion);
    } else if (table.base == "EMP00") {
        area.put("EMP_Codigo", std::string("001"));
        area.put("EMP_Nome", std::string("AQUI O NOME DE SUA EMPRESA"));
        area.put("EMP_Valid", engine::Date::fromYmd(2001, 1, 1));
    } else if (table.base == "C000") {
        // A new folder starts open, without login; a switch table lost from a
        // folder whose users are still there must not open it to everyone.
        // Permissions are enforced only where some are written down: none
        // would shut every user out of every menu, the administrator too.
        const bool users = holdsRecords(folder, "USU00");
        // With live users but an empty PER00, login is on, permissions off and the log on; with an
        // empty or missing USU00, all three are off and PER00 is never read, because && stops
        // first.
        const bool on[] = {users, users && holdsRecords(folder, "PER00"), users};
        for (std::size_t i = 0; i < 3; ++i)
            area.put(kSwitches[i].field,
                     switchField(on[i] ? kSwitches[i].on : kSwitches[i].off));
    }
}

// These bases must match the branches of fillFirstRecord, since only these tables get an appended
// record when created.
bool holdsOneRecord(const TableDefinition& table) {
    return table.base == "VERSAO" || table.base == "EMP00" || table.base == "C000";
}

}  // namespace

std::string switchField(const std::string& word) { return encipher(word); }

bool putSwitch(WorkArea& c000, AccessSwitch which, bool on) {
    // The enum value indexes kSwitches, so AccessSwitch and the array must keep the same order.
    const SwitchWords& s = kSwitches[std::size_t(which)];
    return c000.put(s.field, switchField(on ? s.on : s.off));
}

// Example: "  /srv/dados  " gives "/srv/dados/", "/srv/dados/" stays as it is, and "   " gives
// empty.
std::string tablePrefix(const std::string& dataPrefix) {
    const std::size_t first = dataPrefix.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    std::string prefix = dataPrefix.substr(first, dataPrefix.find_last_not_of(' ') - first + 1);
    // prefix is non-empty here, so back() is valid.
    if (prefix.back() != '/') prefix += '/';
    return prefix;
}

void CRIA_ARQUIVOS(Workspace& ws, const std::string& workingFolder,
                   const std::string& programVersion, const ProgressMessage& message) {
    // The scratch table's files are deleted first, so the catalogue loop below finds its DBF
    // missing and makes it anew and empty on every run.
    const TableDefinition& scratch = *tableByBase("TOR00");
    for (const std::string& name : {scratch.dbfName(), scratch.cdxName()}) {
        const std::string path = existingFile(workingFolder, name);
        if (engine::fileExists(path)) engine::fileIo().remove(path);
    }
    for (const TableDefinition& table : catalogue()) {
        const std::string dbf = existingFile(workingFolder, table.dbfName());
        if (!engine::fileExists(dbf)) {
            if (table.announced) message("Criando Arquivo " + table.dbfName());
            // A table whose creation fails is skipped entirely, neither seeded nor indexed.
            if (!engine::createTable(dbf, table.fields)) continue;
            // The one-record tables get their record in the file just made,
            // whatever data folder the station uses.
            if (holdsOneRecord(table))
                appendOnly(ws, dbf, table.alias, [&](WorkArea& area) {
                    fillFirstRecord(table, workingFolder, programVersion, area);
                });
        }
        // This also runs for tables that already existed, so a lost CDX is rebuilt from the
        // catalogue; tables without tags never get one.
        if (table.tags.empty() || engine::fileExists(existingFile(workingFolder, table.cdxName())))
            continue;
        createIndexFile(ws, table, dbf, message);
    }
    ws.closeAll();
}

std::vector<std::string> missingTables(const std::string& folder) {
    std::vector<std::string> missing;
    bool anyPresent = false;
    for (const TableDefinition& table : catalogue()) {
        // Per-station tables live in the working folder and are never counted for a shared folder.
        if (table.inWorkingFolder) continue;
        if (engine::fileExists(existingFile(folder, table.dbfName())))
            anyPresent = true;
        else
            missing.push_back(table.dbfName());
    }
    // Example: a folder holding only CLI00.DBF lists every other shared table; a folder holding
    // none lists nothing, since it is taken as new.
    if (!anyPresent) missing.clear();
    return missing;
}

namespace {

bool hasIndexFile(const std::string& dbf) {
    return engine::fileExists(
        engine::resolveCaseInsensitive(engine::replaceExtension(dbf, ".CDX")));
}

}  // namespace

bool rebuildIndexFile(const std::string& dbf, const TableDefinition& table,
                      const ProgressMessage& message) {
    Workspace ws;
    engine::OpenOptions options = exclusive(table.alias);
    // The table opens even when it is shorter than its header says, and its old CDX is not read,
    // so a damaged index cannot stop the rebuild.
    options.acceptShortFile = true;
    options.withoutIndex = true;
    if (!ws.use(dbf, options)) return false;
    // Only now that the table is held: a station that opened it meanwhile
    // made the open fail, and its index file is still there.
    if (table.announced && message) message("Criando Arquivo " + table.cdxName());
    // The old CDX is removed only after the exclusive hold succeeds; createTags then writes a new
    // one.
    engine::fileIo().remove(engine::resolveCaseInsensitive(engine::replaceExtension(dbf, ".CDX")));
    const bool made = createTags(*ws.current(), table);
    // The table is closed even when a tag failed; true only when both the tags and the close
    // succeeded.
    return ws.closeAll() && made;
}

bool createIndexFile(Workspace& ws, const TableDefinition& table, const std::string& dbfPath,
                     const ProgressMessage& message) {
    // On a failed open nothing is announced or built.
    if (!ws.use(dbfPath, exclusive(table.alias), false)) return false;
    if (table.announced) message("Criando Arquivo " + table.cdxName());
    const bool made = createTags(*ws.current(), table);
    // Only this area is closed and the caller's other areas stay open; rebuildIndexFile, by
    // contrast, uses its own workspace.
    return ws.closeArea() && made;
}

std::vector<std::string> tablesToReindex(const std::string& folder) {
    std::vector<std::string> tables;
    // std::filesystem::directory_iterator throws when the folder cannot be read.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() ||
            !engine::equalsIgnoreCase(entry.path().extension().string(), ".dbf"))
            continue;
        const TableDefinition* table =
            tableByBase(engine::toUpperAscii(engine::baseName(entry.path().string())));
        // A DBF with a CDX beside it is always taken, and so is a catalogue table with tags but no
        // CDX; any other DBF without a CDX is skipped.
        if (hasIndexFile(entry.path().string()) || (table && !table->tags.empty()))
            tables.push_back(folder + "/" + entry.path().filename().string());
    }
    // Every path shares the same folder prefix, so sorting the paths sorts them by file name.
    std::sort(tables.begin(), tables.end());
    return tables;
}

bool reindexFolder(const std::string& folder, const ProgressMessage& message,
                   const std::function<void(const std::string& dbf)>& opening) {
    bool all = true;
    for (const std::string& dbf : tablesToReindex(folder)) {
        if (opening) opening(dbf);
        const TableDefinition* table = tableByBase(engine::toUpperAscii(engine::baseName(dbf)));
        // Catalogue tables with tags are rebuilt from their definitions and given an empty
        // message, so no "Criando Arquivo" line appears; the table's file name is announced once
        // it is done.
        const bool done = table && !table->tags.empty() ? rebuildIndexFile(dbf, *table, {})
                                                        : engine::reindexTable(dbf);
        if (done) message(std::filesystem::path(dbf).filename().string());
        // A failure does not stop the loop; the result is false if any table failed.
        all = all && done;
    }
    return all;
}

bool createTags(WorkArea& area, const TableDefinition& table) {
    // All of them in one pass over the records.
    std::vector<WorkArea::NewTag> tags;
    // Tags are passed in catalogue order, so each one's order number is its position plus one.
    for (const TagDefinition& tag : table.tags) tags.push_back({tag.name, tag.expression, tag.descending});
    return area.ordCreate(tags);
}

WorkArea* reopenEmpty(Workspace& ws, const TableDefinition& table) {
    WorkArea* area = ws.find(table.alias);
    // Only an area held unshared may have its file replaced; an area not open under the alias, or
    // open shared, gets nullptr.
    if (!area || area->shared()) return nullptr;
    const std::string dbf = area->path();
    // The area is closed before its files are replaced.
    ws.closeArea(table.alias);
    const std::string cdx = engine::resolveCaseInsensitive(engine::replaceExtension(dbf, ".cdx"));
    // Removing the old CDX leaves the new table without an index, so rows added later cost no
    // index work.
    if (engine::fileExists(cdx)) engine::fileIo().remove(cdx);
    if (!engine::createTable(dbf, table.fields) || !ws.use(dbf, exclusive(table.alias)))
        return nullptr;
    return ws.find(table.alias);
}

void OPEN_FILES(Workspace& ws, const std::vector<std::string>& codes,
                const std::string& dataPrefix, const std::string& workingFolder) {
    const std::string typed = tablePrefix(dataPrefix);
    // Example: an empty dataPrefix gives workingFolder + "/", and " /srv/dados" gives
    // "/srv/dados/".
    const std::string prefix = typed.empty() ? workingFolder + "/" : typed;
    // The loop follows openingOrder, not codes, so neither the order of codes nor repeated codes
    // change what opens or in which order.
    for (const std::string& code : openingOrder()) {
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) continue;
        const TableDefinition& table = *tableByAlias(code);
        engine::OpenOptions options;
        options.alias = code;
        std::string path = prefix + table.base;
        // Per-station tables ignore the prefix and always open unshared from the working folder.
        if (table.inWorkingFolder) {
            options.shared = false;
            path = workingFolder + "/" + table.base;
        }
        // The network error flag is cleared before each open; the result of use is not checked, so
        // a table that fails to open is simply not there.
        engine::setNetworkError(false);
        ws.use(path, options);
    }
}

AccessSwitches readSwitches(WorkArea& c000) {
    // The switches are read from the first record in the area's current order.
    c000.goTop();
    bool on[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string stored = std::get<std::string>(c000.get(kSwitches[i].field));
        // Blanks are trimmed on both sides because the field pads the stored cipher text; an
        // all-blank field becomes empty text.
        const std::size_t first = stored.find_first_not_of(' ');
        const std::string trimmed =
            first == std::string::npos
                ? std::string()
                : stored.substr(first, stored.find_last_not_of(' ') - first + 1);
        // A switch reads as on unless the deciphered text begins with its off word, so empty or
        // unreadable text counts as on.
        on[i] = decipher(trimmed).rfind(kSwitches[i].off, 0) != 0;
    }
    return {on[0], on[1], on[2]};
}

}  // namespace corvane::data
