/*
 * Keeps one tag of the compound index as a B+ tree of 512-byte pages in a PageFile, whose root
 * offset is read from and written to the tag's header at `headerOffset_` on every operation.
 * `build` writes a whole sorted tag bottom-up. `insert` and `remove` recurse from the root, and
 * each level hands its parent "slots": the last pair and the page offset of each node that now
 * stands in for the old one. Cursors walk the leaf level through the sibling pointers, decoding
 * into buffers they own. Bad offsets, loops and malformed nodes raise an IndexFailure::Corruption
 * for the file.
 */
#include "data/engine/cdx/tag_tree.h"

#include "data/engine/cdx/index_failure.h"

#include <algorithm>
#include <cstring>

namespace corvane::engine::cdx {
namespace {

// Deeper than any tree of 2^32 records; a longer path means a loop.
constexpr int kMaxDepth = 64;

}  // namespace

// Greedily cuts sorted entries into runs that each fit one leaf. The entry width depends on the
// largest record in the run, so it is recomputed for every candidate. Example: with 3-byte entries
// and 4 stored key bytes each, 69 entries cost 483 bytes; the 70th would need 70×3 + 69×4 + 4 =
// 490 > 488, so a run ends at 69.
std::vector<std::size_t> packLeaves(const FlatEntries& entries, std::uint8_t pad) {
    const int keyLength = entries.keyLength;
    std::vector<std::size_t> runs;
    std::size_t count = 0;
    int stored = 0;
    std::uint32_t largest = 0;
    for (std::size_t i = 0; i < entries.count; ++i) {
        const std::string_view prev = count ? entries.key(i - 1) : std::string_view();
        const int bytes = storedLength(entries.key(i), count ? &prev : nullptr, keyLength, pad);
        const std::uint32_t newLargest = std::max(largest, entries.records[i]);
        const int entrySize = chooseLeafLayout(keyLength, newLargest).bytes;
        // The count > 0 test lets a run take its first entry even when that entry alone overflows,
        // so every run holds at least one entry.
        if (count > 0 && int(count + 1) * entrySize + stored + bytes > kLeafArea) {
            runs.push_back(count);
            count = 0;
            --i;  // the entry starts the next run, where it has no previous key
            stored = 0;
            // The next run starts with an empty layout, so its width depends only on its own
            // records.
            largest = 0;
            continue;
        }
        ++count;
        stored += bytes;
        largest = newLargest;
    }
    // Empty input still yields one run of zero entries, from which `build` writes a single empty
    // root leaf.
    if (count > 0 || runs.empty()) runs.push_back(count);
    return runs;
}

std::vector<std::size_t> packLeaves(const std::vector<IndexEntry>& entries, int keyLength,
                                    std::uint8_t pad) {
    return packLeaves(FlatCopy(entries, keyLength, pad).entries(), pad);
}

TagTree::TagTree(PageFile& file, std::int64_t headerOffset, int keyLength, std::uint8_t pad)
    : file_(file), headerOffset_(headerOffset), keyLength_(keyLength), pad_(pad) {}

std::int64_t TagTree::build(PageFile& file, int keyLength, std::uint8_t pad,
                            const std::vector<IndexEntry>& sorted) {
    return build(file, pad, FlatCopy(sorted, keyLength, pad).entries());
}

// Returns the root offset and leaves the tag header alone; the caller must store it. The leaves
// are written first, then one level of interior nodes at a time, each packed full, until a single
// node remains.
std::int64_t TagTree::build(PageFile& file, std::uint8_t pad, const FlatEntries& sorted) {
    const int keyLength = sorted.keyLength;
    const std::vector<std::size_t> runs = packLeaves(sorted, pad);
    // Pages are addressed as first + i × 512 below, so one allocation covers a whole level and
    // sibling pointers need no lookups.
    std::int64_t first = file.allocate(int(runs.size()));
    Slots level;
    level.reserve(runs.size());
    std::size_t next = 0;
    Page page;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // A leaf is the root only when the tag fits in one leaf.
        const std::uint16_t attributes = kLeafBit | (runs.size() == 1 ? kRootBit : 0);
        const std::int64_t left = i ? first + std::int64_t(i - 1) * kPageSize : kNoPage;
        const std::int64_t right =
            i + 1 < runs.size() ? first + std::int64_t(i + 1) * kPageSize : kNoPage;
        const FlatEntries leaf = sorted.slice(next, runs[i]);
        next += runs[i];
        encodeLeaf(attributes, left, right, leaf, pad, page);
        const std::int64_t offset = first + std::int64_t(i) * kPageSize;
        file.put(offset, page);
        IndexEntry last;
        // Only the single empty leaf of an empty tag has no last entry, and it gets a default
        // IndexEntry.
        if (leaf.count > 0) last = {KeyBytes(leaf.key(leaf.count - 1)), leaf.records[leaf.count - 1]};
        level.push_back({std::move(last), offset});
    }

