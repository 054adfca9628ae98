// criar and verificar over a whole folder of the catalogue's tables.
#include "data/catalogue.h"
#include "data/catalogue_files.h"
#include "data/engine/file_names.h"
#include "tools/admin_context.h"

#include <filesystem>

namespace corvane::admin {
namespace {

using data::TableDefinition;

// The tags the catalogue gives the table that the file lacks or holds with
// another expression or direction.
std::vector<std::string> tagMismatches(engine::WorkArea& area, const TableDefinition& table) {
    // Catalogue tag i must be order i+1 in the index file. A tag found at another position, or
    // missing, is reported by name; one in place is then compared by expression and direction.
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < table.tags.size(); ++i) {
        const data::TagDefinition& wanted = table.tags[i];
        const auto* found = area.orderInfo(int(i) + 1);
        if (!found || found->name != wanted.name)
            problems.push_back("a tag " + wanted.name + " não é a " + std::to_string(i + 1) +
                               "ª do índice");
        else if (found->expression != wanted.expression || found->descending != wanted.descending)
            problems.push_back("a tag " + wanted.name + " tem a expressão \"" +
                               found->expression + "\" em vez de \"" + wanted.expression + "\"");
    }
    return problems;
}

// Checks one table and its tags; prints its lines.
TableCheck verifyTable(const std::string& folder, const TableDefinition& table, Context& ctx) {
    // The file name is matched whatever its letter case, so a table stored in other capitals is
    // still found.
    const std::string path = engine::resolveCaseInsensitive(folder + "/" + table.dbfName());
    if (!engine::fileExists(path)) {
        ctx.out << table.dbfName() << ": ausente\n";
        // A missing table is printed on out and returned with no problems, so it does not add to
        // verifyFolderCommand's count.
        return {};
    }
    // Each table is checked in its own workspace, so its areas are closed when this function
    // returns.
    engine::Workspace ws;
    TableCheck check = checkTable(ws, path, ctx);
    if (check.area) {
        std::vector<std::string> problems;
        // A missing index matters only when the catalogue gives the table tags.
        if (!table.tags.empty() && !check.area->indexOpen())
            problems.push_back("falta o arquivo de índice");
        if (check.area->indexOpen()) problems = tagMismatches(*check.area, table);
        // A wrong or missing tag is marked as index damage, which reindexar repairs; these lines
        // are placed before checkTable's own lines.
        check.indexDamaged = check.indexDamaged || !problems.empty();
        check.problems.insert(check.problems.begin(), problems.begin(), problems.end());
    }
    for (const std::string& p : check.problems)
        ctx.err << "corvane-dados: " << table.dbfName() << ": " << p << "\n";
    if (check.problems.empty())
        ctx.out << table.dbfName() << ": " << check.area->recCount() << " registro(s), "
                << check.area->orderCount() << " tag(s), nenhum problema encontrado\n";
    return check;
}

}  // namespace

int createFilesCommand(const Args& args, Context& ctx) {
    if (args.size() > 1) return ctx.usage("criar aceita no máximo uma pasta");
    const std::string folder = args.empty() ? "." : args[0];
    // A new data folder is made here, as a first start of the program makes
    // its working folder.
    std::error_code error;
    // The error is used only to word the message; an existing folder is accepted, and a file with
    // that name makes is_directory fail.
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder))
        return ctx.fail("não foi possível criar a pasta " + folder + " (" +
                        (error ? error.message() : "um arquivo tem esse nome") + ")");
    engine::Workspace ws;
    // Deleted records are hidden in this workspace while the files are created.
    ws.settings().deletedHidden = true;
    data::CRIA_ARQUIVOS(ws, folder, data::kProgramVersion,
                        [&](const std::string& message) { ctx.out << message << "\n"; });
    // An engine error recorded by run's handler during creation makes the command fail even though
    // CRIA_ARQUIVOS returned.
    return ctx.error ? ctx.engineFault() : kSuccess;
}

int verifyFolderCommand(const std::string& folder, Context& ctx) {
    std::vector<TableCheck> checks;
    std::size_t faults = 0;
    for (const TableDefinition& table : data::catalogue()) {
        checks.push_back(verifyTable(folder, table, ctx));
        // Faults count problem lines across all tables, not damaged tables; for example, two bad
        // tags in one table and one elsewhere report 3.
        faults += checks.back().problems.size();
    }
    if (faults == 0) return kSuccess;
    const int code =
        ctx.fail(folder + ": " + std::to_string(faults) + " problema(s) encontrado(s)");
    // The repair advice follows the failure line and uses every check, including tables that had
    // no problem.
    printRepairAdvice(checks, folder, ctx);
    return code;
}

}  // namespace corvane::admin
