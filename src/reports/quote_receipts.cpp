/*
 * Prints the quote receipt at the width the station's settings give. kQuoteReceipt reads the
 * configured columns and calls the matching width function, which passes through
 * COMPROVANTE_ORCAMENTO: it ensures the four tables are open, reads the quote through
 * printableQuote and prints it once per printout. printReceipt builds each receipt from
 * QuoteReceiptLayout's sections, choosing the report frame's header and closing by width; only the
 * 80-column receipt is paged.
 */
#include "reports/quote_receipts.h"

#include "business/reports/quote_receipt_layout.h"
#include "business/reports/receipt_reader.h"
#include "station/this_station.h"
#include "reports/report_table.h"
#include "reports/report_tables.h"
#include "reports/text_preview.h"
#include "ui/message_box.h"

#include <algorithm>
#include <optional>
#include <variant>

namespace corvane::reports {
namespace {

const QString kTitle = QStringLiteral("Orçamento");
const QString kError = QStringLiteral("Erro");

// One whole receipt through its own output; false when the output could not
// be opened or delivered.
bool printReceipt(ReportOutput output, const ReceiptQuote& quote, int width) {
    // Settings are read on each printout; items take two lines only when the setting is exactly 2
    // after trimming, and the feed lines are clamped to 0 through 99.
    const station::Settings& s = station::settings();
    const QuoteReceiptLayout layout(width, s.receipt.linesPerItem.trimmed() == QStringLiteral("2"));
    ReportFrame report(reportOptions(output));
    const QDate today = QDate::currentDate();
    // 80 uses the paged header, 48 its own, and any other width the 40-column one.
    const bool opened = width == 80   ? report.CABECALHO(kTitle, today, report.page(), true)
                        : width == 48 ? report.CABECALHO48(kTitle, today, report.page(), true)
                                      : report.CABECALHO40(kTitle, today, report.page(), true);
    // A header that cannot open ends the printout before any line is written.
    if (!opened) return false;
    const auto say = [&report](const QStringList& lines) {
        for (const QString& line : lines) report.say(line);
    };
    say(layout.opening(quote));
    say(layout.columnHeading());
    for (const ReceiptItem& item : quote.items) {
        // The strips are one continuous page.
        if (width == 80 && report.pageFull()) {
            // On a full page the 80-column receipt breaks and repeats the layout's continued
            // heading before the next item.
            report.nextPage();
            say(layout.continuedHeading());
        }
        say(layout.item(item));
    }
    // Remarks are printed only when that setting is S after trimming.
    say(layout.totals(quote, s.receipt.printRemarks.trimmed() == QStringLiteral("S")));
    report.skipRows(2);
    say(layout.signature(quote, int(std::clamp<long>(s.receipt.feedLines, 0, 99))));
    // The closing call's answer is the printout's success; the 48 and 40 widths share one closing.
    return width == 80 ? report.FINALIZA_RELATORIO(kTitle) : report.FINALIZA_RELATORIO4048(kTitle);
}

void COMPROVANTE_ORCAMENTO(int width, ReportOutput output, const QString& code, int copies) {
    SET_TEXT_PREVIEW(false, 5, 2, true);
    // The menu's receipt screen has opened only ORC, the quote list all four.
    const ReportTables tables({"CLI", "ITE", "ORC", "IOR"});
    // Unless all four tables are available, nothing is printed.
    if (!tables.complete()) return;
    const std::optional<ReceiptQuote> quote = printableQuote(code, width);
    if (!quote) return;
    // Copies are printouts: a preview or a file is made once.
    const int printouts = output == ReportOutput::Printer ? std::max(1, copies) : 1;
    // A failed printout stops the rest, so an output that cannot be opened is not tried again once
    // per copy.
    for (int i = 0; i < printouts; ++i)
        if (!printReceipt(output, *quote, width)) break;
}

}  // namespace

std::optional<ReceiptQuote> printableQuote(const QString& code, int width) {
    // The read answers either the quote, moved out to the caller, or the reason it is refused,
    // each reason with its own warning.
    auto read = readReceipt(station::workspace(), code);
    if (auto* quote = std::get_if<ReceiptQuote>(&read)) return std::move(*quote);
    switch (std::get<ReceiptRefusal>(read)) {
        case ReceiptRefusal::NotFound:
            ui::warning(QStringLiteral("Orçamento não Cadastrado"), kError);
            break;
        // The menu's receipt screen refuses a quote turned into a sale; the
        // quote list, which can show one, gets the same answer.
        case ReceiptRefusal::Cancelled:
            ui::warning(QStringLiteral("Orçamento foi Cancelado não pode ser impresso"), kError);
            break;
        case ReceiptRefusal::Sold:
            ui::warning(QStringLiteral("Orçamento Transformado em Venda, não pode ser impresso"),
                        kError);
            break;
        case ReceiptRefusal::NoItems:
            // Only the wording differs by width: 80 columns use one sentence, 48 and 40 the other.
            ui::warning(
                width == 80
                    ? QStringLiteral("Não existe nenhum item nesse orçamento que possa ser impresso")
                    : QStringLiteral(
                          "Não existe nenhum item nesse Orçamento para que possa ser impresso"),
                kError);
            break;
    }
    return std::nullopt;
}

void COMPROVANTE_ORCAMENTO80(ReportOutput output, const QString& code, int copies) {
    COMPROVANTE_ORCAMENTO(80, output, code, copies);
}

void COMPROVANTE_ORCAMENTO48(ReportOutput output, const QString& code, int copies) {
    COMPROVANTE_ORCAMENTO(48, output, code, copies);
}

void COMPROVANTE_ORCAMENTO40(ReportOutput output, const QString& code, int copies) {
    COMPROVANTE_ORCAMENTO(40, output, code, copies);
}

// (code, origin, copies): the receipt opens what its origin has not opened.
const Report<ReceiptArguments> kQuoteReceipt{[](ReportOutput output,
                                                const ReceiptArguments& arguments) {
    // Any value but 80, 48 or 40 after trimming is refused with a warning naming it, or saying
    // none when it is empty.
    const QString width = station::settings().receipt.columns.trimmed();
    if (width == QStringLiteral("80")) {
        COMPROVANTE_ORCAMENTO80(output, arguments.quote, arguments.copies);
    } else if (width == QStringLiteral("48")) {
        COMPROVANTE_ORCAMENTO48(output, arguments.quote, arguments.copies);
    } else if (width == QStringLiteral("40")) {
        COMPROVANTE_ORCAMENTO40(output, arguments.quote, arguments.copies);
    } else {
        ui::warning(QStringLiteral("O Orçamento está configurado para %1 colunas; "
                                   "escolha 40, 48 ou 80 em Utilitários > "
                                   "Configurações de Orçamentos.")
                        .arg(width.isEmpty() ? QStringLiteral("nenhuma") : width),
                    kError);
    }
}};

}  // namespace corvane::reports