    const std::size_t capacity = std::size_t(interiorCapacity(keyLength));
    while (level.size() > 1) {
        // Ceiling division. For example, 1000 leaves with a capacity of 40 give 25 nodes, then 1
        // root.
        const std::size_t nodes = (level.size() + capacity - 1) / capacity;
        first = file.allocate(int(nodes));
        Slots above;
        for (std::size_t i = 0; i < nodes; ++i) {
            InteriorNode node;
            node.attributes = nodes == 1 ? kRootBit : 0;
            node.left = i ? first + std::int64_t(i - 1) * kPageSize : kNoPage;
            node.right = i + 1 < nodes ? first + std::int64_t(i + 1) * kPageSize : kNoPage;
            const std::size_t end = std::min(level.size(), (i + 1) * capacity);
            node.entries.assign(level.begin() + std::ptrdiff_t(i * capacity),
                                level.begin() + std::ptrdiff_t(end));
            Page page;
            encodeInterior(node, keyLength, page);
            const std::int64_t offset = first + std::int64_t(i) * kPageSize;
            file.put(offset, page);
            // The parent's key for a node is the last pair under that node, which is the last pair
            // of its last child.
            above.push_back({node.entries.back().last, offset});
        }
        level = std::move(above);
    }
    return level.front().child;
}

// Offset 0 holds the tag directory's header, and any offset that is not a multiple of 512 cannot
// start a node, so both count as corruption, as does the no-page marker.
std::int64_t TagTree::checkedOffset(std::int64_t offset) {
    if (offset == kNoPage || offset == 0 || offset % kPageSize != 0)
        failIndex(IndexFailure::Corruption, file_.fileName());
    return offset;
}

// Reads the header each time, so a root changed by `setRoot` is seen by the next operation.
std::int64_t TagTree::root() {
    return checkedOffset(headerRoot(file_.page(headerOffset_)));
}

void TagTree::setRoot(std::int64_t root) {
    Page header = file_.page(headerOffset_);
    // Only the first four bytes change; the rest of the header stays as read.
    const std::uint32_t value = std::uint32_t(root);
    // Writes the low four bytes little-endian, as `headerRoot` reads them.
    for (int i = 0; i < 4; ++i) header[std::size_t(i)] = std::uint8_t(value >> (8 * i));
    file_.put(headerOffset_, header);
}

LeafNode TagTree::readLeaf(std::int64_t offset) {
    auto decoded = decodeLeaf(file_.page(checkedOffset(offset)), keyLength_, pad_);
    if (!decoded) failIndex(IndexFailure::Corruption, file_.fileName());
    return std::move(decoded->node);
}

InteriorNode TagTree::readInterior(std::int64_t offset) {
    auto node = decodeInterior(file_.page(checkedOffset(offset)), keyLength_);
    // An interior node with no entries has no child to descend into, so it is treated as corrupt.
    if (!node || node->entries.empty()) failIndex(IndexFailure::Corruption, file_.fileName());
    return std::move(*node);
}

// --- changes --------------------------------------------------------------

