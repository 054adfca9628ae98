// indexar, verificar and reindexar of one table.
#include "data/backup/backup.h"
#include "data/catalogue_files.h"
#include "data/engine/ascii_case.h"
#include "data/engine/file_names.h"
#include "tools/admin_context.h"

#include <filesystem>

namespace corvane::admin {
using engine::cdx::IndexProblem;

// Page-bearing kinds get " (página em N)" only when p.page is zero or more, so a problem found
// with page -1 carries no suffix. Missing and unexpected keys name the record instead of a page.
std::string describeIndexProblem(const IndexProblem& p) {
    using Kind = IndexProblem::Kind;
    const std::string page = p.page >= 0 ? " (página em " + std::to_string(p.page) + ")" : "";
    const std::string record = std::to_string(p.record);
    switch (p.kind) {
        case Kind::FileLength: return "o tamanho do arquivo não é múltiplo de 512";
        case Kind::BadPointer: return "ponteiro inválido" + page;
        case Kind::BadNode: return "página ilegível ou alcançada duas vezes" + page;
        case Kind::BadTag: return "cabeçalho da tag ilegível";
        case Kind::RootFlag: return "marca de raiz errada" + page;
        case Kind::WrongLevel: return "folhas em profundidades diferentes" + page;
        case Kind::SiblingLink: return "ligação errada entre páginas vizinhas" + page;
        case Kind::OutOfOrder: return "chaves fora de ordem" + page;
        case Kind::InteriorKey: return "chave de página interna difere da página abaixo" + page;
        case Kind::FreeSpace: return "espaço livre da folha não confere" + page;
        case Kind::EmptyNode: return "página sem chaves" + page;
        case Kind::MissingKey: return "falta a chave do registro " + record;
        case Kind::UnexpectedKey: return "chave errada ou repetida do registro " + record;
    }
    // Reached only for a kind value outside the enumerators handled in the switch.
    return "problema desconhecido";
}

// Every message starts with the record and field, and shared or overlapping memos also name the
// other record. For example, record 7, field OBS, sharing with record 3 gives "registro 7, campo
// OBS: o memorando é o mesmo do registro 3".
std::string describeMemoProblem(const engine::MemoProblem& p) {
    using Kind = engine::MemoProblem::Kind;
    const std::string where = "registro " + std::to_string(p.record) + ", campo " + p.field + ": ";
    const std::string other = std::to_string(p.otherRecord);
    switch (p.kind) {
        case Kind::Outside: return where + "o memorando aponta para fora do arquivo de memorandos";
        case Kind::Shared: return where + "o memorando é o mesmo do registro " + other;
        case Kind::Overlapping: return where + "o memorando invade o do registro " + other;
    }
    return where + "problema desconhecido";
}

namespace {

// True when the error's file name ends in ".cdx" in any letter case. Names shorter than four
// characters never match. This is what separates an index fault from a table fault.
bool namesIndexFile(const engine::EngineError& e) {
    const std::string& f = e.fileName;
    return f.size() >= 4 && engine::equalsIgnoreCase(std::string_view(f).substr(f.size() - 4), ".cdx");
}

// Why a table that cannot be opened is damaged, in one line.
std::string damagedTable(const std::string& path, const engine::EngineError& e) {
    // When the stored header count exceeds what the file length holds (header 120, file 118), the
    // message says records are missing. When the counts cannot be read, or the header claims no
    // more than the file has, the header is called unreadable.
    const auto count = engine::storedCount(path);
    if (count && count->header > count->file)
        return "arquivo danificado: o cabeçalho indica " + std::to_string(count->header) +
               " registro(s), mas o arquivo só tem " + std::to_string(count->file) +
               "; faltam registros (" + e.message() + ")";
    return "arquivo danificado: cabeçalho ilegível (" + e.message() + ")";
}

// A path that is neither there nor a table's name (no ".dbf", and no table
// of that name with the extension added): a data folder typed wrong or not
// made yet, which the user should hear about as a folder.
bool namesMissingFolder(const std::string& path) {
    // An existing path is never a missing folder, and a trailing slash always is one. A ".dbf"
    // extension means a table was named. Otherwise it is a folder only when no table of that name
    // with ".dbf" added is found, in any letter case.
    if (std::filesystem::exists(path)) return false;
    if (!path.empty() && path.back() == '/') return true;
    if (engine::equalsIgnoreCase(std::filesystem::path(path).extension().string(), ".dbf"))
        return false;
    return !engine::fileExists(
        engine::resolveCaseInsensitive(engine::withDefaultExtension(path, ".dbf")));
}

}  // namespace

// The error is reset first, so that the check after the verifications only sees errors raised
// during this check. A failed open is sorted three ways: corruption in a ".cdx" marks the index,
// other corruption marks the table, and anything else is described as it stands. It then returns
// at once, since the verifications need an open area.
TableCheck checkTable(engine::Workspace& ws, const std::string& path, Context& ctx) {
    TableCheck check;
    ctx.error.reset();
    check.area = openTable(ws, path, true, true);
    if (!check.area) {
        const engine::EngineError& e = *ctx.error;
        if (e.generalCode == engine::EG_CORRUPTION && namesIndexFile(e)) {
            check.indexDamaged = true;
            check.problems.push_back("índice danificado (" + e.message() + ")");
        } else if (e.generalCode == engine::EG_CORRUPTION) {
            check.tableDamaged = true;
            check.problems.push_back(damagedTable(path, e));
        } else {
            check.problems.push_back(describe(e));
        }
        return check;
    }
    for (const IndexProblem& p : check.area->verifyIndex()) {
        check.indexDamaged = true;
        // An empty tag name puts the problem in the tag directory rather than in one tag.
        check.problems.push_back((p.tag.empty() ? std::string("diretório de tags") : "tag " + p.tag) +
                                 ": " + describeIndexProblem(p));
    }
    for (const engine::MemoProblem& p : check.area->verifyMemos()) {
        check.memoDamaged = true;
        check.problems.push_back(describeMemoProblem(p));
    }
    // An engine error left over from the verifications is reported as one more problem, and marks
    // the index when it names a ".cdx".
    if (ctx.error) {
        if (namesIndexFile(*ctx.error)) check.indexDamaged = true;
        check.problems.push_back(describe(*ctx.error));
    }
    return check;
}

// A damaged table counts as both needing a reindex and having lost data, so either line, both or
// none may print. A check with only indexDamaged prints just the reindex line.
void printRepairAdvice(const std::vector<TableCheck>& checks, const std::string& target,
                       Context& ctx) {
    bool index = false, lost = false;
    for (const TableCheck& c : checks) {
        index = index || c.indexDamaged || c.tableDamaged;
        lost = lost || c.memoDamaged || c.tableDamaged;
    }
    if (lost)
        ctx.err << "corvane-dados: registros ou memorandos perdidos só voltam restaurando uma "
                   "cópia de segurança\n";
    if (index) ctx.err << "corvane-dados: para reparar: corvane-dados reindexar " << target << "\n";
}

// "--descendente" may appear anywhere, and what remains must be exactly file, tag and expression.
int indexCommand(const Args& args, Context& ctx) {
    bool descending = false;
    Args plain;
    for (const std::string& a : args) {
        if (a == "--descendente")
            descending = true;
        else
            plain.push_back(a);
    }
    if (plain.size() != 3) return ctx.usage("indexar precisa do arquivo, da tag e da expressão");
    // A new tag changes where other stations lock, so nobody else may have
    // the table open meanwhile.
    engine::Workspace ws;
    engine::WorkArea* area = openTable(ws, plain[0], false, false);
    if (!area) return ctx.engineFault();
    // A non-zero order from orderByName means the tag already exists. Creating it again is
    // refused, and reindexar is suggested instead.
    if (area->orderByName(plain[1]))
        return ctx.fail("a tag " + engine::toUpperAscii(plain[1]) + " já existe em " + plain[0] +
                        "; para reconstruir as tags use: corvane-dados reindexar " + plain[0]);
    // Bad tag names or expressions come back as std::invalid_argument; other failures return false
    // and are reported through the engine error.
    try {
        if (!area->ordCreate(plain[1], plain[2], descending)) return ctx.engineFault();
    } catch (const std::invalid_argument&) {
        return ctx.fail("não foi possível criar a tag " + plain[1] +
                        ": nome de tag inválido (até 10 letras, dígitos ou \"_\", começando por "
                        "letra) ou expressão \"" + plain[2] + "\" inválida para esta tabela");
    }
    // A failure while closing still fails the command, since the new tag is only kept if the close
    // succeeds.
    return ws.closeAll() ? kSuccess : ctx.engineFault();
}

int verifyCommand(const Args& args, Context& ctx) {
    if (args.size() > 1) return ctx.usage("verificar aceita um arquivo ou uma pasta");
    // No argument checks the current folder, and a directory goes to the folder check.
    if (args.empty() || std::filesystem::is_directory(args[0]))
        return verifyFolderCommand(args.empty() ? "." : args[0], ctx);
    // Catching a mistyped folder before opening reports it as a folder instead of as a table that
    // cannot be opened.
    if (namesMissingFolder(args[0])) return ctx.fail("pasta inexistente: " + args[0]);
    engine::Workspace ws;
    const TableCheck check = checkTable(ws, args[0], ctx);
    for (const std::string& p : check.problems)
        ctx.err << "corvane-dados: " << args[0] << ": " << p << "\n";
    // Each problem is printed first, then the count line, then the advice. The exit code from fail
    // is returned after the advice.
    if (!check.problems.empty()) {
        const int code = ctx.fail(args[0] + ": " + std::to_string(check.problems.size()) +
                                  " problema(s) encontrado(s)");
        printRepairAdvice({check}, args[0], ctx);
        return code;
    }
    // Reached only with no problems, which means the open succeeded and check.area is set.
    ctx.out << args[0] << ": " << check.area->recCount() << " registro(s), "
            << check.area->orderCount() << " tag(s), nenhum problema encontrado\n";
    return kSuccess;
}

int reindexCommand(const Args& args, Context& ctx) {
    if (args.size() != 1) return ctx.usage("reindexar precisa de um arquivo ou de uma pasta");
    if (namesMissingFolder(args[0])) return ctx.fail("pasta inexistente: " + args[0]);
    if (std::filesystem::is_directory(args[0])) {
        // As from the menu: refused before anything changes while another
        // station has one of the tables open.
        data::backup::ExclusiveClaim claim;
        // Every table is claimed before anything is reindexed, so one refusal leaves the whole
        // folder untouched.
        if (const auto refusal = claim.claimExisting(data::tablesToReindex(args[0])))
            return ctx.fail(std::string("reindexação não pode ser realizada: ") +
                            data::backup::Outcome::refused(*refusal).reason() + ". " +
                            data::backup::kNothingChanged);
        // The first callback reports each reindexed table, and the second hands each table back to
        // the claim. Success needs every table done and no engine error recorded.
        const bool all = data::reindexFolder(
            args[0], [&](const std::string& name) { ctx.out << name << ": reindexado\n"; },
            [&](const std::string& dbf) { claim.release(dbf); });
        return all && !ctx.error ? kSuccess : ctx.engineFault();
    }
    // A single table is reindexed without a claim.
    if (!engine::reindexTable(args[0])) return ctx.engineFault();
    ctx.out << args[0] << ": reindexado\n";
    return kSuccess;
}

}  // namespace corvane::admin
