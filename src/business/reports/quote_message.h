// What goes with a quote document sent to the client: the e-mail's subject,
// the short message of the e-mail and of WhatsApp, the PDF's name, and the
// client's mobile as WhatsApp takes it.
#pragma once

#include "business/reports/quote_document.h"

#include <QString>
#include <QUrl>

#include <variant>

namespace corvane::reports {

// "Orçamento 42 — Firm name".
QString quoteSubject(const QuoteDocument& document);

// Greeting, the total and the validity, the firm's phone, the firm.
QString quoteMessage(const QuoteDocument& document);

// "orcamento-0000000042.pdf".
QString quotePdfName(const QString& code);

enum class MobileProblem {
    Missing,     // nothing typed
    NoAreaCode,  // eight or nine digits: the DDD is missing
    NotMobile,   // a landline, or digits that make no Brazilian mobile
};

// The mobile as DDD and nine digits ("12998765432"), from what was typed
// ("(12) 99876-5432", "+55 12 99876-5432", "012 99876-5432"), or why it
// is not one.
std::variant<QString, MobileProblem> whatsAppNumber(const QString& typed);

// https://wa.me/55DDDNUMBER?text=… with the text encoded.
QUrl whatsAppLink(const QString& number, const QString& text);

}  // namespace corvane::reports
