// Division as the program's arithmetic does it.
#pragma once

namespace corvane::app {

// General code of the zero-divisor error.
inline constexpr int kZeroDivisionCode = 5;

// By zero it raises the "BASE" zero-divisor error, which the error report
// settles without a word, and yields 0 so that totals and averages go on.
double safeDivide(double dividend, double divisor);

}  // namespace corvane::app
