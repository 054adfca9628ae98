// Timing a piece of screen work the way a user meets it: the first run
// (cold caches) and the best of five more, on one line with what it answered.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace corvane::bench {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The name is padded to `width` columns, so that a benchmark's lines align.
inline void timeFirstAndBest(const char* what, int width, const std::function<std::string()>& run) {
    const auto once = [&](std::string& result) {
        const Clock::time_point start = Clock::now();
        result = run();
        return seconds(Clock::now() - start);
    };
    std::string result;
    const double first = once(result);
    double best = first;
    for (int i = 0; i < 5; ++i) best = std::min(best, once(result));
    std::printf("%-*s first %7.1f ms, best %7.1f ms  (%s)\n", width, what, first * 1e3, best * 1e3,
                result.c_str());
}

}  // namespace corvane::bench
