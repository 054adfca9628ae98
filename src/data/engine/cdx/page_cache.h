// A cache of index pages by file offset within a budget of bytes; the least
// recently used page goes first when it is full. Pages are read where they
// lie: a hit copies nothing.
#pragma once

#include "data/engine/cdx/page_format.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace corvane::engine::cdx {

class PageCache {
public:
    explicit PageCache(std::size_t budgetBytes);

    // The cached page, or nullptr. Valid until the next store() or clear().
    const Page* find(std::int64_t offset);
    // Stores a copy of the page (replacing any page of that offset) and
    // answers where it now lies, valid as for find().
    const Page* store(std::int64_t offset, const Page& page);
    // Stores a page read only because it lay next to one asked for: it goes
    // first when room is needed, unless it is asked for meanwhile. A page
    // already cached is left as it is.
    void storeAhead(std::int64_t offset, const std::uint8_t* page);
    void clear();
    std::size_t capacityPages() const { return capacity_; }

    // The budget every new cache gets. Tests make it small to see pages
    // dropped and read again.
    static std::size_t defaultBudget();
    static void setDefaultBudget(std::size_t bytes);

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;
    struct Slot {
        std::int64_t offset = -1;
        std::uint32_t newer = kNone;
        std::uint32_t older = kNone;
    };
    void unlink(std::uint32_t slot);
    void pushNewest(std::uint32_t slot);
    void pushOldest(std::uint32_t slot);
    // A slot for a page not cached yet: a new one, or the oldest one's.
    std::uint32_t freeSlot(std::int64_t offset);

    std::size_t capacity_;  // in pages, at least 1
    std::vector<Page> pages_;
    std::vector<Slot> slots_;
    std::uint32_t newest_ = kNone;
    std::uint32_t oldest_ = kNone;
    std::unordered_map<std::int64_t, std::uint32_t> where_;
};

}  // namespace corvane::engine::cdx
