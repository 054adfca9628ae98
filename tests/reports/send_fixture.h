// The quotes sent in the sending tests, written into a station's tables: a
// quote of three lines for a client with every field filled in (e-mail and
// mobile), one of seventy lines that runs over several pages for a client
// without e-mail whose mobile lacks the DDD, one for a client whose mobile
// is a landline, one for a client without mobile, and a cancelled one.
#pragma once

#include "client_fixture.h"

#include <QString>

#include <string>

namespace corvane::reports::test {

// Quote codes are ten characters wide, the same width as the item codes built below; the cancelled
// quote is the one with status C.
inline const char* const kShortQuote = "0000000101";
inline const char* const kLongQuote = "0000000102";
inline const char* const kLandlineQuote = "0000000103";
inline const char* const kCancelledQuote = "0000000104";
inline const char* const kNoMobileQuote = "0000000105";
// The loop below gives the long quote sequences 1 to this count.
inline constexpr int kLongQuoteLines = 70;

// The seventy lines: quantity n of the item n % 12 at 10 + n: 141.645,00 in all.
inline double longQuoteLineValue(int n) {
    // Line n is worth 10 + n each at quantity n, so the total is the sum of n × (10 + n) for n
    // from 1 to 70: 10 × 2.485 + 116.795 = 141.645.
    return 10 + n;
}

// Adds the clients, twelve items, five quotes and their lines to CLI00, ITE00, ORC00 and IOR00
// under the folder. Codes tie them together: a quote names its client by CLI_Codigo, and a line
// names its quote and its item.
inline void addSendFixture(const std::string& folder) {
    using engine::Date;
    addRecords(folder + "/CLI00.DBF",
               {{{"CLI_Codigo", "000021"},
                 {"CLI_Nome", "Ana Luíza Gonçalves da Conceição"},
                 {"CLI_Fanta", "Ateliê Ana Luíza"},
                 {"CLI_CNPJ", "12.345.678/0001-90"},
                 {"CLI_Ender", "Rua Felipe Schmidt"},
                 {"CLI_Numero", "315"},
                 {"CLI_Comple", "Sala 402"},
                 {"CLI_Bairro", "Centro"},
                 {"CLI_Cid", "Florianópolis"},
                 {"CLI_UF", "SC"},
                 {"CLI_CEP", "88010-001"},
                 {"CLI_Fone1", "(48) 3222-1100"},
                 {"CLI_Celula", "(48) 99612-3456"},
                 {"CLI_Email", "ana.luiza@atelie.com.br"}},
                {{"CLI_Codigo", "000022"},
                 {"CLI_Nome", "Sérgio Brandão"},
                 {"CLI_Celula", "98877-6655"}},
                {{"CLI_Codigo", "000023"},
                 {"CLI_Nome", "Oficina Mecânica Irmãos Araújo"},
                 {"CLI_Celula", "(31) 3456-7890"}},
                {{"CLI_Codigo", "000024"}, {"CLI_Nome", "Padaria Pão de Mel"}}});
    // The twelve item descriptions in code order; index i becomes item 201 + i.
    const char* const descriptions[] = {
        "Cadeira giratória com braços reguláveis",
        "Mesa de reunião em L",
        "Cabo de rede Cat6 (metro)",
        "Instalação e configuração",
        "Papel A4 75g, caixa com dez resmas",
        "Armário de aço com duas portas e quatro prateleiras",
        "Grampeador",
        "Luminária de mesa articulada",
        "Caneta esferográfica azul (caixa com cinquenta)",
        "Organizador de cabos",
        "Manutenção preventiva de multifuncionais a laser",
        "Toner",
    };
    std::vector<RecordFields> items;
    // Item i gets the code 201 + i padded to ten digits, so 0 gives 0000000201, and cycles its
    // unit by i % 3 through UN, PÇ and CX.
    for (int i = 0; i < 12; ++i)
        items.push_back({{"ITE_Codigo", QStringLiteral("%1").arg(201 + i, 10, 10, QLatin1Char('0')).toStdString()},
                         {"ITE_Desc", descriptions[i]},
                         {"ITE_Unid", i % 3 == 0 ? "UN" : i % 3 == 1 ? "PÇ" : "CX"}});
    addRecords(folder + "/ITE00.DBF", items);
    // All quotes share the same two dates; only code, client, status, total and observation
    // differ, and the total is stored as given rather than summed from the lines.
    const auto quote = [](const char* code, const char* client, const char* status, double total,
                          const std::string& observation) {
        return RecordFields{{"ORC_Codigo", code},
                            {"ORC_CodCli", client},
                            {"ORC_Data", Date::fromYmd(2026, 3, 2)},
                            {"ORC_Prazo", Date::fromYmd(2026, 3, 17)},
                            {"ORC_Situ", status},
                            {"ORC_OBS", observation},
                            {"ORC_Total", total}};
    };
    // The cancelled quote has the short quote's client, so that client has both an open and a
    // cancelled quote.
    addRecords(folder + "/ORC00.DBF",
               {quote(kShortQuote, "000021", "A", 3826.03,
                      "Prazo de entrega: 10 dias úteis após a aprovação.\nPagamento: 50% na "
                      "aprovação e 50% na entrega. Instalação inclusa."),
                quote(kLongQuote, "000022", "A", 141645, ""),
                quote(kLandlineQuote, "000023", "A", 10, ""),
                quote(kCancelledQuote, "000021", "C", 10, ""),
                quote(kNoMobileQuote, "000024", "A", 10, "")});
    // A line refers to its item by index into the twelve, padded as the item codes are, and
    // carries a three-digit sequence, so 1 gives 001.
    const auto line = [](const char* quote, int item, int sequence, double quantity, double value) {
        return RecordFields{
            {"IOR_CodORC", quote},
            {"IOR_CodIte", QStringLiteral("%1").arg(201 + item, 10, 10, QLatin1Char('0')).toStdString()},
            {"IOR_Sequen", QStringLiteral("%1").arg(sequence, 3, 10, QLatin1Char('0')).toStdString()},
            {"IOR_Quant", quantity},
            {"IOR_Valor", value}};
    };
    // 919,80 + 5,00 (of 4,995) + 2.901,23 (of 2.901,232 45) = 3.826,03.
    std::vector<RecordFields> lines{line(kShortQuote, 0, 1, 2, 459.90),
                                    line(kShortQuote, 3, 2, 1.5, 3.33),
                                    line(kShortQuote, 2, 3, 1234.567, 2.35),
                                    line(kLandlineQuote, 6, 1, 1, 10),
                                    line(kCancelledQuote, 6, 1, 1, 10),
                                    line(kNoMobileQuote, 6, 1, 1, 10)};
    for (int n = 1; n <= kLongQuoteLines; ++n)
        lines.push_back(line(kLongQuote, n % 12, n, n, longQuoteLineValue(n)));
    addRecords(folder + "/IOR00.DBF", lines);
}

}  // namespace corvane::reports::test
