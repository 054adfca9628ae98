// The quote as a document for the client (an A4 "Orçamento" with the firm's
// logo and data, the client, the lines, the total and the observation):
// every text and amount already formatted, so that whatever paints it only
// places them.
#pragma once

#include "business/reports/quote_receipt_layout.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace corvane::station {
struct Company;
struct PrinterSettings;
}  // namespace corvane::station

namespace corvane::reports {

struct DocumentField {
    QString label;  // "CPF/CNPJ"
    QString value;
};

struct DocumentLine {
    QString code, description, unit;
    QString quantity, unitValue, total;  // "1.234,567", "2,35", "2.901,23"
};

struct QuoteDocument {
    // The logo of the printer configuration when it is switched on and set,
    // with the size configured for it (centimetres, 0 when not set).
    QString logoPath;
    double logoWidthCm = 0, logoHeightCm = 0;

    QString firmName;
    // CNPJ/CPF, address, phone and e-mail, home page: those filled in.
    QStringList firmLines;
    QString firmPhone;

    QString code;    // as stored, "0000000042"
    QString number;  // as the client reads it, "42"
    QString date;    // "17/03/2008"
    QString validUntil;

    QString clientName;  // the name, else the trade name; empty without one
    // Rows of one or two fields (phone beside mobile); only those filled.
    std::vector<std::vector<DocumentField>> clientRows;

    std::vector<DocumentLine> lines;
    QString total;        // "4.527.992,92"
    QString observation;  // its own line breaks kept, trailing blanks gone
};

// The document of a quote read for printing, with the company record and
// the printer configuration (its logo).
QuoteDocument quoteDocument(const ReceiptQuote& quote, const station::Company& company,
                            const station::PrinterSettings& printer);

// A quote number as the client reads it: without the zeros in front.
QString readableNumber(const QString& code);

}  // namespace corvane::reports
