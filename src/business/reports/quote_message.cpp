/*
 * Derives everything that goes out with a QuoteDocument: subject, message text, PDF file name and
 * WhatsApp link. The texts reuse the document's already formatted number, total, date and phone.
 * whatsAppNumber reduces a typed phone to DDD plus nine digits, and whatsAppLink puts the country
 * code 55 in front of it.
 */
#include "business/reports/quote_message.h"

namespace corvane::reports {

QString quoteSubject(const QuoteDocument& d) {
    const QString subject = QStringLiteral("Orçamento ") + d.number;
    // Without a firm name, the dash goes too and the subject is just "Orçamento 42".
    return d.firmName.isEmpty() ? subject : subject + QStringLiteral(" — ") + d.firmName;
}

QString quoteMessage(const QuoteDocument& d) {
    QString text = d.clientName.isEmpty() ? QStringLiteral("Olá!")
                                          : QStringLiteral("Olá, %1!").arg(d.clientName);
    text += QStringLiteral("\n\nSegue o orçamento nº %1, no valor total de R$ %2")
                .arg(d.number, d.total);
    if (!d.validUntil.isEmpty()) text += QStringLiteral(", válido até %1").arg(d.validUntil);
    text += QStringLiteral(".\n\nQualquer dúvida, estamos à disposição");
    if (!d.firmPhone.isEmpty()) text += QStringLiteral(" pelo telefone %1").arg(d.firmPhone);
    text += u'.';
    if (!d.firmName.isEmpty()) text += QStringLiteral("\n\nAtenciosamente,\n") + d.firmName;
    return text;
}

QString quotePdfName(const QString& code) {
    return QStringLiteral("orcamento-%1.pdf").arg(code.trimmed());
}

std::variant<QString, MobileProblem> whatsAppNumber(const QString& typed) {
    QString digits;
    for (const QChar c : typed)
        if (c >= u'0' && c <= u'9') digits += c;
    if (digits.isEmpty()) return MobileProblem::Missing;
    // The country code, the trunk zero, the zero with a carrier's code.
    if (digits.size() == 13 && digits.startsWith(QStringLiteral("55"))) digits.remove(0, 2);
    else if (digits.size() == 12 && digits.startsWith(u'0')) digits.remove(0, 1);
    else if (digits.size() == 14 && digits.startsWith(u'0')) digits.remove(0, 3);
    // After that stripping, eight or nine digits can only be a number without its DDD.
    if (digits.size() == 8 || digits.size() == 9) return MobileProblem::NoAreaCode;
    // No DDD has a zero; every mobile has nine digits starting with 9.
    if (digits.size() != 11 || digits[0] == u'0' || digits[1] == u'0' || digits[2] != u'9')
        return MobileProblem::NotMobile;
    return digits;
}

QUrl whatsAppLink(const QString& number, const QString& text) {
    // The number holds only ASCII digits here, so toLatin1 keeps it intact. The text is
    // percent-encoded so that its breaks, accents and "nº" survive in the query.
    return QUrl::fromEncoded(QByteArrayLiteral("https://wa.me/55") + number.toLatin1() +
                             QByteArrayLiteral("?text=") + QUrl::toPercentEncoding(text));
}

}  // namespace corvane::reports
