/*
 * Runs one corvane-dados command line. run looks the first word up in a fixed table of names and
 * functions, and installs an engine error handler that keeps only the first error in the shared
 * Context. It then settles any interrupted restore in the folders the arguments reach, and only
 * then calls the command with the remaining words. Context's fail and usage print a Portuguese
 * message on err and return kFault or kBadUsage; engineFault turns the recorded error into such a
 * message through describe. openTable, parseWhole and lockRecord are helpers the command files
 * share to open a table, read a record number and lock that record.
 */
#include "tools/admin_commands.h"

#include "data/backup/backup.h"
#include "tools/backup_commands.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <map>

namespace corvane::admin {
namespace {

using engine::EngineError;

constexpr const char* kUsage =
    "uso: corvane-dados COMANDO ...\n"
    "comandos:\n"
    "  criar-tabela ARQ.DBF NOME:TIPO:LARGURA[:DECIMAIS] ...\n"
    "  info ARQ.DBF\n"
    "  incluir ARQ.DBF CAMPO=VALOR ...\n"
    "  alterar ARQ.DBF REGISTRO CAMPO=VALOR ...\n"
    "  excluir ARQ.DBF REGISTRO\n"
    "  listar ARQ.DBF [--ordem N|TAG [--escopo DE ATE]] [--deletados]\n"
    "  indexar ARQ.DBF TAG EXPRESSAO [--descendente]\n"
    "  verificar ARQ.DBF | verificar [PASTA]\n"
    "  reindexar ARQ.DBF | reindexar PASTA\n"
    "  criar [PASTA]\n"
    "  backup PASTA-DADOS ARQUIVO.zip [--config CONFIG.INI]\n"
    "  restaurar ARQUIVO.zip PASTA-DADOS [--config CONFIG.INI]\n"
    "  listar-backup ARQUIVO.zip\n"
    "  ajuda | --help | -h\n";

using Command = std::function<int(const Args&, Context&)>;

// Built once on first call; help words are not in it because run answers them before the lookup,
// and every name here must match the kUsage text.
const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> table = {
        {"criar-tabela", createTableCommand}, {"info", infoCommand},
        {"incluir", appendCommand},           {"alterar", changeCommand},
        {"excluir", deleteCommand},           {"listar", listCommand},
        {"indexar", indexCommand},            {"verificar", verifyCommand},
        {"criar", createFilesCommand},        {"reindexar", reindexCommand},
        {"backup", backupCommand},            {"restaurar", restoreCommand},
        {"listar-backup", listBackupCommand},
    };
    return table;
}

namespace fs = std::filesystem;

// A bare file name has an empty parent path, so it maps to "." rather than to an empty folder; for
// example "clientes.dbf" gives ".".
std::string folderOfFile(const std::string& file) {
    const std::string parent = fs::path(file).parent_path().string();
    return parent.empty() ? "." : parent;
}

// The folders the command line reaches: the folder of the table it names,
// the folder it names, and for backup and restaurar the station's working
// folder (that of --config).
std::vector<std::string> foldersReached(const std::string& command, const Args& args) {
    // The two words are split from --config values the same way backup_commands' parse does. For
    // example, "backup dados b.zip --config /x/config.ini" gives ["/x", "dados"]; for restaurar
    // the data folder is the second plain word.
    if (command == "backup" || command == "restaurar") {
        std::vector<std::string> plain, folders;
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--config" && i + 1 < args.size())
                folders.push_back(folderOfFile(args[++i]));
            else
                plain.push_back(args[i]);
        }
        // With any other count of plain words no data folder is added, and the command itself
        // later rejects the line as bad usage.
        if (plain.size() == 2) folders.push_back(plain[command == "backup" ? 0 : 1]);
        return folders;
    }
    // listar-backup only reads the archive, so no folder needs settling.
    if (command == "listar-backup") return {};
    if (command == "criar") return {args.empty() ? "." : args[0]};
    // Commands without arguments act on nothing in a folder, so the current folder is settled, as
    // for "criar" with no folder.
    if (args.empty()) return {"."};
    std::error_code ec;
    // verificar and reindexar take either a table or a whole folder; the error_code keeps a
    // missing path from throwing, and such a path falls through and is treated as a file.
    if ((command == "verificar" || command == "reindexar") && fs::is_directory(args[0], ec))
        return {args[0]};
    return {folderOfFile(args[0])};
}

// A restore killed in a folder is finished or undone before the command
// reads anything there; false (after saying why) when it cannot be.
bool settled(const std::vector<std::string>& folders, Context& ctx) {
    // Folders are settled in order, and the first that cannot be settled stops the loop, so later
    // folders are left as they were.
    for (const std::string& folder : folders) {
        const data::backup::Recovery r = data::backup::finishInterruptedRestore(folder);
        // Recovery notes are printed whether or not the recovery succeeded, so the user sees what
        // was finished or undone.
        for (const std::string& note : r.notes) ctx.err << "corvane-dados: " << note << "\n";
        if (!r.outcome.ok()) {
            ctx.fail(r.outcome.reason());
            return false;
        }
    }
    return true;
}

}  // namespace

