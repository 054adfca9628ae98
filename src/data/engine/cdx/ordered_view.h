// A tag seen in its logical order and limited to its scope.
//
// Logical order is the stored order for an ascending tag and the reverse for a
// descending one (highest key first, equal keys highest record first). The
// scope bounds are compared over their own length, so a bound shorter than
// the key matches every key that begins with it; "top" is where the logical
// order starts: the low bound of an ascending tag, the high bound of a
// descending one.
//
// Every answer is an entry, not a page position, so a caller can keep it
// across other stations' changes and step on from it later. The steps also
// leave a cursor on the entry they answer; a step from an entry that such a
// cursor still holds moves the cursor by one instead of looking the entry up
// from the root.
#pragma once

#include "data/engine/cdx/tag_tree.h"

#include <cstdint>
#include <optional>

namespace corvane::engine::cdx {

struct Scope {
    std::optional<KeyBytes> top;
    std::optional<KeyBytes> bottom;
};

// Whether `key` lies between the scope's bounds.
bool keyInScope(std::string_view key, const Scope& scope, bool descending);

// Works inside a read session of the tree's file; the scope must outlive it.
class OrderedView {
public:
    OrderedView(TagTree& tree, bool descending, const Scope& scope);

    std::optional<IndexEntry> first();
    std::optional<IndexEntry> last();
    // The entry that follows / precedes `from` in logical order within the
    // scope; `from` itself need not be in the tag or the scope any more.
    std::optional<IndexEntry> next(const IndexEntry& from);
    std::optional<IndexEntry> previous(const IndexEntry& from);
    // The first entry in logical order whose key is at or after `probe`
    // (compared over the probe's length) within the scope: for an ascending
    // tag the first key >= probe, for a descending one the first key <= probe.
    std::optional<IndexEntry> seek(const KeyBytes& probe);
    std::int64_t count();
    // 1-based place of `entry` in logical order within the scope; 0 when the
    // entry is not in the tag or outside the scope.
    std::int64_t position(const IndexEntry& entry);
    // The entry at 1-based `position`, nullopt outside 1..count().
    std::optional<IndexEntry> at(std::int64_t position);

    // The same steps with the cursor: false where the above answer nullopt;
    // otherwise the cursor stands on the answer. For next() and previous(),
    // `fromHeld` tells that the cursor stands on `from` now.
    bool first(TreeCursor& cursor);
    bool last(TreeCursor& cursor);
    bool next(const IndexEntry& from, bool fromHeld, TreeCursor& cursor);
    bool previous(const IndexEntry& from, bool fromHeld, TreeCursor& cursor);
    bool seek(std::string_view probe, TreeCursor& cursor);
    bool at(std::int64_t position, TreeCursor& cursor);

private:
    // The stored order; "low" and "high" are the scope bounds in that order.
    bool lowest(TreeCursor& cursor);
    bool highest(TreeCursor& cursor);
    bool after(const IndexEntry& from, bool fromHeld, TreeCursor& cursor);
    bool before(const IndexEntry& from, bool fromHeld, TreeCursor& cursor);
    bool aboveLow(std::string_view key) const;
    bool beyondHigh(std::string_view key) const;
    bool inScope(const TreeCursor& cursor) const;
    template <typename Step>
    std::optional<IndexEntry> answer(Step step);

    TagTree& tree_;
    bool descending_;
    const Scope& scope_;
    const std::optional<KeyBytes>& low_;
    const std::optional<KeyBytes>& high_;
};

}  // namespace corvane::engine::cdx
