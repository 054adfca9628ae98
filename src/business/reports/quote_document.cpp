/*
 * Builds the client's copy of a quote from the quote read for printing, the company record and the
 * printer settings, with each text trimmed and each amount already formatted. quoteDocument is the
 * entry point: it takes the logo from the printer settings, the firm block from firmLines and the
 * client block from clientRows, and it formats the number, dates, lines, total and observation.
 * The helpers share one rule, kept by joined and filledFields: a blank part disappears, leaving no
 * stray separator, label or empty row.
 */
#include "business/reports/quote_document.h"

#include "business/pictures/date_text.h"
#include "business/pictures/number_picture.h"
#include "station/settings.h"

namespace corvane::reports {
namespace {

// As wide as the fields (a line's total no wider than the quote's total
// field): the document shows every amount whole, in the quote screen's marks
// and rounding.
const pictures::Picture kQuantity = pictures::Picture::parse(QStringLiteral("@E 9,999,999,999.999"));
const pictures::Picture kAmount = pictures::Picture::parse(QStringLiteral("@E 99,999,999,999.99"));

// Trimming drops whatever blanks the picture leaves around the figure, so the document holds only
// the digits and marks.
QString amount(double value, const pictures::Picture& picture) {
    return pictures::formatNumber(value, picture).trimmed();
}

// The parts that are filled in, trimmed, joined by the separator.
QString joined(const QStringList& parts, const QString& separator) {
    // For example, joined({"Rua A ", "", " Centro"}, " — ") gives "Rua A — Centro". If every part
    // is blank the result is empty, and callers test it with isEmpty to leave the whole line out.
    QStringList filled;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty()) filled << part.trimmed();
    return filled.join(separator);
}

QString cityAndState(const QString& city, const QString& state) {
    // "Campinas" and "SP" give "Campinas/SP". If only one of them is filled, it appears without
    // the slash.
    return joined({city, state}, QStringLiteral("/"));
}

const QString kDash = QStringLiteral(" — ");

QStringList firmLines(const station::Company& c) {
    QStringList lines;
    if (!c.cnpj.trimmed().isEmpty()) lines << QStringLiteral("CNPJ/CPF: ") + c.cnpj.trimmed();
    const QString address = joined({c.address, c.district, cityAndState(c.city, c.state)}, kDash);
    if (!address.isEmpty()) lines << address;
    // The labels are added only to filled values, so a missing phone or e-mail stays an empty
    // part. joined then drops it, and the " · " appears only when both are present.
    const QString phone = c.phone.trimmed().isEmpty() ? QString() : QStringLiteral("Telefone: ") + c.phone.trimmed();
    const QString email = c.email.trimmed().isEmpty() ? QString() : QStringLiteral("E-mail: ") + c.email.trimmed();
    const QString contact = joined({phone, email}, QStringLiteral(" · "));
    if (!contact.isEmpty()) lines << contact;
    if (!c.homePage.trimmed().isEmpty()) lines << c.homePage.trimmed();
    return lines;
}

// Labels are kept as given; only the values are trimmed, and a field with a blank value is
// dropped.
std::vector<DocumentField> filledFields(const std::vector<DocumentField>& fields) {
    std::vector<DocumentField> filled;
    for (const DocumentField& f : fields)
        if (!f.value.trimmed().isEmpty()) filled.push_back({f.label, f.value.trimmed()});
    return filled;
}

std::vector<std::vector<DocumentField>> clientRows(const ReceiptClient& c, const QString& name) {
    std::vector<std::vector<DocumentField>> rows;
    // A row keeps only its filled fields and is left out when none remains. A phone-and-mobile row
    // with only the mobile filled becomes a one-field row.
    const auto add = [&rows](const std::vector<DocumentField>& fields) {
        std::vector<DocumentField> filled = filledFields(fields);
        if (!filled.empty()) rows.push_back(std::move(filled));
    };
    // name is the document's clientName, which is empty only when both the name and the trade name
    // are blank. In that case the code is the one row shown.
    if (name.isEmpty()) {
        // The client was removed from the register after the quote.
        add({{QStringLiteral("Cliente"), QStringLiteral("código ") + c.code.trimmed()}});
        return rows;
    }
    add({{QStringLiteral("Cliente"), name}});
    // When the name is blank, clientName is the trade name itself, so this comparison keeps the
    // trade name from being shown twice.
    if (c.tradeName.trimmed() != name) add({{QStringLiteral("Nome fantasia"), c.tradeName}});
    add({{QStringLiteral("CPF/CNPJ"), c.taxNumber}});
    const QString street = joined({c.address, c.number, c.complement}, QStringLiteral(", "));
    const QString postcode =
        c.postcode.trimmed().isEmpty() ? QString() : QStringLiteral("CEP ") + c.postcode.trimmed();
    add({{QStringLiteral("Endereço"),
          joined({street, c.district, cityAndState(c.city, c.state), postcode}, kDash)}});
    add({{QStringLiteral("Telefone"), c.phone}, {QStringLiteral("Celular"), c.mobile}});
    add({{QStringLiteral("E-mail"), c.email}});
    return rows;
}

// The observation as typed, its lines kept; trailing blanks of the field go.
QString observationText(const QString& observation) {
    QString text = observation;
    // Windows line ends become single breaks, so each typed line stays one line. The loop then
    // removes trailing blanks and breaks; leading blanks stay.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    return text;
}

}  // namespace

QString readableNumber(const QString& code) {
    const QString trimmed = code.trimmed();
    qsizetype zeros = 0;
    while (zeros + 1 < trimmed.size() && trimmed[zeros] == u'0') ++zeros;
    return trimmed.mid(zeros);
}

QuoteDocument quoteDocument(const ReceiptQuote& quote, const station::Company& company,
                            const station::PrinterSettings& printer) {
    QuoteDocument d;
    // The logo is used only when the header-picture setting starts with 'S' and a path is set.
    // Otherwise logoPath stays empty and both sizes stay 0.
    if (printer.headerPicture.trimmed().startsWith(u'S') && !printer.picturePath.trimmed().isEmpty()) {
        d.logoPath = printer.picturePath.trimmed();
        d.logoWidthCm = printer.pictureWidth;
        d.logoHeightCm = printer.pictureHeight;
    }
    d.firmName = company.name.trimmed();
    d.firmLines = firmLines(company);
    d.firmPhone = company.phone.trimmed();
    d.code = quote.code.trimmed();
    d.number = readableNumber(quote.code);
    // An invalid date, such as an empty ORC_Data, becomes an empty text rather than the formatting
    // of a null date.
    d.date = quote.date.isValid() ? pictures::formatDate(quote.date) : QString();
    d.validUntil = quote.deadline.isValid() ? pictures::formatDate(quote.deadline) : QString();
    if (quote.client) {
        const ReceiptClient& c = *quote.client;
        // The name is preferred and the trade name is the fallback. This same value is passed to
        // clientRows, which decides from it which rows to show.
        d.clientName = c.name.trimmed().isEmpty() ? c.tradeName.trimmed() : c.name.trimmed();
        d.clientRows = clientRows(c, d.clientName);
    }
    // Each item gives one document line. Quantities use the three-decimal picture and the unit
    // value and total use the two-decimal one, both with the document's marks.
    for (const ReceiptItem& item : quote.items)
        d.lines.push_back({item.code.trimmed(), item.description.trimmed(), item.unit.trimmed(),
                           amount(item.quantity, kQuantity), amount(item.unitValue, kAmount),
                           amount(item.total, kAmount)});
    d.total = amount(quote.total, kAmount);
    d.observation = observationText(quote.observation);
    return d;
}

}  // namespace corvane::reports