bool TagTree::insert(const IndexEntry& entry) {
    bool changed = false;
    // More than one slot means the root itself split into several nodes.
    Slots slots = update(root(), entry, true, changed, 0);
    if (slots.size() > 1) {
        // The root split: new roots above the pieces until one node holds them.
        while (slots.size() > 1) {
            InteriorNode node;
            node.attributes = kRootBit;
            node.entries = std::move(slots);
            // `storeInterior` splits again when there are more slots than one node can hold, so
            // the loop adds levels until a single root remains. The split pieces have already lost
            // their root bit.
            slots = storeInterior(file_.allocate(1), std::move(node));
        }
        setRoot(slots.front().child);
    }
    return changed;
}

bool TagTree::remove(const IndexEntry& entry) {
    bool changed = false;
    // `changed` is set only when the exact pair was present and was taken out.
    update(root(), entry, false, changed, 0);
    return changed;
}

// Returns what replaces the node at `offset` in its parent. With `changed` false, the empty result
// means the subtree is untouched. With `changed` true, no slots means the node was dropped, one
// slot means it was rewritten, and several mean it split.
TagTree::Slots TagTree::update(std::int64_t offset, const IndexEntry& entry, bool inserting,
                               bool& changed, int depth) {
    // A path deeper than kMaxDepth can only come from a cycle of child pointers.
    if (depth > kMaxDepth) failIndex(IndexFailure::Corruption, file_.fileName());
    const Page page = file_.page(checkedOffset(offset));
    if (nodeAttributes(page) & kLeafBit) {
        LeafNode leaf = readLeaf(offset);
        auto& entries = leaf.entries;
        // The leaf's entries are in IndexEntry order, and that order is what lower_bound relies
        // on.
        const auto at = std::lower_bound(entries.begin(), entries.end(), entry);
        const bool present = at != entries.end() && *at == entry;
        // Inserting a pair that is already there, or removing one that is absent, changes nothing.
        if (present == inserting) return {};
        if (inserting)
            entries.insert(at, entry);
        else
            entries.erase(at);
        changed = true;
        return storeLeaf(offset, std::move(leaf));
    }

    InteriorNode node = readInterior(offset);
    auto& entries = node.entries;
    // Children are ordered by their last pair, so the first child whose last pair is not below
    // `entry` is the only one that can hold it.
    auto at = std::find_if(entries.begin(), entries.end(),
                           [&](const InteriorEntry& e) { return !(e.last < entry); });
    if (at == entries.end()) {
        if (!inserting) return {};
        // A pair beyond every child's last pair goes into the last child, whose last pair then
        // grows. A removal there has nothing to find.
        at = entries.end() - 1;
    }
    Slots below = update(at->child, entry, inserting, changed, depth + 1);
    if (!changed) return {};
    const bool sameChild = below.size() == 1 && below.front().child == at->child;
    // The child kept its page and its last pair, so this node's entries stay the same and nothing
    // is written. Returning this node's own last pair lets the parent take the same shortcut.
    if (sameChild && below.front().last == at->last) return {{entries.back().last, offset}};
    at = entries.erase(at);
    // The child's slot is replaced in place by zero, one or several slots, which keeps the
    // children in order.
    entries.insert(at, below.begin(), below.end());
    return storeInterior(offset, std::move(node));
}

