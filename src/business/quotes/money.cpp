/*
 * Converts field doubles into whole thousandths and cents, and keeps amounts as their exact
 * product, rounding to cents only when asked.
 */
#include "business/quotes/money.h"

#include <cmath>

namespace corvane::quotes {

std::int64_t thousandths(double quantity) {
    return std::llround(quantity * 1000.0);
}

std::int64_t cents(double value) {
    return std::llround(value * 100.0);
}

Amount Amount::line(std::int64_t quantityThousandths, std::int64_t valueCents) {
    Amount a;
    a.units_ = __int128(quantityThousandths) * valueCents;
    return a;
}

std::int64_t Amount::roundedCents() const {
    constexpr __int128 perCent = 1000;
    const __int128 magnitude = units_ < 0 ? -units_ : units_;
    // Halves go away from zero: 1500 thousandths × 333 cents = 499500, and (499500 + 500) / 1000 =
    // 500 cents.
    const __int128 rounded = (magnitude + perCent / 2) / perCent;
    return std::int64_t(units_ < 0 ? -rounded : rounded);
}

double Amount::twoDecimals() const {
    return double(roundedCents()) / 100.0;
}

}  // namespace corvane::quotes
