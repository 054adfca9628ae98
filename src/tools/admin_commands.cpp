#include "tools/admin_commands.h"

#include "tools/backup_commands.h"

#include <charconv>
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

}  // namespace

int Context::fail(const std::string& message) {
    err << "corvane-dados: " << message << "\n";
    return kFault;
}

int Context::usage(const std::string& message) {
    err << "corvane-dados: " << message << "\n" << kUsage;
    return kBadUsage;
}

int Context::engineFault() { return fail(error ? describe(*error) : "falha sem erro informado"); }

std::string describe(const EngineError& e) {
    std::string what;
    switch (e.generalCode) {
        case engine::EG_CREATE: what = "não foi possível criar o arquivo"; break;
        case engine::EG_OPEN:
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
    return what + " (" + e.message() + ")";
}

engine::WorkArea* openTable(engine::Workspace& ws, const std::string& file, bool shared,
                            bool readOnly) {
    engine::OpenOptions options;
    options.shared = shared;
    options.readOnly = readOnly;
    return ws.use(file, options) ? ws.current() : nullptr;
}

std::optional<long> parseWhole(const std::string& text) {
    long v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<std::string> lockRecord(engine::WorkArea& area, const std::string& recordText) {
    const auto record = parseWhole(recordText);
    if (!record || *record < 1 || std::uint32_t(*record) > area.recCount())
        return "registro inexistente: " + recordText;
    area.goTo(std::uint32_t(*record));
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
    try {
        return it->second(Args(args.begin() + 1, args.end()), ctx);
    } catch (const std::exception& e) {
        return ctx.error ? ctx.engineFault() : ctx.fail(e.what());
    }
}

}  // namespace corvane::admin
