#include "reports/quote_receipts.h"

#include "station/this_station.h"
#include "data/engine/text.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"
#include "quotes/money.h"
#include "reports/quote_receipt_layout.h"
#include "reports/report_dispatch.h"
#include "reports/report_tables.h"
#include "reports/text_preview.h"
#include "ui/message_box.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace corvane::reports {
namespace {

const QString kTitle = QStringLiteral("Orçamento");
const QString kError = QStringLiteral("Erro");

// A character field at its full width, blanks included.
QString field(engine::WorkArea& table, std::string_view name) {
    return QString::fromStdString(engine::utf8FromCp1252(table.stored(name)));
}

// A quote with a client code has the client block, blank when the client is
// gone.
std::optional<ReceiptClient> readClient(const QString& code) {
    if (code.trimmed().isEmpty()) return std::nullopt;
    ReceiptClient client;
    client.code = code;
    engine::WorkArea& cli = *station::workspace().area("CLI");
    cli.setOrder(1);
    if (!data::seekWhole(cli, code.toStdString(), 6)) return client;
    client.name = field(cli, "CLI_Nome");
    client.registration = field(cli, "CLI_Insc");
    client.taxNumber = field(cli, "CLI_CNPJ");
    client.address = field(cli, "CLI_Ender");
    client.number = field(cli, "CLI_Numero");
    client.district = field(cli, "CLI_Bairro");
    client.complement = field(cli, "CLI_Comple");
    client.city = field(cli, "CLI_Cid");
    client.state = field(cli, "CLI_UF");
    client.phone = field(cli, "CLI_Fone1");
    client.mobile = field(cli, "CLI_Celula");
    client.remarks = field(cli, "CLI_OBS");
    return client;
}

// The quote's lines in the order they were added.
std::vector<ReceiptItem> readItems(const QString& code) {
    engine::Workspace& ws = station::workspace();
    engine::WorkArea& lines = *ws.area("IOR");
    lines.setOrder(1);
    data::scopeText(lines, code.toStdString());
    std::vector<ReceiptItem> items;
    const engine::ReadPass pass(&lines);
    for (lines.goTop(); !lines.eof(); lines.skip()) {
        ReceiptItem item;
        item.code = field(lines, "IOR_CodIte");
        item.quantity = lines.number("IOR_Quant");
        item.unitValue = lines.number("IOR_Valor");
        item.total = quotes::Amount::line(quotes::thousandths(item.quantity), quotes::cents(item.unitValue))
                         .twoDecimals();
        const std::string itemCode = lines.stored("IOR_CodIte");
        item.description = QString::fromStdString(data::RETORNA_DESCITE(ws, itemCode));
        item.unit = QString::fromStdString(data::RETORNA_UNIDITE(ws, itemCode));
        items.push_back(std::move(item));
    }
    data::scopeText(lines, std::nullopt);
    return items;
}

// The quote to print, or nothing after saying why it cannot be printed.
std::optional<ReceiptQuote> printableQuote(const QString& code, int width) {
    engine::WorkArea& quotes = *station::workspace().area("ORC");
    quotes.setOrder(1);
    if (!data::seekWhole(quotes, code.toStdString(), 10)) {
        ui::warning(QStringLiteral("Orçamento não Cadastrado"), kError);
        return std::nullopt;
    }
    ReceiptQuote quote;
    quote.code = field(quotes, "ORC_Codigo");
    quote.status = field(quotes, "ORC_Situ");
    if (quote.status == QStringLiteral("C")) {
        ui::warning(QStringLiteral("Orçamento foi Cancelado não pode ser impresso"), kError);
        return std::nullopt;
    }
    // The menu's receipt screen refuses a quote turned into a sale; the
    // quote list, which can show one, gets the same answer.
    if (quote.status == QStringLiteral("T")) {
        ui::warning(QStringLiteral("Orçamento Transformado em Venda, não pode ser impresso"), kError);
        return std::nullopt;
    }
    quote.total = quotes.number("ORC_Total");
    quote.observation = field(quotes, "ORC_OBS");
    const QString clientCode = field(quotes, "ORC_CodCli");
    quote.items = readItems(quote.code);
    if (quote.items.empty()) {
        ui::warning(width == 80
                        ? QStringLiteral("Não existe nenhum item nesse orçamento que possa ser impresso")
                        : QStringLiteral("Não existe nenhum item nesse Orçamento para que possa ser impresso"),
                    kError);
        return std::nullopt;
    }
    quote.client = readClient(clientCode);
    return quote;
}

// One whole receipt through its own output; false when the output could not
// be opened or delivered.
bool printReceipt(ReportOutput output, const ReceiptQuote& quote, int width) {
    const station::Settings& s = station::settings();
    const QuoteReceiptLayout layout(width, s.receipt.linesPerItem.trimmed() == QStringLiteral("2"));
    ReportFrame report(output);
    const QDate today = QDate::currentDate();
    const bool opened = width == 80   ? report.CABECALHO(kTitle, today, report.NPAG, true)
                        : width == 48 ? report.CABECALHO48(kTitle, today, report.NPAG, true)
                                      : report.CABECALHO40(kTitle, today, report.NPAG, true);
    if (!opened) return false;
    const auto say = [&report](const QStringList& lines) {
        for (const QString& line : lines) report.say(line);
    };
    say(layout.opening(quote));
    say(layout.columnHeading());
    for (const ReceiptItem& item : quote.items) {
        // The strips are one continuous page.
        if (width == 80 && report.pageFull()) {
            report.nextPage();
            say(layout.continuedHeading());
        }
        say(layout.item(item));
    }
    say(layout.totals(quote, s.receipt.printRemarks.trimmed() == QStringLiteral("S")));
    report.skipRows(2);
    say(layout.signature(quote, int(std::clamp<long>(s.receipt.feedLines, 0, 99))));
    return width == 80 ? report.FINALIZA_RELATORIO(kTitle) : report.FINALIZA_RELATORIO4048(kTitle);
}

void COMPROVANTE_ORCAMENTO(int width, ReportOutput output, const QString& code, int copies) {
    SET_TEXT_PREVIEW(false, 5, 2, true);
    // The menu's receipt screen has opened only ORC, the quote list all four.
    const ReportTables tables({"CLI", "ITE", "ORC", "IOR"});
    if (!tables.complete()) return;
    const std::optional<ReceiptQuote> quote = printableQuote(code, width);
    if (!quote) return;
    // Copies are printouts: a preview or a file is made once.
    const int printouts = output == ReportOutput::Printer ? std::max(1, copies) : 1;
    for (int i = 0; i < printouts; ++i)
        if (!printReceipt(output, *quote, width)) break;
}

}  // namespace

