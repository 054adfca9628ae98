// What one piece of benchmark work answers, so that the two stores can be
// checked to give the same answers: how many rows it saw and a digest of
// the client codes in the order it saw them.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvane::bench {

struct Answer {
    std::uint64_t rows = 0;
    std::uint64_t digest = 1469598103934665603ULL;

    void add(std::string_view code) {
        ++rows;
        for (const char c : code) {
            if (c == ' ') break;
            digest = (digest ^ std::uint8_t(c)) * 1099511628211ULL;
        }
        digest = (digest ^ 0xFF) * 1099511628211ULL;
    }
    bool operator==(const Answer&) const = default;
};

// The size of the SQLite page cache and of the engine's index page cache.
inline constexpr int kCacheMegabytes = 16;

}  // namespace corvane::bench
