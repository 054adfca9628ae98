// How long a wrong login holds back the next try, and the waiting itself.
#pragma once

#include <chrono>
#include <functional>

class QObject;

namespace corvane::access {

// One second after the first wrong try, doubling with each one after it,
// never more than thirty.
std::chrono::seconds waitAfterWrongTries(int wrongTries);

// Calls `then` once a second has passed, unless `context` is gone by then,
// without holding up the screen meanwhile. The login screen counts its
// waits down in these seconds; tests give it seconds that pass on demand.
using OneSecondLater = std::function<void(QObject* context, std::function<void()> then)>;

// Seconds of the clock, through the event loop.
OneSecondLater realSeconds();

}  // namespace corvane::access
