// Colours as the screens give them and the stripes of the list grids.
#pragma once

#include <QColor>

#include <cstdint>

namespace corvane::ui {

// Text and background of a cell.
struct ColorPair {
    QColor text;
    QColor background;
};

// Colours are written as one integer, R + 256·G + 65536·B.
QColor colorFromRgbValue(std::uint32_t value);

// List rows alternate by their key position in the order, not by their row
// on screen, so a row keeps its colour while the grid scrolls.
ColorPair stripeColours(std::int64_t keyPosition);

// Pen of the row and column dividers for a divider style (0: none);
// style 3 draws in the cell text colour.
QColor dividerColour(int style, const QColor& textColour);

}  // namespace corvane::ui
