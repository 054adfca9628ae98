// The vertical scroll bar of a grid over a table: positions are key
// positions, scaled down when the view has more keys than the bar's range
// can hold.
#pragma once

#include <cstdint>

namespace corvane::ui {

inline constexpr int kMaxThumbRange = 10000;

// Upper end of the range 1 … n for a view of keyCount keys.
int thumbMaximum(std::int64_t keyCount);
// Thumb position of a key position, within the range.
int thumbForKey(std::int64_t keyNo, std::int64_t keyCount);
// Key position a dropped thumb stands for.
std::int64_t keyForThumb(int position, std::int64_t keyCount);

}  // namespace corvane::ui
