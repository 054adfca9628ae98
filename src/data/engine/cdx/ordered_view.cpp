/*
 * Walks a tag tree in logical order within a scope by turning each step into a firstWhere search
 * over the stored order, followed where needed by advance or retreat. An ascending tag maps first
 * and next onto lowest and after, and a descending one maps them onto highest and before. low_ and
 * high_ are bound to the scope's bounds in stored order. The cursor steps leave the cursor on
 * their answer, while the optional-returning wrappers start each call with a fresh cursor, so they
 * always search from the root.
 */
#include "data/engine/cdx/ordered_view.h"

#include "data/engine/cdx/index_failure.h"

namespace corvane::engine::cdx {

// low_ and high_ refer into scope, so the scope must outlive the view; for a descending tag, top
// is the high bound.
OrderedView::OrderedView(TagTree& tree, bool descending, const Scope& scope)
    : tree_(tree),
      descending_(descending),
      scope_(scope),
      low_(descending ? scope.bottom : scope.top),
      high_(descending ? scope.top : scope.bottom) {}

bool OrderedView::aboveLow(std::string_view key) const {
    // Compared over the bound's length: with a low bound of "SM", "SMITH" compares equal and
    // counts as above it; an unset bound admits every key.
    return !low_ || comparePrefix(key, *low_) >= 0;
}

bool OrderedView::beyondHigh(std::string_view key) const {
    // Only keys greater than the bound over its length are beyond it, so with a high bound of
    // "SM", every key starting with "SM" stays inside.
    return high_ && comparePrefix(key, *high_) > 0;
}

bool keyInScope(std::string_view key, const Scope& scope, bool descending) {
    const auto& low = descending ? scope.bottom : scope.top;
    const auto& high = descending ? scope.top : scope.bottom;
    return (!low || comparePrefix(key, *low) >= 0) && (!high || comparePrefix(key, *high) <= 0);
}

bool OrderedView::inScope(const TreeCursor& cursor) const {
    return !cursor.atEnd() && keyInScope(cursor.key(), scope_, descending_);
}

bool OrderedView::lowest(TreeCursor& cursor) {
    // The first stored key at or above the low bound; inScope then rejects the end or a key past
    // the high bound.
    tree_.firstWhere([&](std::string_view key, std::uint32_t) { return aboveLow(key); }, cursor);
    return inScope(cursor);
}

bool OrderedView::highest(TreeCursor& cursor) {
    tree_.firstWhere([&](std::string_view key, std::uint32_t) { return beyondHigh(key); }, cursor);
    // The first key past the high bound, then one step back; retreat fails when no entry lies
    // before it.
    return tree_.retreat(cursor) && inScope(cursor);
}

bool OrderedView::after(const IndexEntry& from, bool fromHeld, TreeCursor& cursor) {
    if (fromHeld && cursor.holds(from)) {
        // The next stored entry is the answer when it lies above `from` (as
        // in any sound tree) and above the low bound.
        tree_.advance(cursor);
        // If the next entry is not above from, the tree is out of order there, so the code falls
        // through to a full search from the root.
        if (!cursor.atEnd() && compareEntry(cursor.key(), cursor.record(), from) > 0 &&
            aboveLow(cursor.key()))
            return inScope(cursor);
    }
    tree_.firstWhere(
        [&](std::string_view key, std::uint32_t record) {
            return compareEntry(key, record, from) > 0 && aboveLow(key);
        },
        cursor);
    return inScope(cursor);
}

bool OrderedView::before(const IndexEntry& from, bool fromHeld, TreeCursor& cursor) {
    // From a held entry within the high bound, the entry before it is the
    // answer; otherwise the one before the first not below `from`.
    if (!(fromHeld && cursor.holds(from) && !beyondHigh(from.key)))
        tree_.firstWhere(
            [&](std::string_view key, std::uint32_t record) {
                // Stops at the first entry not below from or past the high bound, so retreating
                // gives the greatest entry below from that is within the high bound.
                return compareEntry(key, record, from) >= 0 || beyondHigh(key);
            },
            cursor);
    if (!tree_.retreat(cursor)) return false;
    // In a tree whose entries are out of order, the entry before the first
    // one not below `from` may lie above it; a walk taking it would come back
    // here for ever.
    if (compareEntry(cursor.key(), cursor.record(), from) >= 0)
        failIndex(IndexFailure::Corruption, tree_.fileName());
    return inScope(cursor);
}

// Logical order is the stored order for ascending tags and the reversed stored order for
// descending ones.
bool OrderedView::first(TreeCursor& cursor) { return descending_ ? highest(cursor) : lowest(cursor); }
bool OrderedView::last(TreeCursor& cursor) { return descending_ ? lowest(cursor) : highest(cursor); }

bool OrderedView::next(const IndexEntry& from, bool fromHeld, TreeCursor& cursor) {
    return descending_ ? before(from, fromHeld, cursor) : after(from, fromHeld, cursor);
}

bool OrderedView::previous(const IndexEntry& from, bool fromHeld, TreeCursor& cursor) {
    return descending_ ? after(from, fromHeld, cursor) : before(from, fromHeld, cursor);
}

bool OrderedView::seek(std::string_view probe, TreeCursor& cursor) {
    if (!descending_) {
        tree_.firstWhere(
            [&](std::string_view key, std::uint32_t) {
                return comparePrefix(key, probe) >= 0 && aboveLow(key);
            },
            cursor);
        return inScope(cursor);
    }
    // Descending seek: take the first key above the probe over its length, then step back. With
    // keys A, BA, BB, C and probe "B", that lands on C and then BB.
    tree_.firstWhere(
        [&](std::string_view key, std::uint32_t) {
            return comparePrefix(key, probe) > 0 || beyondHigh(key);
        },
        cursor);
    return tree_.retreat(cursor) && inScope(cursor);
}

std::int64_t OrderedView::count() {
    TreeCursor start;
    // An empty scope counts 0 without the second search.
    if (!lowest(start)) return 0;
    const TreeCursor end =
        tree_.firstWhere([&](std::string_view key, std::uint32_t) { return beyondHigh(key); });
    // distance leaves out the end, so this counts the stored entries from the low bound up to the
    // last one within the high bound.
    return tree_.distance(start, end);
}

std::int64_t OrderedView::position(const IndexEntry& entry) {
    // An entry outside the scope answers 0 before any search.
    if (!keyInScope(entry.key, scope_, descending_)) return 0;
    const TreeCursor at = tree_.firstWhere([&](std::string_view key, std::uint32_t record) {
        return compareEntry(key, record, entry) >= 0;
    });
    // When the entry is not stored, the search lands on some other entry and the answer is 0.
    if (!at.holds(entry)) return 0;
    const TreeCursor start =
        tree_.firstWhere([&](std::string_view key, std::uint32_t) { return aboveLow(key); });
    const std::int64_t stored = tree_.distance(start, at) + 1;
    // Descending reverses the place: with a count of 5, stored place 2 is logical place 4.
    return descending_ ? count() - stored + 1 : stored;
}

bool OrderedView::at(std::int64_t position, TreeCursor& cursor) {
    const std::int64_t total = count();
    if (position < 1 || position > total) return false;
    tree_.firstWhere([&](std::string_view key, std::uint32_t) { return aboveLow(key); }, cursor);
    // Descending position 1 is the last stored entry: with 5 entries, it advances by 4 from the
    // first.
    tree_.advanceBy(cursor, descending_ ? total - position : position - 1);
    return inScope(cursor);
}

template <typename Step>
std::optional<IndexEntry> OrderedView::answer(Step step) {
    TreeCursor cursor;
    // A new cursor holds nothing, so the wrappers pass fromHeld as false.
    if (!step(cursor)) return std::nullopt;
    return cursor.entry();
}

std::optional<IndexEntry> OrderedView::first() {
    return answer([&](TreeCursor& c) { return first(c); });
}
std::optional<IndexEntry> OrderedView::last() {
    return answer([&](TreeCursor& c) { return last(c); });
}
std::optional<IndexEntry> OrderedView::next(const IndexEntry& from) {
    return answer([&](TreeCursor& c) { return next(from, false, c); });
}
std::optional<IndexEntry> OrderedView::previous(const IndexEntry& from) {
    return answer([&](TreeCursor& c) { return previous(from, false, c); });
}
std::optional<IndexEntry> OrderedView::seek(const KeyBytes& probe) {
    return answer([&](TreeCursor& c) { return seek(std::string_view(probe), c); });
}
std::optional<IndexEntry> OrderedView::at(std::int64_t position) {
    return answer([&](TreeCursor& c) { return at(position, c); });
}

}  // namespace corvane::engine::cdx
