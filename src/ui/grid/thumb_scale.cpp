/*
 * Maps key positions to scroll bar positions and back, scaling linearly once a view has more than
 * kMaxThumbRange keys.
 */
#include "ui/grid/thumb_scale.h"

#include <algorithm>

namespace corvane::ui {

int thumbMaximum(std::int64_t keyCount) {
    return int(std::clamp<std::int64_t>(keyCount, 2, kMaxThumbRange));
}

int thumbForKey(std::int64_t keyNo, std::int64_t keyCount) {
    // Runs in 64 bits: key 500,000 of 1,000,000 becomes 5,000,000,000 before the division gives
    // 5000. Key 0 at the end of file clamps to 1.
    const std::int64_t scaled = keyCount > kMaxThumbRange ? keyNo * kMaxThumbRange / keyCount : keyNo;
    return int(std::clamp<std::int64_t>(scaled, 1, thumbMaximum(keyCount)));
}

std::int64_t keyForThumb(int position, std::int64_t keyCount) {
    return keyCount > kMaxThumbRange ? std::int64_t(position) * keyCount / kMaxThumbRange : position;
}

}  // namespace corvane::ui