// An emptied leaf that is not the root is taken out of the sibling chain and yields no slot, so
// its parent drops it.
TagTree::Slots TagTree::storeLeaf(std::int64_t offset, LeafNode node) {
    const bool isRoot = node.attributes & kRootBit;
    Page page;
    if (node.entries.empty() && !isRoot) {
        unlink(node.left, node.right);
        return {};
    }
    if (encodeLeaf(node, keyLength_, pad_, page)) {
        file_.put(offset, page);
        return {{node.entries.empty() ? IndexEntry{} : node.entries.back(), offset}};
    }

    // Split: two halves that fit, as even as possible; failing that (a few
    // very long keys), as many leaves as it takes.
    std::vector<std::vector<IndexEntry>> pieces;
    const auto& entries = node.entries;
    const std::size_t n = entries.size();
    // Tries cuts that move outward from the middle. For n = 10 the cuts are 5, then 4 and 6, then
    // 3 and 7. Cuts at 0 or n are skipped, so a leaf with one entry falls through to the loop
    // below.
    for (std::size_t step = 0; step < n && pieces.empty(); ++step) {
        for (const std::size_t cut : {n / 2 - std::min(step, n / 2), n / 2 + step}) {
            if (cut == 0 || cut >= n) continue;
            std::vector<IndexEntry> left(entries.begin(), entries.begin() + std::ptrdiff_t(cut));
            std::vector<IndexEntry> right(entries.begin() + std::ptrdiff_t(cut), entries.end());
            if (leafFreeSpace(left, keyLength_, pad_) >= 0 &&
                leafFreeSpace(right, keyLength_, pad_) >= 0) {
                pieces = {std::move(left), std::move(right)};
                break;
            }
        }
    }
    if (pieces.empty()) {
        std::size_t next = 0;
        // `packLeaves` gives every piece at least one entry, so `piece.entries.back()` below is
        // never taken from an empty piece.
        for (const std::size_t run : packLeaves(entries, keyLength_, pad_)) {
            pieces.emplace_back(entries.begin() + std::ptrdiff_t(next),
                                entries.begin() + std::ptrdiff_t(next + run));
            next += run;
        }
    }

    // The first piece reuses the old page, so the left neighbour's right pointer already points to
    // it; only the right neighbour needs to be updated.
    std::vector<std::int64_t> offsets{offset};
    for (std::size_t i = 1; i < pieces.size(); ++i) offsets.push_back(file_.allocate(1));
    if (node.right != kNoPage) {
        Page neighbour = file_.page(checkedOffset(node.right));
        setLeftSibling(neighbour, offsets.back());
        file_.put(node.right, neighbour);
    }
    Slots slots;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        LeafNode piece;
        // The root bit is dropped; `insert` builds a new root above the pieces.
        piece.attributes = kLeafBit;
        piece.left = i ? offsets[i - 1] : node.left;
        piece.right = i + 1 < pieces.size() ? offsets[i + 1] : node.right;
        piece.entries = std::move(pieces[i]);
        encodeLeaf(piece, keyLength_, pad_, page);
        file_.put(offsets[i], page);
        slots.push_back({piece.entries.back(), offsets[i]});
    }
    return slots;
}

// Works like `storeLeaf`, except that an overfull node is split into the fewest nodes at capacity,
// with sizes as even as possible.
TagTree::Slots TagTree::storeInterior(std::int64_t offset, InteriorNode node) {
    const bool isRoot = node.attributes & kRootBit;
    Page page;
    if (node.entries.empty()) {
        if (!isRoot) {
            unlink(node.left, node.right);
            return {};
        }
        // Everything was deleted: the tree is one empty root leaf again.
        LeafNode empty;
        empty.attributes = kRootBit | kLeafBit;
        encodeLeaf(empty, keyLength_, pad_, page);
        file_.put(offset, page);
        return {{IndexEntry{}, offset}};
    }
    const std::size_t capacity = std::size_t(interiorCapacity(keyLength_));
    if (node.entries.size() <= capacity) {
        encodeInterior(node, keyLength_, page);
        file_.put(offset, page);
        return {{node.entries.back().last, offset}};
    }

    const std::size_t count = (node.entries.size() + capacity - 1) / capacity;
    std::vector<std::int64_t> offsets{offset};
    for (std::size_t i = 1; i < count; ++i) offsets.push_back(file_.allocate(1));
    if (node.right != kNoPage) {
        Page neighbour = file_.page(checkedOffset(node.right));
        setLeftSibling(neighbour, offsets.back());
        file_.put(node.right, neighbour);
    }
    Slots slots;
    std::size_t next = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Spreads what is left over the nodes that remain. For example, 41 entries with a capacity
        // of 40 give 2 nodes of 20 and 21 entries.
        const std::size_t size = (node.entries.size() - next) / (count - i);
        InteriorNode piece;
        piece.attributes = 0;
        piece.left = i ? offsets[i - 1] : node.left;
        piece.right = i + 1 < count ? offsets[i + 1] : node.right;
        piece.entries.assign(node.entries.begin() + std::ptrdiff_t(next),
                             node.entries.begin() + std::ptrdiff_t(next + size));
        next += size;
        encodeInterior(piece, keyLength_, page);
        file_.put(offsets[i], page);
        slots.push_back({piece.entries.back().last, offsets[i]});
    }
    return slots;
}

