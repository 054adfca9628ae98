// The lines of a quote receipt ("Comprovante de Orçamento") in its three
// widths: 80 columns (a page with page breaks), 48 and 40 columns (a strip
// for small receipt printers), each with its items on one or two lines.
// Every line is exactly as wide as the receipt, whatever the texts and
// amounts (see fitted_line.h).
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace corvane::reports {

struct ReceiptClient {
    QString code;                                                // 6
    QString name;                                                // 50
    QString registration;                                        // CLI_Insc, 20
    QString taxNumber;                                           // CLI_CNPJ, 18
    QString address, number, district, complement, city, state;  // 80 columns only
    QString phone, mobile;                                       // 15 each
    QString remarks;                                             // CLI_OBS, 180
    QString tradeName, postcode, email;  // the quote document's only
};

struct ReceiptItem {
    QString code;         // 10
    QString description;  // 50
    QString unit;         // 3
    double quantity = 0;
    double unitValue = 0;
    double total = 0;  // quantity × unit value, rounded to cents
};

struct ReceiptQuote {
    QString code;    // 10
    QString status;  // ORC_Situ
    std::optional<ReceiptClient> client;
    std::vector<ReceiptItem> items;
    double total = 0;     // ORC_Total
    QString observation;  // ORC_OBS, 300
    QDate date, deadline;  // ORC_Data, ORC_Prazo; null when empty
};

// "Em Aberto", "Cancelado", "Finalizado"; empty for any other status.
QString receiptStatusText(const QString& status);

class QuoteReceiptLayout {
public:
    // width 80, 48 or 40.
    QuoteReceiptLayout(int width, bool twoLineItems);

    int width() const { return width_; }

    // The quote and its status, then the client's lines when it has one.
    QStringList opening(const ReceiptQuote& quote) const;
    // Rule, column heading(s), rule.
    QStringList columnHeading() const;
    // The heading again at the top of a continued page (80 columns).
    QStringList continuedHeading() const;
    QStringList item(const ReceiptItem& item) const;
    // Rule, total, rule, and the observation's non-blank slices when asked.
    QStringList totals(const ReceiptQuote& quote, bool withObservation) const;
    // After two empty rows: the signature line and the client's name, then
    // on the strips the blank feed lines.
    QStringList signature(const ReceiptQuote& quote, int feedLines) const;

private:
    int width_;
    bool twoLines_;
};

}  // namespace corvane::reports
