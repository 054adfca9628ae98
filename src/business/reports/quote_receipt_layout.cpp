/*
 * Produces the receipt of a quote as fixed-width text lines, one method per block, each choosing
 * its layout by width_. The value 80 is the page layout, 48 is tested by name, and any other width
 * takes the narrow (40) branches and defaults. Callers take opening, columnHeading, each item,
 * totals and signature in that order, with continuedHeading at the top of a continued page. Widths
 * come from fitted and FittedLine, and the fields of each layout add up to the receipt's width.
 */
#include "business/reports/quote_receipt_layout.h"

#include "business/quotes/quote_rules.h"
#include "business/reports/fitted_line.h"
#include "business/reports/report_header.h"

namespace corvane::reports {
namespace {

const QString kBlank = QStringLiteral(" ");

// "Valor Total" and its dots up to the colon, then the amount; the dots give
// way to an amount too wide for its picture.
QString totalLine(double total, int dots) {
    // The fields total 11 + dots + 1 + the picture's 14 characters. The callers pass width_ − 26,
    // so 80 gives 54 dots, 48 gives 22 and 40 gives 14, each adding up to the full width.
    return FittedLine()
        .text(QStringLiteral("Valor Total"), 11)
        .text(QString(dots, u'.'), dots, dots - 3)
        .text(QStringLiteral(":"), 1)
        .amount(total, QStringLiteral("@E 999,999,999.99"))
        .toString();
}

// A remark typed on several lines as one printed line: its line breaks
// and tabs as blanks, so that the printer's rows stay the receipt's rows.
QString oneLine(QString text) {
    // Each break or tab becomes exactly one blank, so the length is kept. A "\r\n" becomes two
    // blanks.
    for (QChar& c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t') c = u' ';
    return text;
}

// The observation in consecutive slices of the width, each one printed
// line; blank slices are left out.
QStringList observationSlices(const QString& observation, int width) {
    const QString text = oneLine(observation);
    QStringList slices;
    // The slices are cut at fixed offsets, not at words. A 300-character observation on a
    // 48-column strip gives six full slices and a last one of 12 characters.
    for (qsizetype from = 0; from < text.size(); from += width) {
        const QString slice = text.mid(from, width);
        // Only a slice that is entirely blank is skipped; blanks inside a kept slice stay as
        // typed.
        if (!slice.trimmed().isEmpty()) slices.append(slice);
    }
    return slices;
}

}  // namespace

QString receiptStatusText(const QString& status) {
    if (status == quotes::kOpen) return QStringLiteral("Em Aberto");
    if (status == quotes::kCancelled) return QStringLiteral("Cancelado");
    if (status == quotes::kFinished) return QStringLiteral("Finalizado");
    // For any other status, the "Situação" text after the colon is left empty.
    return {};
}

QuoteReceiptLayout::QuoteReceiptLayout(int width, bool twoLineItems)
    : width_(width), twoLines_(twoLineItems && width != 80) {}

QStringList QuoteReceiptLayout::opening(const ReceiptQuote& quote) const {
    const QString status = receiptStatusText(quote.status);
    QStringList lines;
    // The page puts the code and the status on one line. The strips use two lines, with the
    // 48-column one keeping "Orçamento.:" and the 40-column one shortening it.
    if (width_ == 80) {
        lines << QStringLiteral("Orçamento.:") + fitted(quote.code, 10) +
                     QStringLiteral(" Situação do Orçamento:") + status;
    } else {
        lines << (width_ == 48 ? QStringLiteral("Orçamento.:") : QStringLiteral("Orçamento:")) +
                     fitted(quote.code, 10)
              << QStringLiteral("Situação:") + status;
    }
    // A quote without a client ends after its code and status lines.
    if (!quote.client) return lines;
    const ReceiptClient& c = *quote.client;
    // The code is fitted to six columns and followed by a slash, so the name always starts in the
    // same column.
    const QString code = fitted(c.code, 6) + u'/';
    const QString registration = fitted(c.registration, 20);
    const QString taxNumber = fitted(c.taxNumber, 18);
    const QString phone = fitted(c.phone, 15);
    const QString mobile = fitted(c.mobile, 15);
    // Only the page prints the address, the complement with city and state, and the client's
    // remarks, flattened to one line of 68. The strips show the name, registration, tax number and
    // phones, with the name cut to 30 at 48 columns and 25 at 40.
    switch (width_) {
        case 80:
            lines << QStringLiteral("Cliente:") + code + fitted(c.name, 50)
                  << QStringLiteral("RG/I.Estadual:") + registration +
                         QStringLiteral(" CPF/CNPJ:") + taxNumber
                  << QStringLiteral("Ender.:") + fitted(c.address, 29) + QStringLiteral(" Nro.:") +
                         fitted(c.number, 10) + QStringLiteral(" Bairro:") + fitted(c.district, 20)
                  << QStringLiteral("Complemento:") + fitted(c.complement, 25) +
                         QStringLiteral(" Cidade:") + fitted(c.city, 25) + QStringLiteral(" UF:") +
                         fitted(c.state, 2)
                  << QStringLiteral("Telefone:") + phone + QStringLiteral(" Celular:") + mobile
                  << QStringLiteral("Observações:") + fitted(oneLine(c.remarks), 68);
            break;
        case 48:
            lines << QStringLiteral("Cliente:") + code + fitted(c.name, 30)
                  << QStringLiteral("RG/I.Estadual:") + registration
                  << QStringLiteral("CPF/CNPJ:") + taxNumber
                  << QStringLiteral("Telefone:") + phone + QStringLiteral(" Celular:") + mobile;
            break;
        default:
            lines << QStringLiteral("Cliente:") + code + fitted(c.name, 25)
                  << QStringLiteral("RG/I.Estadual:") + registration
                  << QStringLiteral("CPF/CNPJ:") + taxNumber
                  << QStringLiteral("Fone:") + phone + QStringLiteral(" Cel:") + mobile;
            break;
    }
    return lines;
}

QStringList QuoteReceiptLayout::continuedHeading() const {
    QStringList lines;
    switch (width_) {
        case 80:
            lines << QStringLiteral(
                " Cód.Item  Descrição do Item              Unid.  Quantidade   "
                "V.Unit.    V.Total");
            break;
        case 48:
            if (twoLines_) {
                lines << QStringLiteral("Cód.Item    Descrição                      Unid.")
                      << QStringLiteral("     Quantidade    Valor Unitário    Valor Total");
            } else {
                lines << QStringLiteral("Cód.Item   Descrição    Unid.    Quant.  V.Total");
            }
            break;
        default:
            if (twoLines_) {
                lines << QStringLiteral("Cód.Item    Descrição              Unid.")
                      << QStringLiteral("    Quantidade    V. Unit    Valor Total");
            } else {
                lines << QStringLiteral("Descrição        Unid.   Quant.  V.Total");
            }
            break;
    }
    // This closing rule follows the heading. columnHeading adds a rule before it, so a continued
    // page gets the heading and one rule, while the first page gets rule, heading, rule.
    lines << QString(width_, u'-');
    return lines;
}

QStringList QuoteReceiptLayout::columnHeading() const {
    return QStringList{QString(width_, u'-')} + continuedHeading();
}

QStringList QuoteReceiptLayout::item(const ReceiptItem& i) const {
    const QString unit = fitted(i.unit, 3);
    if (width_ == 80) {
        // Field widths: 10 + 1 + 31 + 1 + 3 + 1 + quantity + 1 + unit value + 1 + total.
        return {FittedLine()
                    .text(i.code, 10)
                    .text(kBlank, 1)
                    .text(i.description, 31, 13)
                    .text(kBlank, 1)
                    .text(unit, 3)
                    .text(kBlank, 1)
                    .amount(i.quantity, QStringLiteral("@E 999,999.999"))
                    .text(kBlank, 1)
                    .amount(i.unitValue, QStringLiteral("@E 999,999.99"))
                    .text(kBlank, 1)
                    .amount(i.total, QStringLiteral("@E 999,999.99"))
                    .toString()};
    }
    const bool wide = width_ == 48;
    if (twoLines_) {
        // The first line is 10 + 2 + 31 + 2 + 3 = 48 at 48 columns, or 10 + 2 + 23 + 2 + 3 = 40 at
        // 40 columns. The amounts go on the second line.
        const QString described = fitted(i.code, 10) + QStringLiteral(" [") +
                                  fitted(i.description, wide ? 31 : 23) + QStringLiteral("] ") +
                                  unit;
        FittedLine amounts;
        if (wide) {
            // The empty text fields act only as gaps between the three amounts.
            amounts.amount(i.quantity, QStringLiteral("@E 999,999,999.999"))
                .text({}, 4, 3)
                .amount(i.unitValue, QStringLiteral("@E 999,999.99"))
                .text({}, 5, 4)
                .amount(i.total, QStringLiteral("@E 999,999,999.99"));
        } else {
            amounts.amount(i.quantity, QStringLiteral("@E 99,999,999.999"))
                .text(kBlank, 1)
                .amount(i.unitValue, QStringLiteral("@E 999,999.99"))
                .text(kBlank, 1)
                .amount(i.total, QStringLiteral("@E 999,999,999.99"));
        }
        return {described, amounts.toString()};
    }
    // On one line, the unit value is left out. At 48 columns the code is shown with a 13-wide
    // description; at 40 the code is dropped and the description gets 16.
    FittedLine line;
    if (wide) {
        line.text(i.code, 10).text(kBlank, 1).text(i.description, 13, 5);
    } else {
        line.text(i.description, 16, 8);
    }
    line.text(kBlank, 1)
        .text(unit, 3)
        .text(kBlank, 1)
        .amount(i.quantity, QStringLiteral("@E 9,999.999"))
        .text(kBlank, 1)
        .amount(i.total, QStringLiteral("@E 99,999.99"));
    return {line.toString()};
}

QStringList QuoteReceiptLayout::totals(const ReceiptQuote& quote, bool withObservation) const {
    const QString rule(width_, u'-');
    // The total line is the only one with a variable part, the dots, which are sized so the line
    // fills the width.
    QStringList lines{rule, totalLine(quote.total, width_ - 26), rule};
    if (withObservation) lines += observationSlices(quote.observation, width_);
    return lines;
}

QStringList QuoteReceiptLayout::signature(const ReceiptQuote& quote, int feedLines) const {
    // Without a client, the name line under the signature is blank.
    const QString name = quote.client ? quote.client->name : QString();
    // The page ignores feedLines. The strips add that many full-width blank rows after the name.
    if (width_ == 80) return {QString(41, u'_'), fitted(name, 50)};
    QStringList lines{QString(width_ == 48 ? 41 : 33, u'_'), fitted(name, width_)};
    for (int i = 0; i < feedLines; ++i) lines << QString(width_, u' ');
    return lines;
}

}  // namespace corvane::reports