// Joins the two neighbours of a node leaving the chain; either neighbour may be absent.
void TagTree::unlink(std::int64_t left, std::int64_t right) {
    if (left != kNoPage) {
        Page page = file_.page(checkedOffset(left));
        setRightSibling(page, right);
        file_.put(left, page);
    }
    if (right != kNoPage) {
        Page page = file_.page(checkedOffset(right));
        setLeftSibling(page, left);
        file_.put(right, page);
    }
}

// --- walking --------------------------------------------------------------

void TagTree::decode(std::int64_t offset, LeafKeys& keys) {
    if (!decodeLeafKeys(file_.read(checkedOffset(offset)), keyLength_, pad_, keys))
        failIndex(IndexFailure::Corruption, file_.fileName());
}

// Places the cursor at `index` in `leaf`, moving right past leaves that are too short. The guard
// allows no more steps than there are pages in the file, so a loop in the sibling pointers ends as
// corruption. When it runs off the right end, the cursor is at end.
void TagTree::cursorAt(std::int64_t leaf, int index, TreeCursor& cursor) {
    // Skips empty leaves, which only a foreign writer would leave behind.
    for (int guard = 0; leaf != kNoPage; ++guard) {
        if (guard > file_.length() / kPageSize) failIndex(IndexFailure::Corruption, file_.fileName());
        decode(leaf, cursor.keys);
        if (index < cursor.keys.count) {
            cursor.leaf = leaf;
            cursor.index = index;
            return;
        }
        leaf = cursor.keys.right;
        index = 0;
    }
    cursor.leaf = kNoPage;
    cursor.index = 0;
}

TreeCursor TagTree::begin() {
    return firstWhere([](std::string_view, std::uint32_t) { return true; });
}

TreeCursor TagTree::firstWhere(const EntryTest& test) {
    TreeCursor cursor;
    firstWhere(test, cursor);
    return cursor;
}

// `test` must be false for a prefix of the tag's order and true after it. The binary searches then
// find the first pair that passes. An interior key is the last pair under its child, so the first
// child whose key passes holds that pair.
void TagTree::firstWhere(const EntryTest& test, TreeCursor& cursor) {
    std::int64_t offset = root();
    for (int depth = 0; depth <= kMaxDepth; ++depth) {
        const Page& page = file_.read(checkedOffset(offset));
        if (nodeAttributes(page) & kLeafBit) {
            LeafKeys& keys = cursor.keys;
            decode(offset, keys);
            int low = 0, high = keys.count;
            while (low < high) {
                const int middle = (low + high) / 2;
                if (test(keys.key(middle), keys.records[std::size_t(middle)]))
                    high = middle;
                else
                    low = middle + 1;
            }
            if (low < keys.count) {
                cursor.leaf = offset;
                cursor.index = low;
                return;
            }
            // Only an interior key out of step with its leaf brings us here.
            cursorAt(keys.right, 0, cursor);
            while (!cursor.atEnd() && !test(cursor.key(), cursor.record())) advance(cursor);
            return;
        }
        const std::optional<InteriorView> node = InteriorView::of(page, keyLength_);
        if (!node) failIndex(IndexFailure::Corruption, file_.fileName());
        int low = 0, high = node->count();
        while (low < high) {
            const int middle = (low + high) / 2;
            if (test(node->key(middle), node->record(middle)))
                high = middle;
            else
                low = middle + 1;
        }
        // No child's last pair passes, so no pair in the tag does.
        if (low == node->count()) {
            cursor.leaf = kNoPage;
            cursor.index = 0;
            return;
        }
        offset = node->child(low);
    }
    failIndex(IndexFailure::Corruption, file_.fileName());
}

TreeCursor TagTree::last() {
    TreeCursor cursor;
    last(cursor);
    return cursor;
}

