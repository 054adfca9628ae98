/*
 * Defines the fixed list of tables the program works with. Each entry gives two names, its fields
 * in stored order as name, dBase type letter, width and decimals, and its index tags with their
 * key expressions. The list is built once on first use and kept for the program's run, so the
 * references and pointers the lookups return stay valid. The lookups are linear scans with exact,
 * case-sensitive comparison, and openingOrder is a separate list kept by hand beside the entries.
 */
#include "data/catalogue.h"

namespace corvane::data {
namespace {

// Field order matters: checkTable compares stored fields position by position, so moving a field
// here makes every existing file of that table fail its check.
std::vector<TableDefinition> build() {
    std::vector<TableDefinition> t;
    // In the dBase layout a record holds a one-byte deletion flag before its fields, so a record
    // of this table takes 1 + 4 + 50 = 55 bytes.
    t.push_back({"GRI00", "GRI", {{"GRI_Codigo", 'C', 4, 0}, {"GRI_Desc", 'C', 50, 0}},
                 {{"GRI001", "GRI_Codigo"}, {"GRI002", "GRI_Desc"}}});
    t.push_back({"GRC00", "GRC", {{"GRC_Codigo", 'C', 4, 0}, {"GRC_Desc", 'C', 50, 0}},
                 {{"GRC001", "GRC_Codigo"}, {"GRC002", "GRC_Desc"}}});
    // This entry and TOR00 are the only ones that pass the trailing flags: this one sets both,
    // TOR00 only the second. VER is also the only second name missing from openingOrder.
    t.push_back({"VERSAO", "VER", {{"VERSAO", 'C', 30, 0}}, {}, true, true});
    // Decimals are non-zero only on N fields, the only type whose decimals checkTable compares,
    // and every D field in the list is 8 wide, the dBase date width.
    t.push_back({"CLI00",
                 "CLI",
                 {
                     {"CLI_Codigo", 'C', 6, 0},  {"CLI_Nome", 'C', 50, 0},
                     {"CLI_Fanta", 'C', 50, 0},  {"CLI_Ender", 'C', 40, 0},
                     {"CLI_Numero", 'C', 10, 0}, {"CLI_DCad", 'D', 8, 0},
                     {"CLI_UF", 'C', 2, 0},      {"CLI_CEP", 'C', 10, 0},
                     {"CLI_Fone1", 'C', 15, 0},  {"CLI_Fone2", 'C', 15, 0},
                     {"CLI_Fone3", 'C', 15, 0},  {"CLI_CNPJ", 'C', 18, 0},
                     {"CLI_Insc", 'C', 20, 0},   {"CLI_Contat", 'C', 20, 0},
                     {"CLI_FAX", 'C', 15, 0},    {"CLI_CobEnd", 'C', 35, 0},
                     {"CLI_CobCEP", 'C', 10, 0}, {"CLI_CobCid", 'C', 25, 0},
                     {"CLI_CobUF", 'C', 2, 0},   {"CLI_Comple", 'C', 25, 0},
                     {"CLI_Bairro", 'C', 25, 0}, {"CLI_Email", 'C', 50, 0},
                     {"CLI_Celula", 'C', 15, 0}, {"CLI_CobBai", 'C', 25, 0},
                     {"CLI_CobCom", 'C', 25, 0}, {"CLI_OBS", 'C', 180, 0},
                     {"CLI_Pai", 'C', 50, 0},    {"CLI_Mae", 'C', 50, 0},
                     {"CLI_PFone", 'C', 15, 0},  {"CLI_MFone", 'C', 15, 0},
                     {"CLI_PEnd", 'C', 40, 0},   {"CLI_MEnd", 'C', 40, 0},
                     {"CLI_PBai", 'C', 25, 0},   {"CLI_MBai", 'C', 25, 0},
                     {"CLI_PCid", 'C', 25, 0},   {"CLI_MCid", 'C', 25, 0},
                     {"CLI_PUF", 'C', 2, 0},     {"CLI_MUF", 'C', 2, 0},
                     {"CLI_EMP", 'C', 30, 0},    {"CLI_Cargo", 'C', 30, 0},
                     {"CLI_ETel", 'C', 15, 0},   {"CLI_EEnd", 'C', 40, 0},
                     {"CLI_EBai", 'C', 25, 0},   {"CLI_ECid", 'C', 25, 0},
                     {"CLI_EUF", 'C', 2, 0},     {"CLI_ERes", 'C', 50, 0},
                     {"CLI_Ref1", 'C', 50, 0},   {"CLI_Ref2", 'C', 50, 0},
                     {"CLI_Ref3", 'C', 50, 0},   {"CLI_RTel1", 'C', 15, 0},
                     {"CLI_RTel2", 'C', 15, 0},  {"CLI_RTel3", 'C', 15, 0},
                     {"CLI_SPC", 'C', 15, 0},    {"CLI_SPCD", 'D', 8, 0},
                     {"CLI_Sera", 'C', 15, 0},   {"CLI_SeraD", 'D', 8, 0},
                     {"CLI_Conju", 'C', 50, 0},  {"CLI_ERG", 'D', 8, 0},
                     {"CLI_DNasc", 'D', 8, 0},   {"CLI_Limite", 'N', 14, 2},
                     {"CLI_TLimi", 'C', 1, 0},   {"CLI_Cid", 'C', 25, 0},
                     {"CLI_CobNro", 'C', 10, 0}, {"CLI_CobM", 'L', 1, 0},
                     {"CLI_Renda", 'N', 14, 2},  {"CLI_CodGRU", 'C', 4, 0},
                 },
                 {{"CLI001", "CLI_Codigo"},
                  {"CLI002", "CLI_Nome"},
                  {"CLI003", "CLI_Fanta"},
                  {"CLI004", "CLI_CNPJ"},
                  {"CLI005", "CLI_FONE1"},
                  {"CLI006", "CLI_FONE2"},
                  {"CLI007", "CLI_FONE3"},
                  {"CLI008", "CLI_Celula"},
                  {"CLI009", "CLI_Fax"},
                  {"CLI010", "CLI_Insc"},
                  {"CLI011", "Day(CLI_DNasc)"},
                  {"CLI012", "CLI_CodGRU"}}});
    t.push_back({"USU00",
                 "USU",
                 {{"USU_Codigo", 'C', 4, 0},
                  {"USU_Nome", 'C', 50, 0},
                  {"USU_Login", 'C', 10, 0},
                  {"USU_Senha", 'C', 10, 0},
                  {"USU_AI", 'C', 1, 0}},
                 {{"USU001", "USU_Codigo"}, {"USU002", "USU_Nome"}, {"USU003", "USU_Login"}}});
    t.push_back({"EMP00",
                 "EMP",
                 {{"EMP_Codigo", 'C', 3, 0},
                  {"EMP_Nome", 'C', 80, 0},
                  {"EMP_CNPJ", 'C', 18, 0},
                  {"EMP_Ender", 'C', 50, 0},
                  {"EMP_Bairro", 'C', 30, 0},
                  {"EMP_Cid", 'C', 30, 0},
                  {"EMP_UF", 'C', 2, 0},
                  {"EMP_Fone", 'C', 15, 0},
                  {"EMP_Email", 'C', 80, 0},
                  {"EMP_HomeP", 'C', 80, 0},
                  {"EMP_OBS", 'C', 300, 0},
                  {"EMP_Valid", 'D', 8, 0}},
                 {}});
    t.push_back({"C000", "C00", {{"C_1", 'C', 10, 0}, {"C_2", 'C', 10, 0}, {"C_3", 'C', 10, 0}},
                 {}});
    t.push_back({"PER00",
                 "PER",
                 {{"PER_CodUSU", 'C', 4, 0},
                  {"PER_CodMOD", 'C', 20, 0},
                  {"PER_Desc", 'C', 60, 0},
                  {"PER_Ativo", 'C', 1, 0}},
                 {{"PER001", "PER_CodUSU"},
                  {"PER002", "PER_CodMod"},
                  {"PER003", "PER_CodUSU+PER_CodMod"}}});
    t.push_back({"LOG00",
                 "LOG",
                 {{"LOG_CodUSU", 'C', 4, 0},
                  {"LOG_DATA", 'D', 8, 0},
                  {"LOG_Desc", 'C', 60, 0},
                  {"LOG_Hora", 'C', 12, 0}},
                 {{"LOG001", "Dtos(LOG_Data)"},
                  {"LOG002", "LOG_CodUSU+DTos(LOG_Data)"},
                  {"LOG003", "LOG_CodUSU"}}});
    t.push_back({"ITE00",
                 "ITE",
                 {{"ITE_Codigo", 'C', 10, 0},
                  {"ITE_Desc", 'C', 50, 0},
                  {"ITE_Unid", 'C', 3, 0},
                  {"ITE_Valor", 'N', 14, 2},
                  {"ITE_CodGRI", 'C', 4, 0},
                  {"ITE_Obs", 'C', 300, 0}},
                 {{"ITE001", "ITE_Codigo"}, {"ITE002", "ITE_Desc"}, {"ITE003", "ITE_CodGRI"}}});
    // Shared by ORC00 and TOR00, so a change to a quote field changes the expected structure of
    // both tables.
    const std::vector<engine::FieldSpec> quote = {
        {"ORC_Codigo", 'C', 10, 0}, {"ORC_CodCli", 'C', 6, 0}, {"ORC_Data", 'D', 8, 0},
        {"ORC_Prazo", 'D', 8, 0},   {"ORC_Situ", 'C', 1, 0},   {"ORC_OBS", 'C', 300, 0},
        {"ORC_Total", 'N', 14, 2}};
    t.push_back({"ORC00",
                 "ORC",
                 quote,
                 {{"ORC001", "ORC_Codigo"},
                  {"ORC002", "ORC_Data"},
                  {"ORC003", "ORC_Prazo"},
                  {"ORC004", "ORC_CodCli+Dtos(ORC_Data)"},
                  {"ORC005", "ORC_CodCli+DTos(ORC_Prazo)"},
                  {"ORC006", "ORC_CodCli"}}});
    std::vector<engine::FieldSpec> scratch = quote;
    // end() - 1 places the new field before ORC_Total, giving TOR00 eight fields with ORC_NomeC
    // seventh; a stored TOR00 with only the seven quote fields fails checkTable with "7 campos em
    // vez de 8".
    scratch.insert(scratch.end() - 1, {"ORC_NomeC", 'C', 50, 0});
    t.push_back({"TOR00",
                 "TOR",
                 scratch,
                 {{"TOR001", "ORC_Codigo"},
                  {"TOR002", "Orc_Data"},
                  {"TOR003", "Orc_Prazo"},
                  {"TOR004", "Orc_NomeC"},
                  {"TOR005", "Orc_Codigo"}},
                 false,
                 true});
    // IOR_Quant is the only field with three decimals, and IOR002 is the only index entry that
    // passes a third value.
    t.push_back({"IOR00",
                 "IOR",
                 {{"IOR_CodORC", 'C', 10, 0},
                  {"IOR_CodIte", 'C', 10, 0},
                  {"IOR_Sequen", 'C', 3, 0},
                  {"IOR_Quant", 'N', 14, 3},
                  {"IOR_Valor", 'N', 14, 2}},
                 {{"IOR001", "IOR_CodORC"},
                  {"IOR002", "IOR_CODORC+IOR_Sequen", true},
                  {"IOR003", "IOR_CodITE"}}});
    return t;
}

}  // namespace

// A function-local static is built once, on the first call, and C++ makes concurrent first calls
// wait for that one build.
const std::vector<TableDefinition>& catalogue() {
    static const std::vector<TableDefinition> tables = build();
    return tables;
}

// Returns nullptr when no entry matches; the pointer refers into the static list, so it stays
// valid.
const TableDefinition* tableByBase(std::string_view base) {
    for (const TableDefinition& t : catalogue())
        if (t.base == base) return &t;
    return nullptr;
}

// Same scan over alias; the first matching entry is returned.
const TableDefinition* tableByAlias(std::string_view alias) {
    for (const TableDefinition& t : catalogue())
        if (t.alias == alias) return &t;
    return nullptr;
}

// Holds twelve names, matching the second name of every entry except VERSAO's. Nothing here ties
// this list to the catalogue, so each must be edited by hand.
const std::vector<std::string>& openingOrder() {
    static const std::vector<std::string> order = {"GRI", "GRC", "CLI", "USU", "EMP", "C00",
                                                   "PER", "LOG", "ITE", "ORC", "TOR", "IOR"};
    return order;
}

}  // namespace corvane::data
