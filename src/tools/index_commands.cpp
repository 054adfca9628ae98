// indexar and verificar.
#include "tools/admin_context.h"

#include <filesystem>

namespace corvane::admin {
using engine::cdx::IndexProblem;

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
    return "problema desconhecido";
}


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
    try {
        if (!area->ordCreate(plain[1], plain[2], descending)) return ctx.engineFault();
    } catch (const std::invalid_argument& e) {
        return ctx.fail("não foi possível criar a tag " + plain[1] + ": " + e.what());
    }
    return ws.closeAll() ? kSuccess : ctx.engineFault();
}

int verifyCommand(const Args& args, Context& ctx) {
    if (args.size() > 1) return ctx.usage("verificar aceita um arquivo ou uma pasta");
    if (args.empty() || std::filesystem::is_directory(args[0]))
        return verifyFolderCommand(args.empty() ? "." : args[0], ctx);
    engine::Workspace ws;
    engine::WorkArea* area = openTable(ws, args[0], true, true);
    if (!area) return ctx.engineFault();
    const auto problems = area->verifyIndex();
    if (ctx.error) return ctx.engineFault();
    for (const IndexProblem& p : problems)
        ctx.err << "corvane-dados: " << args[0] << ": "
                << (p.tag.empty() ? "diretório de tags" : "tag " + p.tag) << ": "
                << describeIndexProblem(p)
                << "\n";
    if (!problems.empty())
        return ctx.fail(args[0] + ": " + std::to_string(problems.size()) +
                        " problema(s) encontrado(s) no índice");
    ctx.out << args[0] << ": " << area->recCount() << " registro(s), " << area->orderCount()
            << " tag(s), nenhum problema encontrado\n";
    return kSuccess;
}

}  // namespace corvane::admin
