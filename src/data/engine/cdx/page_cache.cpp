/*
 * Keeps index pages in a vector indexed by slot, with where_ mapping each file offset to its slot
 * and a doubly linked recency list threaded through the slots' newer and older links. find and
 * store move a slot to the newest end. Once capacity is reached, freeSlot reuses the oldest slot.
 * Pages read ahead go to the oldest end, so they are the first to be reused unless they are asked
 * for.
 */
#include "data/engine/cdx/page_cache.h"

#include <algorithm>

namespace corvane::engine::cdx {
namespace {

// The upper levels of every tag and the leaves of a large tag: a tag of a
// million keys of 50 bytes fills about 70,000 leaves.
std::size_t budget = std::size_t(16) << 20;

}  // namespace

std::size_t PageCache::defaultBudget() { return budget; }
// Affects only caches constructed afterwards.
void PageCache::setDefaultBudget(std::size_t bytes) { budget = bytes; }

PageCache::PageCache(std::size_t budgetBytes)
    : capacity_(std::max<std::size_t>(1, budgetBytes / sizeof(Page))) {}

void PageCache::unlink(std::uint32_t slot) {
    Slot& s = slots_[slot];
    if (s.newer != kNone) slots_[s.newer].older = s.older; else newest_ = s.older;
    if (s.older != kNone) slots_[s.older].newer = s.newer; else oldest_ = s.newer;
    s.newer = s.older = kNone;
}

void PageCache::pushNewest(std::uint32_t slot) {
    Slot& s = slots_[slot];
    s.older = newest_;
    s.newer = kNone;
    if (newest_ != kNone) slots_[newest_].newer = slot;
    newest_ = slot;
    if (oldest_ == kNone) oldest_ = slot;
}

const Page* PageCache::find(std::int64_t offset) {
    const auto it = where_.find(offset);
    if (it == where_.end()) return nullptr;
    // A slot that is already newest is left linked as it is.
    if (newest_ != it->second) {
        unlink(it->second);
        pushNewest(it->second);
    }
    // A pointer into pages_, which can reallocate when freeSlot grows it, so the pointer is valid
    // only until the next store.
    return &pages_[it->second];
}

void PageCache::pushOldest(std::uint32_t slot) {
    Slot& s = slots_[slot];
    s.newer = oldest_;
    s.older = kNone;
    if (oldest_ != kNone) slots_[oldest_].older = slot;
    oldest_ = slot;
    if (newest_ == kNone) newest_ = slot;
}

std::uint32_t PageCache::freeSlot(std::int64_t offset) {
    std::uint32_t slot;
    if (slots_.size() < capacity_) {
        slot = std::uint32_t(slots_.size());
        slots_.emplace_back();
        pages_.emplace_back();
    } else {
        // At capacity at least one slot exists, so oldest_ is a real slot here.
        slot = oldest_;
        unlink(slot);
        // The evicted page's offset is dropped from where_ before the new offset is mapped to the
        // same slot.
        where_.erase(slots_[slot].offset);
    }
    where_.emplace(offset, slot);
    slots_[slot].offset = offset;
    return slot;
}

const Page* PageCache::store(std::int64_t offset, const Page& page) {
    std::uint32_t slot;
    if (const auto it = where_.find(offset); it != where_.end()) {
        slot = it->second;
        // Replacing keeps the slot; it is relinked as newest below.
        unlink(slot);
    } else {
        slot = freeSlot(offset);
    }
    pages_[slot] = page;
    pushNewest(slot);
    return &pages_[slot];
}

void PageCache::storeAhead(std::int64_t offset, const std::uint8_t* page) {
    // An already cached page keeps its contents and its place in the recency order.
    if (where_.count(offset)) return;
    const std::uint32_t slot = freeSlot(offset);
    std::copy(page, page + kPageSize, pages_[slot].begin());
    // At the oldest end, it is the next to be reused unless find() promotes it first.
    pushOldest(slot);
}

void PageCache::clear() {
    // Drops every slot; the capacity stays the same.
    where_.clear();
    slots_.clear();
    pages_.clear();
    newest_ = oldest_ = kNone;
}

}  // namespace corvane::engine::cdx
