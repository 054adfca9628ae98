// One entry of an index tag: the key bytes and the table record they belong
// to (for the tag directory: a tag name and the offset of that tag's header).
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::engine::cdx {

// Key bytes. std::string compares as unsigned bytes, which is the order of
// the index.
using KeyBytes = std::string;

struct IndexEntry {
    KeyBytes key;
    std::uint32_t record = 0;

    // Key bytes first, then record number: the order of every tag.
    auto operator<=>(const IndexEntry&) const = default;
};

// Compares only the first probe.size() bytes of `key` with `probe`, so that a
// shorter probe matches every key that begins with it.
inline int comparePrefix(std::string_view key, std::string_view probe) {
    const int c = key.substr(0, probe.size()).compare(probe);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace corvane::engine::cdx
