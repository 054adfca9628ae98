// listar: the records of a table in natural order or in a tag's order within
// a scope, as the grid shows them.
#include "data/engine/ascii_case.h"
#include "tools/admin_context.h"
#include "tools/admin_values.h"

namespace corvane::admin {
namespace {

using engine::WorkArea;

struct ListOptions {
    std::string file;
    bool withDeleted = false;
    std::string order;  // number or tag name; empty: natural order
    std::optional<std::pair<std::string, std::string>> scope;
};

std::optional<ListOptions> parseOptions(const Args& args, std::string& problem) {
    ListOptions o;
    o.file = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--deletados") {
            o.withDeleted = true;
        } else if (args[i] == "--ordem" && i + 1 < args.size()) {
            o.order = args[++i];
        } else if (args[i] == "--escopo" && i + 2 < args.size()) {
            o.scope = {args[i + 1], args[i + 2]};
            i += 2;
        } else {
            problem = "opção desconhecida ou incompleta: " + args[i];
            return std::nullopt;
        }
    }
    if (o.scope && o.order.empty()) {
        problem = "--escopo precisa de --ordem";
        return std::nullopt;
    }
    return o;
}

// The users' passwords are stored as typed, because every station reads them
// so; a listing on a terminal (or in a script's log) must not show them.
bool isPassword(const std::string& field) { return engine::equalsIgnoreCase(field, "USU_Senha"); }

void printRecord(WorkArea& area, std::ostream& out) {
    out << area.recNo() << (area.deleted() ? "*" : "");
    for (const auto& f : area.fields()) {
        out << "\t";
        if (isPassword(f.name))
            out << (area.text(f.name).empty() ? "" : "********");
        else if (f.type == 'M')
            out << formatMemo(std::get<std::string>(area.get(f.name)));
        else
            out << formatStoredField(f, area.stored(f.name));
    }
    out << "\n";
}

// Sets the order and the scope; a fault message when they cannot be used.
std::optional<std::string> applyOrder(WorkArea& area, const ListOptions& o) {
    if (o.order.empty()) return std::nullopt;
    const auto number = parseWhole(o.order);
    const int order = number ? int(*number) : area.orderByName(o.order);
    if (!area.setOrder(order) || order == 0) return "ordem inexistente: " + o.order;
    if (!o.scope) return std::nullopt;
    const auto type = area.orderInfo(order)->keyType;
    std::string problem;
    const auto from = parseKeyValue(type, o.scope->first, problem);
    const auto to = from ? parseKeyValue(type, o.scope->second, problem) : std::nullopt;
    if (!to) return "escopo: " + problem;
    if (!area.ordScope(0, from) || !area.ordScope(1, to)) return "escopo inválido para a ordem";
    return std::nullopt;
}

}  // namespace

int listCommand(const Args& args, Context& ctx) {
    if (args.empty()) return ctx.usage("listar precisa de um arquivo");
    std::string problem;
    const auto options = parseOptions(args, problem);
    if (!options) return ctx.usage(problem);
    engine::Workspace ws;
    ws.settings().deletedHidden = !options->withDeleted;
    WorkArea* area = openTable(ws, options->file, true, true);
    if (!area) return ctx.engineFault();
    if (const auto fault = applyOrder(*area, *options)) return ctx.fail(*fault);
    const engine::ReadPass pass(area);
    for (area->goTop(); !area->eof() && !ctx.error; area->skip()) printRecord(*area, ctx.out);
    return ctx.error ? ctx.engineFault() : kSuccess;
}

}  // namespace corvane::admin
