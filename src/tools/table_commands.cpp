// criar-tabela, info, incluir, alterar, excluir.
#include "tools/admin_context.h"
#include "tools/admin_values.h"

#include <cstdio>

namespace corvane::admin {
namespace {

using engine::WorkArea;
using engine::Workspace;

// Empty parts are kept: "A::3" gives "A", "", "3". Text without the separator gives one part, and
// empty text gives one empty part. When find returns npos, substr takes the rest of the text.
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

using Assignments = std::vector<std::pair<std::string, engine::Value>>;

// Parses CAMPO=VALOR arguments against the table's fields. Every value is
// checked before anything is written, so a bad one changes nothing.
std::optional<Assignments> parseAssignments(WorkArea& area, const Args& args, std::size_t from,
                                            Context& ctx, int& code) {
    // The code is set only on failure: a missing "=" is a usage error, while an unknown field or
    // bad value is a fault. A field named twice is kept twice, in argument order.
    Assignments values;
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::size_t eq = args[i].find('=');
        if (eq == std::string::npos) {
            code = ctx.usage("argumento sem \"=\": \"" + args[i] + "\" (use CAMPO=VALOR)");
            return std::nullopt;
        }
        const std::string name = args[i].substr(0, eq);
        const engine::FieldDescriptor* field = area.header().field(name);
        if (!field) {
            code = ctx.fail("campo inexistente: " + name);
            return std::nullopt;
        }
        std::string problem;
        auto value = parseFieldValue(*field, args[i].substr(eq + 1), problem);
        if (!value) {
            code = ctx.fail("campo " + field->name + ": " + problem);
            return std::nullopt;
        }
        // The header's spelling of the field name is stored, not the typed one.
        values.emplace_back(field->name, std::move(*value));
    }
    return values;
}

// Writes the values into the locked current record, commits and unlocks. A
// failure leaves the table as it was: no half-changed record, no new one.
int writeRecord(WorkArea& area, const Assignments& values, Context& ctx) {
    bool ok = true;
    // The puts stop at the first failure, and commit runs only when all succeeded. Any failure
    // discards the changes, and unlock runs in every case.
    for (const auto& [name, value] : values) ok = ok && area.put(name, value);
    ok = ok && area.commit();
    if (!ok) area.discardChanges();
    area.unlock();
    return ok ? kSuccess : ctx.engineFault();
}

}  // namespace

int createTableCommand(const Args& args, Context& ctx) {
    // Each field is NOME:TIPO:LARGURA[:DECIMAIS]. For example, "VALOR:N:10:2" gives VALOR, 'N',
    // 10, 2, and "NOME:C:30" gets 0 decimals. The type must be a single character.
    if (args.size() < 2) return ctx.usage("criar-tabela precisa do arquivo e de ao menos um campo");
    std::vector<engine::FieldSpec> fields;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const auto parts = split(args[i], ':');
        // The width is parsed only when there are at least three parts. Decimals default to 0
        // unless a fourth part is given, and a fifth part fails the size check.
        const auto length = parts.size() >= 3 ? parseWhole(parts[2]) : std::nullopt;
        const auto decimals = parts.size() == 4 ? parseWhole(parts[3]) : std::optional<long>(0);
        if (parts.size() < 3 || parts.size() > 4 || parts[1].size() != 1 || !length || !decimals)
            return ctx.usage("campo mal descrito \"" + args[i] +
                             "\" (use NOME:TIPO:LARGURA[:DECIMAIS])");
        fields.push_back({parts[0], parts[1][0], int(*length), int(*decimals)});
    }
    // Beyond the shape of each spec, nothing is checked here; createTable decides whether the
    // fields are acceptable.
    if (!engine::createTable(args[0], fields)) return ctx.engineFault();
    return kSuccess;
}

int infoCommand(const Args& args, Context& ctx) {
    if (args.size() != 1) return ctx.usage("info precisa de um arquivo");
    Workspace ws;
    WorkArea* area = openTable(ws, args[0], true, true);
    if (!area) return ctx.engineFault();
    const engine::TableHeader& h = area->header();
    char version[8];
    // The version is printed as two upper-case hex digits after "0x", so 3 becomes "0x03".
    std::snprintf(version, sizeof version, "0x%02X", h.version);
    ctx.out << "Versão: " << version << "\n"
            << "Registros: " << area->recCount() << "\n"
            << "Cabeçalho: " << h.headerLength << "\n"
            << "Tamanho do registro: " << h.recordLength << "\n";
    for (const auto& f : h.fields)
        ctx.out << "Campo: " << f.name << "\t" << f.type << "\t" << f.length << "\t"
                << f.decimals << "\n";
    // Orders are numbered from 1, which is why the loop runs up to orderCount.
    for (int order = 1; order <= area->orderCount(); ++order) {
        const auto* tag = area->orderInfo(order);
        ctx.out << "Tag: " << tag->name << "\t" << tag->expression << "\t"
                << (tag->descending ? "descendente" : "ascendente") << "\t" << tag->keyLength
                << "\n";
    }
    return kSuccess;
}

int appendCommand(const Args& args, Context& ctx) {
    if (args.size() < 2) return ctx.usage("incluir precisa do arquivo e de ao menos um CAMPO=VALOR");
    Workspace ws;
    WorkArea* area = openTable(ws, args[0], true, false);
    if (!area) return ctx.engineFault();
    int code = kSuccess;
    // Values are parsed before append, so a bad value adds no record.
    const auto values = parseAssignments(*area, args, 1, ctx, code);
    if (!values) return code;
    if (!area->append()) return ctx.engineFault();
    // The new record's number is taken before the write and printed only when the write succeeds.
    const std::uint32_t record = area->recNo();
    code = writeRecord(*area, *values, ctx);
    if (code == kSuccess) ctx.out << record << "\n";
    return code;
}

int changeCommand(const Args& args, Context& ctx) {
    if (args.size() < 3)
        return ctx.usage("alterar precisa do arquivo, do registro e de ao menos um CAMPO=VALOR");
    Workspace ws;
    WorkArea* area = openTable(ws, args[0], true, false);
    if (!area) return ctx.engineFault();
    int code = kSuccess;
    const auto values = parseAssignments(*area, args, 2, ctx, code);
    if (!values) return code;
    // The record is locked only after every value has parsed; a refused lock returns its message.
    if (const auto problem = lockRecord(*area, args[1])) return ctx.fail(*problem);
    return writeRecord(*area, *values, ctx);
}

int deleteCommand(const Args& args, Context& ctx) {
    if (args.size() != 2) return ctx.usage("excluir precisa do arquivo e do registro");
    Workspace ws;
    WorkArea* area = openTable(ws, args[0], true, false);
    if (!area) return ctx.engineFault();
    if (const auto problem = lockRecord(*area, args[1])) return ctx.fail(*problem);
    if (!area->deleteRecord()) return ctx.engineFault();
    // With no values, the write only commits the deletion and unlocks.
    return writeRecord(*area, {}, ctx);
}

}  // namespace corvane::admin
