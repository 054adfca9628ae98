// Numbers shown and typed through a picture template: '9' is a digit
// position, '.' the decimal point, ',' the thousands separator (shown
// only between digits); "@E" shows the point as a comma and the comma as a dot.
// Any other template character is copied as it stands.
#pragma once

#include "ui/fields/picture.h"

#include <optional>

namespace corvane::ui {

// The value right-aligned in the template's width, rounded half away from
// zero on its decimal digits (4.995 with two decimals gives 5.00). A value
// whose digits and sign do not fit shows as asterisks over the whole width.
QString formatNumber(double value, const Picture& picture);

// Reads text typed under the picture: blanks and thousands separators are
// ignored, a leading '-' makes it negative, empty text is zero. Nothing when
// the text is not a number ("1,2,3", "12a") or does not fit the template.
std::optional<double> parseNumber(const QString& typed, const Picture& picture);

enum class EntryState { Invalid, Intermediate, Acceptable };

// Whether text being typed can stand: a number that fits is acceptable, a
// lone '-' or separator is still on its way, and asterisks (a value too wide
// to show) may be deleted; anything else is refused.
EntryState numberEntryState(const QString& typed, const Picture& picture);

}  // namespace corvane::ui