void TagTree::last(TreeCursor& cursor) {
    std::int64_t offset = root();
    for (int depth = 0; depth <= kMaxDepth; ++depth) {
        const Page& page = file_.read(checkedOffset(offset));
        if (nodeAttributes(page) & kLeafBit) {
            decode(offset, cursor.keys);
            // Only an empty root leaf can be empty here, and it leaves the cursor at end.
            cursor.leaf = cursor.keys.count == 0 ? kNoPage : offset;
            cursor.index = cursor.keys.count == 0 ? 0 : cursor.keys.count - 1;
            return;
        }
        const std::optional<InteriorView> node = InteriorView::of(page, keyLength_);
        if (!node) failIndex(IndexFailure::Corruption, file_.fileName());
        offset = node->child(node->count() - 1);
    }
    failIndex(IndexFailure::Corruption, file_.fileName());
}

void TagTree::advance(TreeCursor& cursor) {
    if (cursor.atEnd()) return;
    if (cursor.index + 1 < cursor.keys.count) {
        ++cursor.index;
        return;
    }
    cursorAt(cursor.keys.right, 0, cursor);
}

// Returns false when no pair comes before the cursor. A cursor at end moves to the last pair.
bool TagTree::retreat(TreeCursor& cursor) {
    if (cursor.atEnd()) {
        last(cursor);
        return !cursor.atEnd();
    }
    if (cursor.index > 0) {
        --cursor.index;
        return true;
    }
    // The cursor stays where it is when there is nothing before it.
    LeafKeys& keys = scratch_;
    std::int64_t leaf = cursor.keys.left;
    for (int guard = 0; leaf != kNoPage; ++guard) {
        if (guard > file_.length() / kPageSize) failIndex(IndexFailure::Corruption, file_.fileName());
        decode(leaf, keys);
        if (keys.count > 0) {
            // Swapping keeps both decode buffers alive, so later decodes into `scratch_` reuse the
            // cursor's old buffer.
            std::swap(cursor.keys, keys);
            cursor.leaf = leaf;
            cursor.index = cursor.keys.count - 1;
            return true;
        }
        leaf = keys.left;
    }
    return false;
}

// Counts the steps from `from` to `to` by walking right, reading only each leaf's key count.
// Example: index 3 of a 10-key leaf to index 2 of the next leaf gives −3 + 10 + 2 = 9. If `to` is
// never reached, the result is the number of pairs from `from` to the end.
std::int64_t TagTree::distance(const TreeCursor& from, const TreeCursor& to) {
    if (from.atEnd()) return 0;
    std::int64_t count = -from.index;
    std::int64_t leaf = from.leaf;
    int keys = from.keys.count;
    for (int guard = 0;; ++guard) {
        if (guard > file_.length() / kPageSize) failIndex(IndexFailure::Corruption, file_.fileName());
        if (leaf == to.leaf) return count + to.index;
        count += keys;
        leaf = rightSibling(file_.read(leaf));
        if (leaf == kNoPage) return count;
        keys = nodeKeyCount(file_.read(checkedOffset(leaf)));
    }
}

// Skips whole leaves by their stored key counts and decodes only the leaf where the cursor lands.
// Example: index 8 of 10 plus 5 steps gives 13, which is index 3 of the next leaf.
void TagTree::advanceBy(TreeCursor& cursor, std::int64_t steps) {
    if (cursor.atEnd()) return;
    std::int64_t index = cursor.index + steps;
    std::int64_t leaf = cursor.leaf;
    std::int64_t keys = cursor.keys.count;
    for (int guard = 0; index >= keys; ++guard) {
        if (guard > file_.length() / kPageSize) failIndex(IndexFailure::Corruption, file_.fileName());
        index -= keys;
        leaf = rightSibling(file_.read(leaf));
        if (leaf == kNoPage) {
            cursor.leaf = kNoPage;
            cursor.index = 0;
            return;
        }
        keys = nodeKeyCount(file_.read(checkedOffset(leaf)));
    }
    // Still inside the current leaf, so the decoded keys stay valid and no read is needed.
    if (leaf == cursor.leaf) {
        cursor.index = int(index);
        return;
    }
    cursorAt(leaf, int(index), cursor);
}

}  // namespace corvane::engine::cdx
