// The quote sent to the client from the quote list: its document previewed
// (and printed from there), saved as a PDF, attached to an e-mail in the
// desktop's mail program, or handed to WhatsApp.
#pragma once

#include <QString>

class QObject;

namespace corvane::reports {

enum class QuoteSending { Preview, SavePdf, Email, WhatsApp };

// Refuses, as the receipt does, a quote that cannot be printed. The e-mail
// and WhatsApp save the PDF in the folder "pdf" of the working folder, start
// the desktop's programs without waiting for them and log the sending;
// whatever goes wrong is told with the PDF's place. The context is the
// screen that asks: failures reported after it has closed are not shown.
void sendQuote(QuoteSending way, const QString& code, QObject* context);

// Where the e-mail and WhatsApp save the quote's PDF, and where "Salvar
// PDF" proposes it.
QString defaultQuotePdf(const QString& workingFolder, const QString& code);

}  // namespace corvane::reports
