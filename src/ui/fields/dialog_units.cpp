#include "ui/fields/dialog_units.h"

#include <QFontMetrics>

namespace corvane::ui {
namespace {

// The average width is taken over the 52 letters, rounded to the nearest pixel.
int averageLetterWidth(const QFontMetrics& metrics) {
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return (width / 26 + 1) / 2;
}

// units * factor / divisor, rounded to the nearest pixel.
int scaled(int units, int factor, int divisor) {
    const long long product = static_cast<long long>(units) * factor;
    const long long half = divisor / 2;
    return int(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
    : DialogUnits(averageLetterWidth(QFontMetrics(font)), QFontMetrics(font).height()) {}

DialogUnits::DialogUnits(int averageCharWidth, int charHeight)
    : averageCharWidth_(averageCharWidth), charHeight_(charHeight) {}

int DialogUnits::x(int units) const { return scaled(units, averageCharWidth_, 4); }

int DialogUnits::y(int units) const { return scaled(units, charHeight_, 8); }

QSize DialogUnits::size(const QSize& units) const {
    return {x(units.width()), y(units.height())};
}

QRect DialogUnits::rect(const QRect& units) const {
    // Both corners are converted, so that neighbouring controls meet exactly.
    const int left = x(units.left());
    const int top = y(units.top());
    return QRect(left, top, x(units.left() + units.width()) - left,
                 y(units.top() + units.height()) - top);
}

int inputWidth(const DialogUnits& units, const QFont& inputFont, int characters) {
    const int pixels = QFontMetrics(inputFont).horizontalAdvance(QString(characters, 'W')) + 14;
    const int average = units.averageCharWidth();
    return (pixels * 4 + average - 1) / average;
}

}  // namespace corvane::ui
