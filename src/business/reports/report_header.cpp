/*
 * Builds the five header lines of a report page from a HeaderContent, using fitted and centred to
 * cut or pad each piece to fixed columns. The width chooses the company line and the blanks
 * between the date and the page, and a graphic printer gets one blank fewer.
 */
#include "business/reports/report_header.h"

namespace corvane::reports {

QString fitted(const QString& text, int width) {
    return text.leftJustified(width, u' ', true);
}

QString centred(const QString& text, int width) {
    if (text.size() >= width) return text.left(width);
    // Example: "ABC" in width 8 gives left = 5 / 2 = 2. That makes "  ABC", which fitted pads with
    // three blanks on the right.
    const qsizetype left = (width - text.size()) / 2;
    return fitted(QString(left, u' ') + text, width);
}

QStringList headerLines(const HeaderContent& c) {
    const QString rule(c.width, u'-');
    QString company;
    int gap = 0;  // blanks between the date and the page on a text printer
    switch (c.width) {
        // 32 + 1 + 15 = 48 columns. The date line is 10 + 28 + 7 + 3 = 48 columns.
        case 48:
            company = fitted(c.companyName, 32) + u' ' + fitted(c.companyPhone, 15);
            gap = 28;
            break;
        case 40:
            company = fitted(c.companyName, 40);
            gap = 20;
            break;
        // Any width other than 48 or 40 gets the 80-column layout: 64 + 1 + 15 = 80, and 10 + 60 +
        // 7 + 3 = 80 on the date line.
        default:
            company = fitted(c.companyName, 64) + u' ' + fitted(c.companyPhone, 15);
            gap = 60;
            break;
    }
    if (c.kind == PrinterKind::Graphic) --gap;
    // The page is zero-padded to three digits; a page above 999 prints all its digits and makes
    // the line longer.
    const QString dateLine = c.date.toString(QStringLiteral("dd/MM/yyyy")) + QString(gap, u' ') +
                             QStringLiteral("Página:") +
                             QStringLiteral("%1").arg(c.page, 3, 10, QLatin1Char('0'));
    return {company, rule, dateLine, centred(c.title, c.width), rule};
}

}  // namespace corvane::reports
