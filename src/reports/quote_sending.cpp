/*
 * Sends one quote from the quote list in one of four ways. sendQuote opens CLI, ITE, ORC and IOR,
 * gets the quote through printableQuote at 80 columns, and builds the QuoteDocument from the
 * station's company and printer settings before dispatching. Save-as asks the user for a file.
 * E-mail and WhatsApp first write the PDF to defaultQuotePdf, then launch xdg-email or xdg-open
 * without waiting, and log the sending only when the launch call returns true. Failures that come
 * later reach the failed callbacks, which are tied to the context object.
 */
#include "reports/quote_sending.h"

#include "business/access/activity_log.h"
#include "business/reports/quote_document.h"
#include "business/reports/quote_message.h"
#include "reports/quote_document_output.h"
#include "reports/quote_receipts.h"
#include "reports/report_tables.h"
#include "station/this_station.h"
#include "ui/desktop_programs.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"

#include <QDir>
#include <QFileInfo>

namespace corvane::reports {
namespace {

// The title of every warning shown while sending.
const QString kError = QStringLiteral("Erro no Envio do Orçamento");

// writeQuotePdf fills in the error on failure. The warning is shown here, so callers only need to
// return.
bool savePdf(const QuoteDocument& document, const QString& file) {
    QString error;
    if (writeQuotePdf(document, file, error)) return true;
    ui::warning(error, kError);
    return false;
}

// The PDF's folder opened on the desktop, to take the file from; a failure
// is told.
void openFolder(const QString& file, QObject* context) {
    // The folder is the file's absolute directory, which also names the place in the failure
    // message.
    const QString folder = QFileInfo(file).absolutePath();
    const auto failed = [folder](const QString& reason) {
        ui::warning(QStringLiteral("Não foi possível abrir a pasta %1 (%2).").arg(folder, reason),
                    kError);
    };
    // The failed callback receives the reason when xdg-open cannot be run on the folder.
    ui::startDesktopProgram(QStringLiteral("xdg-open"), {folder}, context, failed);
}

void logSent(const QString& code) {
    access::GERA_LOG(station::thisStation(), QStringLiteral("Orçamento Enviado:") + code);
}

// Cancelling (an empty name) does nothing. A save is never logged as a sending.
void saveAs(const QuoteDocument& document) {
    QString file = ui::chooseFile({ui::FileDialogKind::Save,
                                   QStringLiteral("Salvar o Orçamento em PDF"),
                                   defaultQuotePdf(station::workingFolder(), document.code),
                                   QStringLiteral("*.pdf")});
    if (file.isEmpty()) return;
    // The check ignores case, so "A.PDF" is kept as typed, while "A" becomes "A.pdf".
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
    if (savePdf(document, file))
        ui::information(QStringLiteral("Orçamento gravado em\n%1").arg(file));
}

// The PDF always goes to the default place, not to a chosen file. The recipient, when known, is
// the last argument after the attachment.
void email(const QuoteDocument& document, const ReceiptQuote& quote, QObject* context) {
    const QString file = defaultQuotePdf(station::workingFolder(), document.code);
    if (!savePdf(document, file)) return;
    QStringList arguments{QStringLiteral("--utf8"),    QStringLiteral("--subject"),
                          quoteSubject(document),      QStringLiteral("--body"),
                          quoteMessage(document),      QStringLiteral("--attach"),
                          file};
    // Without the client's address the message opens addressed to no one.
    const QString recipient = quote.client ? quote.client->email.trimmed() : QString();
    if (!recipient.isEmpty()) arguments << recipient;
    // Where the PDF is said first; its folder opens once that has been read.
    const auto failed = [file, context](const QString& reason) {
        ui::warning(QStringLiteral("Não foi possível abrir o programa de e-mail (%1).\n\n"
                                   "O orçamento foi salvo em\n%2\n"
                                   "Anexe esse arquivo a uma mensagem no seu programa de e-mail.")
                        .arg(reason, file),
                    kError);
        openFolder(file, context);
    };
    // When the start call returns false, the sending is not logged.
    if (!ui::startDesktopProgram(QStringLiteral("xdg-email"), arguments, context, failed)) return;
    logSent(document.code);
}

// A missing client is checked first. NotMobile breaks out of the switch to the message after it.
QString mobileRefusal(const ReceiptQuote& quote, MobileProblem problem) {
    if (!quote.client) return QStringLiteral("O orçamento não tem cliente: não há celular para enviar pelo WhatsApp.");
    const QString typed = quote.client->mobile.trimmed();
    switch (problem) {
        case MobileProblem::Missing:
            return QStringLiteral("O cliente não tem celular cadastrado.\n"
                                  "Informe o celular com o DDD no cadastro do cliente para enviar pelo WhatsApp.");
        case MobileProblem::NoAreaCode:
            return QStringLiteral("O celular do cliente, %1, está sem o DDD.\n"
                                  "Corrija-o no cadastro do cliente para enviar pelo WhatsApp.")
                .arg(typed);
        case MobileProblem::NotMobile:
            break;
    }
    return QStringLiteral("O número %1 do cliente não é de celular (o DDD e nove dígitos começando por 9).\n"
                          "Corrija-o no cadastro do cliente para enviar pelo WhatsApp.")
        .arg(typed);
}

void whatsApp(const QuoteDocument& document, const ReceiptQuote& quote, QObject* context) {
    // With no client, an empty text is checked, which makes whatsAppNumber report a problem rather
    // than a number.
    const auto number = whatsAppNumber(quote.client ? quote.client->mobile : QString());
    // The number is checked before any PDF is written, so a refused number leaves no file.
    if (const auto* problem = std::get_if<MobileProblem>(&number)) {
        ui::warning(mobileRefusal(quote, *problem), kError);
        return;
    }
    const QString file = defaultQuotePdf(station::workingFolder(), document.code);
    if (!savePdf(document, file)) return;
    // The message is fully encoded into the link, so its text reaches xdg-open as a single
    // argument.
    const QUrl link = whatsAppLink(std::get<QString>(number), quoteMessage(document));
    const auto failed = [file, context](const QString& reason) {
        ui::warning(QStringLiteral("Não foi possível abrir o WhatsApp (%1).\n\n"
                                   "O orçamento foi salvo em\n%2\n"
                                   "Envie esse arquivo ao cliente pelo WhatsApp.")
                        .arg(reason, file),
                    kError);
    };
    // The folder first, so that the chat opens over it and the PDF can be
    // dragged into it.
    openFolder(file, context);
    // The sending is logged only when xdg-open was started. A failure reported later does not undo
    // the log.
    if (!ui::startDesktopProgram(QStringLiteral("xdg-open"), {link.toString(QUrl::FullyEncoded)},
                                 context, failed))
        return;
    logSent(document.code);
}

}  // namespace

// The PDF goes in the "pdf" subfolder of the working folder. For example, working folder /w gives
// /w/pdf/ followed by quotePdfName(code).
QString defaultQuotePdf(const QString& workingFolder, const QString& code) {
    return QDir(workingFolder).absoluteFilePath(QStringLiteral("pdf/") + quotePdfName(code));
}

void sendQuote(QuoteSending way, const QString& code, QObject* context) {
    // The quote list has them open; whatever is missing is opened here.
    const ReportTables tables({"CLI", "ITE", "ORC", "IOR"});
    if (!tables.complete()) return;
    // printableQuote does the refusing. An empty result ends here without further messages.
    const std::optional<ReceiptQuote> quote = printableQuote(code, 80);
    if (!quote) return;
    const station::Settings& s = station::settings();
    const QuoteDocument document = quoteDocument(*quote, s.company, s.printer);
    switch (way) {
        case QuoteSending::Preview: previewQuoteDocument(document); break;
        case QuoteSending::SavePdf: saveAs(document); break;
        case QuoteSending::Email: email(document, *quote, context); break;
        case QuoteSending::WhatsApp: whatsApp(document, *quote, context); break;
    }
}

}  // namespace corvane::reports
