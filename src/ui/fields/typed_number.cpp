/*
 * Reads text typed into a number field against a pictures::Picture, more leniently than a strict
 * parse. A lone thousands mark may stand for the decimal mark, and thousands marks pass only where
 * the template groups digits. read splits the text into a Reading and names its Problem.
 * readTypedNumber turns that into a value or a refusal message, and numberEntryState into the
 * state of text still being typed. Both judge size with pictures::numberFits.
 */
#include "ui/fields/typed_number.h"

#include "business/pictures/number_picture.h"

#include <QList>

#include <algorithm>

namespace corvane::ui {
namespace {

// read never sets TooLarge; readTypedNumber picks it when numberFits refuses the value.
enum class Problem { None, NotANumber, Unclear, TooManyDecimals, TooLarge };

struct Reading {
    bool negative = false;
    QString whole;     // digits only
    QString fraction;  // digits only
    // The decimal mark was read from a lone thousands mark, so the keys
    // still to come may show it was meant as a thousands mark after all.
    bool fromLoneMark = false;
    Problem problem = Problem::None;
};

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Where the template groups whole digits: the count of digits to the right
// of each of its ',' before the decimal point.
QList<int> groupingPlaces(const pictures::Picture& picture) {
    // For "999,999,999.99" the marks have 3 and 6 digits to their right, giving [3, 6].
    const qsizetype point = picture.pattern.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? picture.pattern : picture.pattern.left(point);
    QList<int> places;
    int digits = 0;
    for (qsizetype i = whole.size() - 1; i >= 0; --i) {
        if (whole[i] == QLatin1Char('9')) ++digits;
        if (whole[i] == QLatin1Char(',')) places << digits;
    }
    return places;
}

// The whole digits without their thousands marks; nothing when a mark
// stands where the template groups no digits, or has no digit on one side.
std::optional<QString> ungrouped(const QString& whole, const pictures::Picture& picture) {
    // Right to left, each mark needs a digit on each side, and the digits gathered so far must be
    // a grouping place. With [3, 6], "1,234,567" gives "1234567", while "1,23,456" (5 digits) and
    // "1,,234" are refused.
    const QChar mark = picture.thousandsMark();
    const QList<int> places = groupingPlaces(picture);
    QString digits;
    for (qsizetype i = whole.size() - 1; i >= 0; --i) {
        if (whole[i] != mark) {
            digits.prepend(whole[i]);
            continue;
        }
        const bool digitOnTheLeft = i > 0 && whole[i - 1] != mark;
        if (digits.isEmpty() || !digitOnTheLeft || !places.contains(int(digits.size()))) {
            return std::nullopt;
        }
    }
    return digits;
}

Reading read(const QString& typed, const pictures::Picture& picture) {
    const QChar decimal = picture.decimalMark();
    const QChar thousands = picture.thousandsMark();
    Reading r;
    QString text = typed;
    text.remove(QLatin1Char(' '));
    if (text.startsWith(QLatin1Char('-'))) {
        r.negative = true;
        text.remove(0, 1);
    }
    // After the sign only digits and the two marks may appear, so a '-' anywhere else makes it not
    // a number.
    const bool onlyNumberCharacters = std::all_of(text.begin(), text.end(), [&](QChar c) {
        return isAsciiDigit(c) || c == decimal || c == thousands;
    });
    const qsizetype decimalAt = text.indexOf(decimal);
    if (!onlyNumberCharacters || text.count(decimal) > 1 ||
        (decimalAt >= 0 && text.indexOf(thousands, decimalAt) >= 0)) {
        r.problem = Problem::NotANumber;
        return r;
    }

    QString whole = text;
    if (decimalAt >= 0) {
        whole = text.left(decimalAt);
        r.fraction = text.mid(decimalAt + 1);
    } else if (text.count(thousands) == 1) {
        const qsizetype at = text.indexOf(thousands);
        const qsizetype digitsAfter = text.size() - at - 1;
        // A lone thousands mark followed by at most max(2, decimals) digits is read as the decimal
        // mark: with two decimals, "12,5" is 12.5 and "1,234" is unclear. With no decimals,
        // "1,234" falls through to the grouping check, and "12,5" reads as a fraction too long.
        if (digitsAfter <= std::max(2, picture.decimals())) {
            whole = text.left(at);
            r.fraction = text.mid(at + 1);
            r.fromLoneMark = true;
        } else if (picture.decimals() > 0) {
            // "1.234" in a field with cents: a thousand, or a slip on the keypad.
            r.problem = Problem::Unclear;
            return r;
        }
    }
    // Marks left in the whole part must match the template's grouping; digits without marks pass
    // unchanged.
    const std::optional<QString> digits = ungrouped(whole, picture);
    if (!digits) {
        r.problem = Problem::Unclear;
        return r;
    }
    r.whole = *digits;
    // The reading stays filled even with too many decimals, so callers still see fromLoneMark.
    if (r.fraction.size() > picture.decimals()) r.problem = Problem::TooManyDecimals;
    return r;
}

bool isLoneSign(const Reading& r) { return r.negative && r.whole.isEmpty() && r.fraction.isEmpty(); }

double valueOf(const Reading& r) {
    QString text = r.whole.isEmpty() ? QStringLiteral("0") : r.whole;
    if (!r.fraction.isEmpty()) text += QLatin1Char('.') + r.fraction;
    const double magnitude = text.toDouble();
    return r.negative ? -magnitude : magnitude;
}

QString refusalText(Problem problem, const QString& typed, const pictures::Picture& picture) {
    const QString shown = QLatin1Char('"') + typed.trimmed() + QLatin1Char('"');
    const int decimals = picture.decimals();
    switch (problem) {
        case Problem::None: return {};
        case Problem::NotANumber:
            return QStringLiteral("O valor digitado não é um número: %1.").arg(shown);
        case Problem::Unclear:
            if (decimals == 0) {
                return QStringLiteral("Não foi possível entender o valor %1: digite apenas os "
                                      "algarismos, sem %2.")
                    .arg(shown, picture.european ? QStringLiteral("pontos")
                                                 : QStringLiteral("vírgulas"));
            }
            return QStringLiteral(
                       "Não foi possível entender o valor %1: use %2 para separar os "
                       "decimais, por exemplo %3.")
                .arg(shown,
                     picture.european ? QStringLiteral("a vírgula") : QStringLiteral("o ponto"),
                     pictures::formatNumber(1234.5, picture).trimmed());
        case Problem::TooManyDecimals:
            if (decimals == 0) {
                return QStringLiteral("Este campo não aceita casas decimais: %1.").arg(shown);
            }
            return QStringLiteral("Este campo aceita no máximo %1 casas decimais: %2.")
                .arg(decimals)
                .arg(shown);
        case Problem::TooLarge:
            return QStringLiteral("O valor %1 é grande demais para este campo.").arg(shown);
    }
    return {};
}

}  // namespace

TypedNumber readTypedNumber(const QString& typed, const pictures::Picture& picture) {
    const Reading r = read(typed, picture);
    Problem problem = r.problem;
    // A lone "-" is refused here but stays Intermediate while typing; empty text reads as zero.
    if (problem == Problem::None && isLoneSign(r)) problem = Problem::NotANumber;
    if (problem == Problem::None) {
        const double value = valueOf(r);
        if (pictures::numberFits(value, picture)) return {value, {}};
        problem = Problem::TooLarge;
    }
    return {std::nullopt, refusalText(problem, typed, picture)};
}

EntryState numberEntryState(const QString& typed, const pictures::Picture& picture) {
    QString rest = typed;
    rest.remove(QLatin1Char(' '));
    if (!rest.isEmpty() && rest.count(QLatin1Char('*')) == rest.size()) {
        return EntryState::Intermediate;
    }
    const Reading r = read(typed, picture);
    switch (r.problem) {
        case Problem::NotANumber: return EntryState::Invalid;
        // Keys still to come may settle it: "1,234" with two decimals becomes readable once ".50"
        // follows.
        case Problem::Unclear: return EntryState::Intermediate;
        case Problem::TooManyDecimals:
            // Only a lone-mark reading may yet prove to be a thousands mark: without decimals,
            // "12,5" may become "12,500".
            return r.fromLoneMark ? EntryState::Intermediate : EntryState::Invalid;
        case Problem::TooLarge:
        // read never gives TooLarge, and None needs the size check below.
        case Problem::None: break;
    }
    if (isLoneSign(r)) return EntryState::Intermediate;
    return pictures::numberFits(valueOf(r), picture) ? EntryState::Acceptable : EntryState::Invalid;
}

}  // namespace corvane::ui
