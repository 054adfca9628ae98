// The five header lines every report page starts with, in the three widths
// of the program's reports and receipts.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace corvane::reports {

enum class PrinterKind { Text, Graphic };

struct HeaderContent {
    int width = 80;  // 80, 48 or 40 columns
    PrinterKind kind = PrinterKind::Graphic;
    QString title;
    QDate date;
    int page = 1;
    QString companyName;
    QString companyPhone;
};

// The company line, a rule, the date and page line, the title centred and a
// rule. The date line fills the width on text printers and stops one column
// short on graphic ones; text printer lines still need their accents
// stripped.
QStringList headerLines(const HeaderContent& content);

// The text centred in the width, the odd blank going to the right; a longer
// text keeps its first characters.
QString centred(const QString& text, int width);

// The text cut or blank-padded to exactly the width.
QString fitted(const QString& text, int width);

}  // namespace corvane::reports
