#include "data/engine/cdx/ordered_view.h"

#include "data/engine/cdx/index_failure.h"

namespace corvane::engine::cdx {

OrderedView::OrderedView(TagTree& tree, bool descending, const Scope& scope)
    : tree_(tree),
      descending_(descending),
      scope_(scope),
      low_(descending ? scope.bottom : scope.top),
      high_(descending ? scope.top : scope.bottom) {}

bool OrderedView::aboveLow(const IndexEntry& e) const {
    return !low_ || comparePrefix(e.key, *low_) >= 0;
}

bool OrderedView::beyondHigh(const IndexEntry& e) const {
    return high_ && comparePrefix(e.key, *high_) > 0;
}

bool keyInScope(const KeyBytes& key, const Scope& scope, bool descending) {
    const auto& low = descending ? scope.bottom : scope.top;
    const auto& high = descending ? scope.top : scope.bottom;
    return (!low || comparePrefix(key, *low) >= 0) && (!high || comparePrefix(key, *high) <= 0);
}

std::optional<IndexEntry> OrderedView::ifInScope(const TreeCursor& cursor) const {
    if (cursor.atEnd() || !keyInScope(cursor.entry().key, scope_, descending_)) return std::nullopt;
    return cursor.entry();
}

std::optional<IndexEntry> OrderedView::lowest() {
    return ifInScope(tree_.firstWhere([&](const IndexEntry& e) { return aboveLow(e); }));
}

std::optional<IndexEntry> OrderedView::highest() {
    TreeCursor end = tree_.firstWhere([&](const IndexEntry& e) { return beyondHigh(e); });
    if (!tree_.retreat(end)) return std::nullopt;
    return ifInScope(end);
}

std::optional<IndexEntry> OrderedView::after(const IndexEntry& from) {
    return ifInScope(tree_.firstWhere([&](const IndexEntry& e) { return from < e && aboveLow(e); }));
}

std::optional<IndexEntry> OrderedView::before(const IndexEntry& from) {
    TreeCursor end =
        tree_.firstWhere([&](const IndexEntry& e) { return !(e < from) || beyondHigh(e); });
    if (!tree_.retreat(end)) return std::nullopt;
    // In a tree whose entries are out of order, the entry before the first
    // one not below `from` may lie above it; a walk taking it would come back
    // here for ever.
    if (!(end.entry() < from)) failIndex(IndexFailure::Corruption, tree_.fileName());
    return ifInScope(end);
}

std::optional<IndexEntry> OrderedView::first() { return descending_ ? highest() : lowest(); }
std::optional<IndexEntry> OrderedView::last() { return descending_ ? lowest() : highest(); }

std::optional<IndexEntry> OrderedView::next(const IndexEntry& from) {
    return descending_ ? before(from) : after(from);
}

std::optional<IndexEntry> OrderedView::previous(const IndexEntry& from) {
    return descending_ ? after(from) : before(from);
}

std::optional<IndexEntry> OrderedView::seek(const KeyBytes& probe) {
    if (!descending_)
        return ifInScope(tree_.firstWhere(
            [&](const IndexEntry& e) { return comparePrefix(e.key, probe) >= 0 && aboveLow(e); }));
    TreeCursor end = tree_.firstWhere(
        [&](const IndexEntry& e) { return comparePrefix(e.key, probe) > 0 || beyondHigh(e); });
    if (!tree_.retreat(end)) return std::nullopt;
    return ifInScope(end);
}

std::int64_t OrderedView::count() {
    const TreeCursor start = tree_.firstWhere([&](const IndexEntry& e) { return aboveLow(e); });
    if (!ifInScope(start)) return 0;
    const TreeCursor end = tree_.firstWhere([&](const IndexEntry& e) { return beyondHigh(e); });
    return tree_.distance(start, end);
}

std::int64_t OrderedView::position(const IndexEntry& entry) {
    if (!keyInScope(entry.key, scope_, descending_)) return 0;
    const TreeCursor at = tree_.firstWhere([&](const IndexEntry& e) { return !(e < entry); });
    if (at.atEnd() || at.entry() != entry) return 0;
    const TreeCursor start = tree_.firstWhere([&](const IndexEntry& e) { return aboveLow(e); });
    const std::int64_t stored = tree_.distance(start, at) + 1;
    return descending_ ? count() - stored + 1 : stored;
}

std::optional<IndexEntry> OrderedView::at(std::int64_t position) {
    const std::int64_t total = count();
    if (position < 1 || position > total) return std::nullopt;
    const TreeCursor start = tree_.firstWhere([&](const IndexEntry& e) { return aboveLow(e); });
    const std::int64_t steps = descending_ ? total - position : position - 1;
    return ifInScope(tree_.advancedBy(start, steps));
}

}  // namespace corvane::engine::cdx
