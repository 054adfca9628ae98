/*
 * Turns doubles into text through a picture template and reads typed text back under it.
 * formatNumber rounds with engine::roundedDecimal to the template's decimals and lays the digits
 * into a copy of the pattern, or shows asterisks when layNumber finds no room. parseNumber and
 * numberEntryState share readTyped, which takes the text apart, and valueIfFits, which checks
 * decimals and asks layNumber whether the value can be shown. As a result, an accepted value never
 * displays as asterisks.
 */
#include "ui/fields/number_picture.h"

#include "data/engine/value.h"

#include <cmath>

namespace corvane::ui {
namespace {

bool isDigitPosition(QChar c) { return c == QLatin1Char('9'); }

struct Separators {
    QChar decimal;
    QChar thousands;
};

Separators separatorsOf(const Picture& picture) {
    if (picture.european) return {QLatin1Char(','), QLatin1Char('.')};
    return {QLatin1Char('.'), QLatin1Char(',')};
}

// Counts every '9' after the first '.': "9,999.99" gives 2, a pattern with no point 0.
int decimalsOf(const QString& pattern) {
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    if (point < 0) return 0;
    int count = 0;
    for (qsizetype i = point + 1; i < pattern.size(); ++i) count += isDigitPosition(pattern[i]);
    return count;
}

// A number as decimal digits: the shortest text that reads back as the same
// double, so that 4.995 is rounded as the 4.995 the user sees.
struct DecimalDigits {
    bool negative = false;
    std::string whole;     // without leading zeros; "0" for none
    std::string fraction;  // exactly the template's decimals
};

// "-12.50" gives negative, whole "12", fraction "50"; for "0.25" the whole is stripped to empty,
// then put back as "0".
DecimalDigits roundedDigits(double value, int decimals) {
    std::string text = engine::roundedDecimal(value, decimals);
    DecimalDigits result;
    result.negative = !text.empty() && text.front() == '-';
    if (result.negative) text.erase(0, 1);
    const std::size_t point = text.find('.');
    result.whole = text.substr(0, point);
    result.fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // When the whole part is all zeros, find_first_not_of returns npos and erase clears the
    // string.
    result.whole.erase(0, result.whole.find_first_not_of('0'));
    if (result.whole.empty()) result.whole.push_back('0');
    return result;
}

// The value laid into the template; nothing when it does not fit.
std::optional<QString> layNumber(double value, const Picture& picture) {
    const QString& pattern = picture.pattern;
    if (!std::isfinite(value)) return std::nullopt;

    const Separators separators = separatorsOf(picture);
    const DecimalDigits digits = roundedDigits(value, decimalsOf(pattern));
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const qsizetype wholeEnd = point < 0 ? pattern.size() : point;
    QString result = pattern;

    // The whole part fills its positions from the right; the sign takes the
    // place just left of the first digit.
    qsizetype next = qsizetype(digits.whole.size());
    bool signPending = digits.negative;
    // For "9,999.99" and 1234.5 the 9s get 4, 3, 2, 1 from the right, and the ',' between them the
    // thousands separator. For 12 the ',' comes after the digits run out and becomes a blank, or
    // the '-' for -12.
    for (qsizetype i = wholeEnd - 1; i >= 0; --i) {
        const QChar c = pattern[i];
        const bool separator = c == QLatin1Char(',');
        if (!isDigitPosition(c) && !separator) continue;
        if (next > 0) {
            result[i] = separator ? separators.thousands : QLatin1Char(digits.whole[--next]);
        } else if (signPending) {
            result[i] = QLatin1Char('-');
            signPending = false;
        } else {
            result[i] = QLatin1Char(' ');
        }
    }
    // Digits or a sign left over mean the pattern has too few positions.
    if (next > 0 || signPending) return std::nullopt;

    if (point >= 0) {
        result[point] = separators.decimal;
        std::size_t taken = 0;
        for (qsizetype i = point + 1; i < pattern.size(); ++i) {
            // taken walks digits.fraction in step with the '9's after the point, whose count is
            // the decimals roundedDigits was asked for.
            if (isDigitPosition(pattern[i])) result[i] = QLatin1Char(digits.fraction[taken++]);
        }
    }
    return result;
}

}  // namespace

QString formatNumber(double value, const Picture& picture) {
    // A value that does not fit shows one asterisk per pattern character.
    return layNumber(value, picture).value_or(QString(picture.pattern.size(), QLatin1Char('*')));
}

namespace {

// The typed text taken apart; nothing when it is not a number at all.
struct TypedNumber {
    bool negative = false;
    QString whole;
    QString fraction;
    bool hasPoint = false;
};

// Only ASCII digits count, a '-' only at the start, thousands separators only before the decimal
// one; anything else, or a second decimal separator, gives nothing. European "1.234,5" reads as
// whole "1234", fraction "5".
std::optional<TypedNumber> readTyped(const QString& typed, const Picture& picture) {
    const Separators separators = separatorsOf(picture);
    TypedNumber number;
    QString text = typed;
    text.remove(QLatin1Char(' '));
    if (text.startsWith(QLatin1Char('-'))) {
        number.negative = true;
        text.remove(0, 1);
    }
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128) {
            (number.hasPoint ? number.fraction : number.whole) += c;
        } else if (c == separators.decimal && !number.hasPoint) {
            number.hasPoint = true;
        } else if (c == separators.thousands && !number.hasPoint) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    return number;
}

std::optional<double> valueIfFits(const TypedNumber& number, const Picture& picture) {
    if (number.fraction.size() > decimalsOf(picture.pattern)) return std::nullopt;
    // A point is refused in a template without decimals even with no digits after it, as in "12.".
    if (number.hasPoint && decimalsOf(picture.pattern) == 0) return std::nullopt;
    QString text = number.whole.isEmpty() ? QStringLiteral("0") : number.whole;
    if (!number.fraction.isEmpty()) text += QLatin1Char('.') + number.fraction;
    const double magnitude = text.toDouble();
    const double value = number.negative ? -magnitude : magnitude;
    // The fit test is layNumber itself, so only what formatNumber can show is accepted.
    if (!layNumber(value, picture)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> parseNumber(const QString& typed, const Picture& picture) {
    const std::optional<TypedNumber> number = readTyped(typed, picture);
    if (!number) return std::nullopt;
    if (number->negative && number->whole.isEmpty() && number->fraction.isEmpty()) {
        return std::nullopt;
    }
    return valueIfFits(*number, picture);
}

EntryState numberEntryState(const QString& typed, const Picture& picture) {
    QString rest = typed;
    rest.remove(QLatin1Char(' '));
    // Asterisks alone are formatNumber's form of a value too wide; they stand so the user can
    // delete them.
    if (!rest.isEmpty() && rest.count(QLatin1Char('*')) == rest.size()) {
        return EntryState::Intermediate;
    }
    const std::optional<TypedNumber> number = readTyped(typed, picture);
    if (!number) return EntryState::Invalid;
    // A lone "-" is still being typed, though parseNumber refuses it.
    if (number->whole.isEmpty() && number->fraction.isEmpty() && number->negative) {
        return EntryState::Intermediate;
    }
    return valueIfFits(*number, picture) ? EntryState::Acceptable : EntryState::Invalid;
}

}  // namespace corvane::ui
