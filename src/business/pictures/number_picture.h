// Numbers shown through a picture template: '9' is a digit position, '.' the
// decimal point, ',' the thousands separator (shown only between digits);
// "@E" shows the point as a comma and the comma as a dot. Any other template
// character is copied as it stands.
#pragma once

#include "business/pictures/picture.h"

namespace corvane::pictures {

// The value right-aligned in the template's width, rounded half away from
// zero on its decimal digits (4.995 with two decimals gives 5.00). A value
// whose digits and sign do not fit shows as asterisks over the whole width.
QString formatNumber(double value, const Picture& picture);

// Whether the value shows in the template without asterisks.
bool numberFits(double value, const Picture& picture);

}  // namespace corvane::pictures
