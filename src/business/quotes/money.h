// Quote amounts kept exact. A quantity has three decimals and a unit value
// two, so a line's total (their product) has five and a quote's total (the
// sum of its lines) too. Doubles would turn 1,500 × 3,33 = 4,995 into
// 4,99499…, which rounds the wrong way; here nothing is rounded until an
// amount is stored or shown with two decimals, half away from zero.
#pragma once

#include <cstdint>

namespace corvane::quotes {

// A quantity in thousandths and a unit value in cents, as the fields hold
// them; the doubles of fields and tables are rounded to those digits.
std::int64_t thousandths(double quantity);
std::int64_t cents(double value);

class Amount {
public:
    Amount() = default;
    // Quantity × unit value, exact.
    static Amount line(std::int64_t quantityThousandths, std::int64_t valueCents);

    Amount& operator+=(const Amount& other) {
        units_ += other.units_;
        return *this;
    }
    Amount& operator-=(const Amount& other) {
        units_ -= other.units_;
        return *this;
    }
    friend Amount operator+(Amount a, const Amount& b) { return a += b; }
    friend bool operator==(const Amount&, const Amount&) = default;

    // Rounded to cents, half away from zero: 4,995 gives 500.
    std::int64_t roundedCents() const;
    // The rounded amount as a double that stores and shows as exactly those
    // cents (a two-decimal field or picture).
    double twoDecimals() const;

private:
    // Hundred-thousandths: a 14-digit quantity times a 14-digit value does
    // not fit 64 bits.
    __int128 units_ = 0;
};

}  // namespace corvane::quotes
