// A bounded cache of index pages by file offset; the least recently used page
// goes first when it is full.
#pragma once

#include "data/engine/cdx/page_format.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

namespace corvane::engine::cdx {

class PageCache {
public:
    explicit PageCache(std::size_t capacity) : capacity_(capacity) {}

    std::optional<Page> find(std::int64_t offset);
    void store(std::int64_t offset, const Page& page);
    void clear();

private:
    using Entry = std::pair<std::int64_t, Page>;
    std::size_t capacity_;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<std::int64_t, std::list<Entry>::iterator> pages_;
};

}  // namespace corvane::engine::cdx
