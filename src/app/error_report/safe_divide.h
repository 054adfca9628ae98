// Division as the program's arithmetic does it.
#pragma once

namespace corvane::app {

// By zero it raises the "BASE" zero-divisor error, which the error report
// settles without a word, and yields 0 so that totals and averages go on.
double safeDivide(double dividend, double divisor);

}  // namespace corvane::app
