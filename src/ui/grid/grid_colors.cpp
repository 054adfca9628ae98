/*
 * Turns the integer colour values of the screens into QColor and picks the stripe and divider
 * colours of the grids.
 */
#include "ui/grid/grid_colors.h"

namespace corvane::ui {

QColor colorFromRgbValue(std::uint32_t value) {
    // The low byte is red, then green, then blue: 255 gives pure red and 65280 pure green.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

ColorPair stripeColours(std::int64_t keyPosition) {
    constexpr std::uint32_t kEvenRows = 14155775;  // light yellow
    constexpr std::uint32_t kOddRows = 16711679;   // practically white
    return {Qt::black, colorFromRgbValue(keyPosition % 2 == 0 ? kEvenRows : kOddRows)};
}

QColor dividerColour(int style, const QColor& textColour) {
    switch (style) {
    case 2: return colorFromRgbValue(8421504);
    case 3: return textColour;
    case 4: return colorFromRgbValue(12632256);
    // Style 0, 1 or any unlisted value gets black.
    default: return Qt::black;
    }
}

}  // namespace corvane::ui
