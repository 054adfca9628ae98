// The quote of the receipt tests, written into a station's tables: a client
// with accents and a long name, five lines with a description longer than
// any receipt column, a seven-digit unit value, three-decimal quantities, a
// line whose product must round half away from zero, a seven-digit total,
// and a 300-character observation with a line break. Besides it, quotes that
// must be refused and a quote of a client that is not registered.
#pragma once

#include "client_fixture.h"

#include <QString>

#include <string>

namespace corvane::reports::test {

inline const char* const kReceiptQuote = "0000000042";

inline std::string fixtureObservation() {
    const QString text = QStringLiteral(
        "Validade da proposta: 15 dias.\nPagamento: 30% na aprovação e o restante na entrega, "
        "em até três parcelas sem juros. Instalação conforme a disponibilidade do cliente; a "
        "montagem das cadeiras está incluída. Preços válidos para São Paulo e região. Garantia "
        "de um ano.");
    // The field's whole width, ending with a word to look for.
    return (text.leftJustified(296, u' ', true) + QStringLiteral(" FIM")).toStdString();
}

inline void addReceiptFixture(const std::string& folder) {
    using engine::Date;
    addRecords(folder + "/CLI00.DBF",
               {{{"CLI_Codigo", "000007"},
                 {"CLI_Nome", "Maria da Conceição Gonçalves Ribeiro de Albuquerque Sá"},
                 {"CLI_Insc", "12.345.678-9 SSP/SP"},
                 {"CLI_CNPJ", "123.456.789-09"},
                 {"CLI_Ender", "Avenida Brigadeiro Luís Antônio de Souza"},
                 {"CLI_Numero", "1234-A"},
                 {"CLI_Bairro", "Jardim Paulistano e Adjacências"},
                 {"CLI_Comple", "Bloco B, apartamento 152"},
                 {"CLI_Cid", "São José dos Campos"},
                 {"CLI_UF", "SP"},
                 {"CLI_Fone1", "(12) 3333-4444"},
                 {"CLI_Celula", "(12) 99876-5432"},
                 {"CLI_OBS", "Prefere contato à tarde; entregar na portaria com o Sr. João, "
                             "que confere as notas. Não aceita entregas aos sábados."}}});
    addRecords(folder + "/ITE00.DBF",
               {{{"ITE_Codigo", "0000000101"},
                 {"ITE_Desc", "Cadeira de escritório giratória com braços reguláveis"},
                 {"ITE_Unid", "UN"}},
                {{"ITE_Codigo", "0000000102"}, {"ITE_Desc", "Mesa de reunião em L"}, {"ITE_Unid", "PÇ"}},
                {{"ITE_Codigo", "0000000103"}, {"ITE_Desc", "Cabo de rede Cat6 (metro)"}, {"ITE_Unid", "M"}},
                {{"ITE_Codigo", "0000000104"}, {"ITE_Desc", "Instalação e configuração"}, {"ITE_Unid", "H"}},
                {{"ITE_Codigo", "0000000105"},
                 {"ITE_Desc", "Papel A4 75g, caixa com dez resmas"},
                 {"ITE_Unid", "CX"}}});
    const auto quote = [](const char* code, const char* client, const char* status, double total,
                          const std::string& observation) {
        return RecordFields{{"ORC_Codigo", code},
                            {"ORC_CodCli", client},
                            {"ORC_Data", engine::Date::fromYmd(2008, 3, 17)},
                            {"ORC_Prazo", engine::Date::fromYmd(2008, 4, 1)},
                            {"ORC_Situ", status},
                            {"ORC_OBS", observation},
                            {"ORC_Total", total}};
    };
    addRecords(folder + "/ORC00.DBF",
               {quote(kReceiptQuote, "000007", "F", 4527992.92, fixtureObservation()),
                quote("0000000043", "", "A", 1.5, "Retirar no balcão"),
                quote("0000000044", "000099", "A", 3.0, ""),
                quote("0000000045", "000007", "C", 1.5, ""),
                quote("0000000046", "000007", "T", 1.5, ""),
                quote("0000000047", "000007", "A", 0, "")});
    const auto line = [](const char* quote, const char* item, const char* sequence,
                         double quantity, double value) {
        return RecordFields{{"IOR_CodORC", quote},
                            {"IOR_CodIte", item},
                            {"IOR_Sequen", sequence},
                            {"IOR_Quant", quantity},
                            {"IOR_Valor", value}};
    };
    addRecords(folder + "/IOR00.DBF",
               {// 5.518,80; 1.234.567,89; 2.901,23 (of 2.901,232 45); 5,00 (of 4,995);
                // 3.285.000,00: 4.527.992,92 in all.
                line(kReceiptQuote, "0000000101", "001", 12, 459.90),
                line(kReceiptQuote, "0000000102", "002", 1, 1234567.89),
                line("0000000043", "0000000103", "001", 1, 1.5),
                line(kReceiptQuote, "0000000103", "003", 1234.567, 2.35),
                line(kReceiptQuote, "0000000104", "004", 1.5, 3.33),
                line(kReceiptQuote, "0000000105", "005", 15000, 219),
                line("0000000044", "0000000104", "001", 2, 1.5),
                line("0000000045", "0000000104", "001", 1, 1.5),
                line("0000000046", "0000000104", "001", 1, 1.5)});
}

// Besides the receipt's quotes (all of 17/03/2008, deadline 01/04/2008):
// a second client and quotes over three months in every status, one before
// the period of the tests (01/03/2008 to 30/04/2008) and one after it, and
// totals of six and seven digits.
inline void addReportFixture(const std::string& folder) {
    using engine::Date;
    addRecords(folder + "/CLI00.DBF",
               {{{"CLI_Codigo", "000008"}, {"CLI_Nome", "José Antônio Pereira & Filhos Comércio de Ferragens"}}});
    const auto quote = [](const char* code, const char* client, Date date, Date deadline,
                          const char* status, double total) {
        return RecordFields{{"ORC_Codigo", code}, {"ORC_CodCli", client}, {"ORC_Data", date},
                            {"ORC_Prazo", deadline}, {"ORC_Situ", status}, {"ORC_Total", total}};
    };
    addRecords(folder + "/ORC00.DBF",
               {quote("0000000050", "000008", Date::fromYmd(2008, 4, 2), Date::fromYmd(2008, 4, 30), "A", 123456.78),
                quote("0000000051", "000007", Date::fromYmd(2008, 4, 10), Date::fromYmd(2008, 3, 31), "C", 250),
                quote("0000000052", "000008", Date::fromYmd(2008, 4, 28), Date::fromYmd(2008, 5, 20), "F", 1234567.89),
                quote("0000000053", "000007", Date::fromYmd(2008, 2, 28), Date::fromYmd(2008, 3, 15), "A", 10.10),
                quote("0000000054", "000008", Date::fromYmd(2008, 3, 25), Date::fromYmd(2008, 4, 15), "A", 99999.99),
                quote("0000000055", "000007", Date::fromYmd(2008, 5, 2), Date::fromYmd(2008, 4, 20), "C", 77.70),
                quote("0000000056", "000007", Date::fromYmd(2008, 4, 5), Date::fromYmd(2008, 4, 25), "F", 300.30),
                quote("0000000057", "000008", Date::fromYmd(2008, 4, 20), Date::fromYmd(2008, 4, 22), "C", 2345678.90)});
}

}  // namespace corvane::reports::test