int Context::fail(const std::string& message) {
    err << "corvane-dados: " << message << "\n";
    return kFault;
}

int Context::usage(const std::string& message) {
    err << "corvane-dados: " << message << "\n" << kUsage;
    return kBadUsage;
}

// Used after a command's exception or failure when the handler in run has recorded an engine
// error; without one the fallback text is reported.
int Context::engineFault() { return fail(error ? describe(*error) : "falha sem erro informado"); }

std::string describe(const EngineError& e) {
    std::string what;
    switch (e.generalCode) {
        case engine::EG_CREATE: what = "não foi possível criar o arquivo"; break;
        case engine::EG_OPEN:
            // An open failure is worded by its OS code: a sharing violation means another station
            // holds the file exclusively.
            what = e.osCode == engine::OS_SHARING_VIOLATION
                       ? "o arquivo está em uso exclusivo por outra estação"
                   : e.osCode == engine::OS_FILE_NOT_FOUND ? "arquivo não encontrado"
                                                           : "não foi possível abrir o arquivo";
            break;
        case engine::EG_READ: what = "erro de leitura"; break;
        case engine::EG_WRITE: what = "erro de gravação"; break;
        case engine::EG_CORRUPTION: what = "arquivo danificado"; break;
        case engine::EG_DATATYPE: what = "tipo de valor errado"; break;
        case engine::EG_DATAWIDTH: what = "número largo demais para o campo"; break;
        case engine::EG_SHARED: what = "a operação exige o arquivo em uso exclusivo"; break;
        case engine::EG_UNLOCKED: what = "o registro não está bloqueado"; break;
        case engine::EG_READONLY: what = "o arquivo está aberto só para leitura"; break;
        case engine::EG_APPENDLOCK:
            what = "não foi possível bloquear o registro novo (outra estação o bloqueia)";
            break;
        case engine::EG_LOCK: what = "não foi possível bloquear o índice"; break;
        case 14: what = "campo inexistente"; break;
        default: what = "erro"; break;
    }
    // The engine's own message is kept in parentheses after the Portuguese wording, so no detail
    // is lost.
    return what + " (" + e.message() + ")";
}

engine::WorkArea* openTable(engine::Workspace& ws, const std::string& file, bool shared,
                            bool readOnly) {
    engine::OpenOptions options;
    options.shared = shared;
    options.readOnly = readOnly;
    // On failure the engine error handler installed by run has already recorded the error, so
    // callers only need to check for nullptr.
    return ws.use(file, options) ? ws.current() : nullptr;
}

std::optional<long> parseWhole(const std::string& text) {
    long v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // Rejects empty text, overflow and any trailing character; for example "12a" and "+5" give
    // nullopt, while "-3" gives -3 for the caller to range-check.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<std::string> lockRecord(engine::WorkArea& area, const std::string& recordText) {
    const auto record = parseWhole(recordText);
    // Record numbers are 1-based, so 0, negatives and numbers past recCount are all reported as
    // missing before any move.
    if (!record || *record < 1 || std::uint32_t(*record) > area.recCount())
        return "registro inexistente: " + recordText;
    area.goTo(std::uint32_t(*record));
    // The record is locked only after goTo, because rlock acts on the current record.
    if (!area.rlock())
        return "o registro " + recordText + " está bloqueado por outra estação; tente novamente";
    return std::nullopt;
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Context ctx{out, err, std::nullopt};
    if (args.empty()) return ctx.usage("falta o comando");
    if (args[0] == "ajuda" || args[0] == "--help" || args[0] == "-h") {
        out << kUsage;
        return kSuccess;
    }
    const auto it = commands().find(args[0]);
    if (it == commands().end()) return ctx.usage("comando desconhecido: " + args[0]);
    // Every engine error is reported once, in Portuguese, as the command's
    // failure; none is retried.
    engine::ScopedErrorHandler handler([&ctx](const EngineError& e) {
        if (!ctx.error) ctx.error = e;
        return engine::ErrorAction::Default;
    });
    const Args rest(args.begin() + 1, args.end());
    // Settling runs before the command so that no table is read from a folder a killed restore
    // left half swapped.
    if (!settled(foldersReached(args[0], rest), ctx)) return kFault;
    try {
        return it->second(rest, ctx);
    } catch (const std::exception& e) {
        // A recorded engine error is preferred over the exception's text, since the exception
        // usually follows from it.
        return ctx.error ? ctx.engineFault() : ctx.fail(e.what());
    }
}

}  // namespace corvane::admin
