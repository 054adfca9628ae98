#include "business/pictures/number_picture.h"

#include "data/engine/value.h"

#include <cmath>
#include <optional>

namespace corvane::pictures {
namespace {

bool isDigitPosition(QChar c) {
    return c == QLatin1Char('9');
}

// A number as decimal digits: the shortest text that reads back as the same
// double, so that 4.995 is rounded as the 4.995 the user sees.
struct DecimalDigits {
    bool negative = false;
    std::string whole;     // without leading zeros; "0" for none
    std::string fraction;  // exactly the template's decimals
};

DecimalDigits roundedDigits(double value, int decimals) {
    std::string text = engine::roundedDecimal(value, decimals);
    DecimalDigits result;
    result.negative = !text.empty() && text.front() == '-';
    if (result.negative) text.erase(0, 1);
    const std::size_t point = text.find('.');
    result.whole = text.substr(0, point);
    result.fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    result.whole.erase(0, result.whole.find_first_not_of('0'));
    if (result.whole.empty()) result.whole.push_back('0');
    return result;
}

// The value laid into the template; nothing when it does not fit.
std::optional<QString> layNumber(double value, const Picture& picture) {
    const QString& pattern = picture.pattern;
    if (!std::isfinite(value)) return std::nullopt;

    const DecimalDigits digits = roundedDigits(value, picture.decimals());
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const qsizetype wholeEnd = point < 0 ? pattern.size() : point;
    QString result = pattern;

    // The whole part fills its positions from the right; the sign takes the
    // place just left of the first digit.
    qsizetype next = qsizetype(digits.whole.size());
    bool signPending = digits.negative;
    for (qsizetype i = wholeEnd - 1; i >= 0; --i) {
        const QChar c = pattern[i];
        const bool separator = c == QLatin1Char(',');
        if (!isDigitPosition(c) && !separator) continue;
        if (next > 0) {
            result[i] = separator ? picture.thousandsMark() : QLatin1Char(digits.whole[--next]);
        } else if (signPending) {
            result[i] = QLatin1Char('-');
            signPending = false;
        } else {
            result[i] = QLatin1Char(' ');
        }
    }
    if (next > 0 || signPending) return std::nullopt;

    if (point >= 0) {
        result[point] = picture.decimalMark();
        std::size_t taken = 0;
        for (qsizetype i = point + 1; i < pattern.size(); ++i) {
            if (isDigitPosition(pattern[i])) result[i] = QLatin1Char(digits.fraction[taken++]);
        }
    }
    return result;
}

}  // namespace

QString formatNumber(double value, const Picture& picture) {
    return layNumber(value, picture).value_or(QString(picture.pattern.size(), QLatin1Char('*')));
}

bool numberFits(double value, const Picture& picture) {
    return layNumber(value, picture).has_value();
}

}  // namespace corvane::pictures
