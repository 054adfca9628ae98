/*
 * Converts between QDate and the screens' dd/mm/yyyy text, and explains why an entry was rejected.
 * parseDate splits the text on slashes and checks each part with numberPart and fullYear.
 * dateRefusal runs the same checks to tell a day that does not exist apart from a malformed or
 * incomplete entry.
 */
#include "business/pictures/date_text.h"

#include <QStringList>

namespace corvane::pictures {
namespace {

// A part of one or two digits (or up to four for the year); -1 otherwise.
int numberPart(const QString& part, int maxDigits) {
    const QString digits = part.trimmed();
    // Only plain ASCII digits count, so a sign, a letter or a blank part gives -1.
    if (digits.isEmpty() || digits.size() > maxDigits) return -1;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    }
    return digits.toInt();
}

int fullYear(const QString& part, int epoch) {
    const QString digits = part.trimmed();
    const int year = numberPart(digits, 4);
    // Three digits are refused, as neither a short year nor a full one.
    if (year < 0 || digits.size() == 3) return -1;
    if (digits.size() == 4) return year;
    // Two-digit years land in the hundred years from the epoch. With 1960, "59" gives
    // 1900+59=1959, which is below 1960, so the year is 2059, while "60" gives 1960.
    const int century = epoch / 100 * 100;
    return century + year < epoch ? century + 100 + year : century + year;
}

}  // namespace

QString formatDate(const QDate& date) {
    if (date.isNull()) return QStringLiteral("  /  /    ");
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

std::optional<QDate> parseDate(const QString& text, int epoch) {
    // Text of only blanks and slashes, such as the formatted empty date, reads as the null date.
    if (text.trimmed().remove(QLatin1Char('/')).trimmed().isEmpty()) return QDate();
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3) return std::nullopt;
    const int day = numberPart(parts[0], 2);
    const int month = numberPart(parts[1], 2);
    const int year = fullYear(parts[2], epoch);
    if (day < 0 || month < 0 || year < 0) return std::nullopt;
    const QDate date(year, month, day);
    // Month 0 or 13 is also refused here, since numberPart accepts any two digits.
    if (!date.isValid()) return std::nullopt;
    return date;
}

QString dateRefusal(const QString& text, int epoch) {
    if (parseDate(text, epoch)) return {};
    const QStringList parts = text.split(QLatin1Char('/'));
    // whole is true when every part parsed, so the date failed only the calendar check.
    const bool whole = parts.size() == 3 && numberPart(parts[0], 2) >= 0 &&
                       numberPart(parts[1], 2) >= 0 && fullYear(parts[2], epoch) >= 0;
    if (whole)
        return QStringLiteral("A data %1 não existe: confira o dia e o mês.").arg(text.trimmed());
    return QStringLiteral("A data %1 está incompleta: digite o dia, o mês e o ano (dd/mm/aaaa).")
        .arg(text.trimmed());
}

}  // namespace corvane::pictures
