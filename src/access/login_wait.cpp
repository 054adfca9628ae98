#include "access/login_wait.h"

#include <QTimer>

#include <algorithm>

namespace corvane::access {

std::chrono::seconds waitAfterWrongTries(int wrongTries) {
    constexpr int kLongest = 30;
    if (wrongTries <= 0) return std::chrono::seconds(0);
    // 2^5 is already past the longest wait; the shift must not overflow.
    const int doublings = std::min(wrongTries - 1, 5);
    return std::chrono::seconds(std::min(1 << doublings, kLongest));
}

OneSecondLater realSeconds() {
    return [](QObject* context, std::function<void()> then) {
        QTimer::singleShot(std::chrono::seconds(1), context, std::move(then));
    };
}

}  // namespace corvane::access
