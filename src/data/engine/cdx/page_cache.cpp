#include "data/engine/cdx/page_cache.h"

namespace corvane::engine::cdx {

std::optional<Page> PageCache::find(std::int64_t offset) {
    const auto it = pages_.find(offset);
    if (it == pages_.end()) return std::nullopt;
    order_.splice(order_.begin(), order_, it->second);
    return it->second->second;
}

void PageCache::store(std::int64_t offset, const Page& page) {
    if (const auto it = pages_.find(offset); it != pages_.end()) {
        it->second->second = page;
        order_.splice(order_.begin(), order_, it->second);
        return;
    }
    if (pages_.size() >= capacity_ && !order_.empty()) {
        pages_.erase(order_.back().first);
        order_.pop_back();
    }
    order_.emplace_front(offset, page);
    pages_[offset] = order_.begin();
}

void PageCache::clear() {
    order_.clear();
    pages_.clear();
}

}  // namespace corvane::engine::cdx