void COMPROVANTE_ORCAMENTO80(ReportOutput output, const QString& code, int copies) {
    COMPROVANTE_ORCAMENTO(80, output, code, copies);
}

void COMPROVANTE_ORCAMENTO48(ReportOutput output, const QString& code, int copies) {
    COMPROVANTE_ORCAMENTO(48, output, code, copies);
}

void COMPROVANTE_ORCAMENTO40(ReportOutput output, const QString& code, int copies) {
    COMPROVANTE_ORCAMENTO(40, output, code, copies);
}

void registerQuoteReceipt() {
    registerReport(QStringLiteral("Comprovante de Orçamento"),
                   [](ReportOutput output, const ReportArguments& arguments) {
                       // (code, origin, copies): the receipt opens what
                       // its origin has not opened.
                       const QString code = arguments.value(0).toString();
                       const int copies = arguments.value(2).toInt();
                       const QString width = station::settings().receipt.columns.trimmed();
                       if (width == QStringLiteral("80")) {
                           COMPROVANTE_ORCAMENTO80(output, code, copies);
                       } else if (width == QStringLiteral("48")) {
                           COMPROVANTE_ORCAMENTO48(output, code, copies);
                       } else if (width == QStringLiteral("40")) {
                           COMPROVANTE_ORCAMENTO40(output, code, copies);
                       } else {
                           ui::warning(QStringLiteral("O Orçamento está configurado para %1 colunas; "
                                                      "escolha 40, 48 ou 80 em Utilitários > "
                                                      "Configurações de Orçamentos.")
                                           .arg(width.isEmpty() ? QStringLiteral("nenhuma") : width),
                                       kError);
                       }
                   });
}

}  // namespace corvane::reports
