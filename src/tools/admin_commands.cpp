#include "tools/admin_commands.h"

#include "data/engine/error.h"
#include "data/engine/workspace.h"
#include "tools/admin_values.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

namespace corvane::admin {
namespace {

using engine::EngineError;
using engine::ErrorAction;
using engine::FieldSpec;
using engine::WorkArea;
using engine::Workspace;

constexpr const char* kUsage =
    "uso: corvane-dados COMANDO ...\n"
    "comandos:\n"
    "  criar-tabela ARQ.DBF NOME:TIPO:LARGURA[:DECIMAIS] ...\n"
    "  info ARQ.DBF\n"
    "  incluir ARQ.DBF CAMPO=VALOR ...\n"
    "  listar ARQ.DBF [--deletados]\n";

// Portuguese wording of the engine's errors.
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
        case engine::EG_DATATYPE: what = "tipo de valor errado para o campo"; break;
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
    std::string out = what;
    if (!e.fileName.empty()) out += ": " + e.fileName;
    out += " (" + e.text();
    if (e.osCode != 0) out += ", código do sistema " + std::to_string(e.osCode);
    return out + ")";
}

// One command's context: where it writes, and the first engine error it met.
struct Context {
    std::ostream& out;
    std::ostream& err;
    std::optional<EngineError> error;

    int fail(const std::string& message) {
        err << "corvane-dados: " << message << "\n";
        return kFault;
    }
    int usage(const std::string& message) {
        err << "corvane-dados: " << message << "\n" << kUsage;
        return kBadUsage;
    }
    // Reports the engine error met, if any.
    int engineFault() { return fail(error ? describe(*error) : "falha sem erro informado"); }
};

std::optional<int> parseInt(const std::string& text) {
    int v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

int createTableCommand(const std::vector<std::string>& args, Context& ctx) {
    if (args.size() < 2) return ctx.usage("criar-tabela precisa do arquivo e de ao menos um campo");
    std::vector<FieldSpec> fields;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const auto parts = split(args[i], ':');
        const auto length = parts.size() >= 3 ? parseInt(parts[2]) : std::nullopt;
        const auto decimals = parts.size() == 4 ? parseInt(parts[3]) : std::optional<int>(0);
        if (parts.size() < 3 || parts.size() > 4 || parts[1].size() != 1 || !length || !decimals)
            return ctx.usage("campo mal descrito \"" + args[i] +
                             "\" (use NOME:TIPO:LARGURA[:DECIMAIS])");
        fields.push_back({parts[0], parts[1][0], *length, *decimals});
    }
    if (!engine::createTable(args[0], fields)) return ctx.engineFault();
    return kSuccess;
}

// Opens the table in a fresh workspace; the caller checks for nullptr.
WorkArea* openTable(Workspace& ws, const std::string& file, bool shared, bool readOnly) {
    engine::OpenOptions options;
    options.shared = shared;
    options.readOnly = readOnly;
    return ws.use(file, options) ? ws.current() : nullptr;
}

int infoCommand(const std::vector<std::string>& args, Context& ctx) {
    if (args.size() != 1) return ctx.usage("info precisa de um arquivo");
    Workspace ws;
    WorkArea* area = openTable(ws, args[0], true, true);
    if (!area) return ctx.engineFault();
    const engine::TableHeader& h = area->header();
    char version[8];
    std::snprintf(version, sizeof version, "0x%02X", h.version);
    ctx.out << "Versão: " << version << "\n"
            << "Registros: " << area->recCount() << "\n"
            << "Cabeçalho: " << h.headerLength << "\n"
            << "Tamanho do registro: " << h.recordLength << "\n";
    for (const auto& f : h.fields)
        ctx.out << "Campo: " << f.name << "\t" << f.type << "\t" << f.length << "\t"
                << f.decimals << "\n";
    return kSuccess;
}

int appendCommand(const std::vector<std::string>& args, Context& ctx) {
    if (args.size() < 2) return ctx.usage("incluir precisa do arquivo e de ao menos um CAMPO=VALOR");
    Workspace ws;
    WorkArea* area = openTable(ws, args[0], true, false);
    if (!area) return ctx.engineFault();
    // Every value is checked before the append, so a bad one leaves no record.
    std::vector<std::pair<std::string, engine::Value>> values;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::size_t eq = args[i].find('=');
        if (eq == std::string::npos)
            return ctx.usage("argumento sem \"=\": \"" + args[i] + "\" (use CAMPO=VALOR)");
        const std::string name = args[i].substr(0, eq);
        const engine::FieldDescriptor* field = area->header().field(name);
        if (!field) return ctx.fail("campo inexistente: " + name);
        std::string problem;
        auto value = parseFieldValue(*field, args[i].substr(eq + 1), problem);
        if (!value) return ctx.fail("campo " + field->name + ": " + problem);
        values.emplace_back(field->name, std::move(*value));
    }
    if (!area->append()) return ctx.engineFault();
    for (const auto& [name, value] : values)
        if (!area->put(name, value)) return ctx.engineFault();
    const std::uint32_t record = area->recNo();
    if (!area->commit()) return ctx.engineFault();
    area->unlock();
    ctx.out << record << "\n";
    return kSuccess;
}

int listCommand(const std::vector<std::string>& args, Context& ctx) {
    if (args.empty()) return ctx.usage("listar precisa de um arquivo");
    bool withDeleted = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--deletados")
            withDeleted = true;
        else
            return ctx.usage("opção desconhecida: " + args[i]);
    }
    Workspace ws;
    ws.settings().deletedHidden = !withDeleted;
    WorkArea* area = openTable(ws, args[0], true, true);
    if (!area) return ctx.engineFault();
    for (area->goTop(); !area->eof(); area->skip()) {
        ctx.out << area->recNo() << (area->deleted() ? "*" : "");
        for (const auto& f : area->fields()) {
            ctx.out << "\t";
            if (f.type == 'M') {
                const engine::Value memo = area->get(f.name);
                ctx.out << formatMemo(std::get<std::string>(memo));
            } else {
                ctx.out << formatStoredField(f, area->stored(f.name));
            }
        }
        ctx.out << "\n";
        if (ctx.error) return ctx.engineFault();
    }
    return ctx.error ? ctx.engineFault() : kSuccess;
}

using Command = std::function<int(const std::vector<std::string>&, Context&)>;

const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> table = {
        {"criar-tabela", createTableCommand},
        {"info", infoCommand},
        {"incluir", appendCommand},
        {"listar", listCommand},
    };
    return table;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Context ctx{out, err, std::nullopt};
    if (args.empty()) return ctx.usage("falta o comando");
    const auto it = commands().find(args[0]);
    if (it == commands().end()) return ctx.usage("comando desconhecido: " + args[0]);
    // Every engine error is reported once, in Portuguese, as the command's
    // failure; none is retried.
    engine::ScopedErrorHandler handler([&ctx](const EngineError& e) {
        if (!ctx.error) ctx.error = e;
        return ErrorAction::Default;
    });
    return it->second(std::vector<std::string>(args.begin() + 1, args.end()), ctx);
}

}  // namespace corvane::admin
