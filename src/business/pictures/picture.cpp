/*
 * Reads picture strings into a Picture and turns a template into a Qt input mask. parse splits an
 * optional '@' function part from the template at the first blank. decimals and the two mark
 * accessors serve number formatting. inputMaskFor maps template letters onto Qt's mask characters
 * and escapes any other character the mask language would read as a command.
 */
#include "business/pictures/picture.h"

namespace corvane::pictures {

Picture Picture::parse(const QString& picture) {
    Picture result;
    if (!picture.startsWith(QLatin1Char('@'))) {
        result.pattern = picture;
        return result;
    }
    const qsizetype blank = picture.indexOf(QLatin1Char(' '));
    // The functions run from after '@' to the first blank, or to the end when there is none. So
    // "@E 999.99" gives "E", and "@!" gives "!" with no template.
    const QString functions = picture.mid(1, blank < 0 ? -1 : blank - 1);
    for (const QChar f : functions) {
        switch (f.toUpper().unicode()) {
            case 'E': result.european = true; break;
            case '!': result.upperCase = true; break;
            case 'K': result.clearOnFirstKey = true; break;
            default: break;  // functions of other programs mean nothing here
        }
    }
    // Without a blank the picture has only functions, so pattern stays empty.
    if (blank >= 0) result.pattern = picture.mid(blank + 1);
    return result;
}

int Picture::decimals() const {
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    if (point < 0) return 0;
    // Only the '9's after the point are counted: "999,999.99" gives 2, and literal characters
    // after the point do not count.
    return int(pattern.mid(point + 1).count(QLatin1Char('9')));
}

QChar Picture::decimalMark() const {
    return european ? QLatin1Char(',') : QLatin1Char('.');
}

QChar Picture::thousandsMark() const {
    return european ? QLatin1Char('.') : QLatin1Char(',');
}

QString inputMaskFor(const Picture& picture) {
    if (picture.pattern.isEmpty()) return {};
    // Characters that Qt's mask language would read as commands.
    static const QString maskSyntax = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;");
    // A leading '>' makes Qt upper-case every position after it.
    QString mask = picture.upperCase ? QStringLiteral(">") : QString();
    for (const QChar c : picture.pattern) {
        switch (c.unicode()) {
            case '9': mask += QLatin1Char('0'); break;
            case 'A': mask += QLatin1Char('a'); break;
            case 'N': mask += QLatin1Char('n'); break;
            case 'X': mask += QLatin1Char('x'); break;
            case '!':
                // Upper case for this one position, then back to the picture's own case.
                mask += picture.upperCase ? QStringLiteral("x") : QStringLiteral(">x!");
                break;
            default:
                if (maskSyntax.contains(c)) mask += QLatin1Char('\\');
                mask += c;
        }
    }
    // The "; " suffix makes a blank the fill character for unfilled positions.
    return mask + QStringLiteral("; ");
}

}  // namespace corvane::pictures
