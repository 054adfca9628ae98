// Dates as the screens show and take them: dd/mm/yyyy.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace corvane::pictures {

// Two-digit years are read into the hundred years starting here.
inline constexpr int kDateEpoch = 1960;

// "dd/mm/yyyy"; the empty (null) date is "  /  /    ".
QString formatDate(const QDate& date);

// Reads "dd/mm/yyyy" or "dd/mm/yy" (blanks around the parts allowed). All
// blank gives the empty date; nothing when the text is no date, such as
// "31/02/2008" or a part left blank.
std::optional<QDate> parseDate(const QString& text, int epoch = kDateEpoch);

// Why the text typed into a date field is no date, for the user: a day
// that the month does not have, or a part left out. Empty for a date.
QString dateRefusal(const QString& text, int epoch = kDateEpoch);

}  // namespace corvane::pictures
