// One B+-tree of the index file (a tag, or the tag directory): building it
// from sorted entries, keeping it up to date one entry at a time, and walking
// it in key order. Works inside a session of the PageFile.
//
// Interior entries carry the last (largest) pair of their child's subtree;
// leaves and interior nodes of each level are linked left to right.
//
// Pages that drop out of the tree (a leaf or interior node left empty) are
// not reused: they stay unreachable until the next rebuild writes the file
// anew. The format leaves the chaining of free pages undocumented, so other
// programs could never reuse them anyway, and a private chain would give
// other stations' readers one more thing to get wrong. Nodes only empty out
// when every key they held is deleted, which this system hardly does.
#pragma once

#include "data/engine/cdx/index_entry.h"
#include "data/engine/cdx/page_file.h"
#include "data/engine/cdx/page_format.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace corvane::engine::cdx {

// A place between two entries of a tree, valid only within one session.
struct TreeCursor {
    std::int64_t leaf = kNoPage;  // kNoPage: past the last entry
    int index = 0;
    std::vector<IndexEntry> entries;  // of that leaf

    bool atEnd() const { return leaf == kNoPage; }
    const IndexEntry& entry() const { return entries[std::size_t(index)]; }
};

// A condition that is false for a first run of entries and true for the rest.
using EntryCondition = std::function<bool(const IndexEntry&)>;

class TagTree {
public:
    TagTree(PageFile& file, std::int64_t headerOffset, int keyLength, std::uint8_t pad);

    // Writes the leaves and interior levels of a tree holding `sorted`, leaves
    // filled left to right, and answers the root's offset.
    static std::int64_t build(PageFile& file, int keyLength, std::uint8_t pad,
                              const std::vector<IndexEntry>& sorted);

    std::int64_t root();
    const std::string& fileName() const { return file_.fileName(); }

    // False when the pair is already there / not there.
    bool insert(const IndexEntry& entry);
    bool remove(const IndexEntry& entry);

    TreeCursor begin() { return firstWhere([](const IndexEntry&) { return true; }); }
    // First entry for which `condition` holds, or the end.
    TreeCursor firstWhere(const EntryCondition& condition);
    TreeCursor last();
    // Moves to the next entry (possibly the end).
    void advance(TreeCursor& cursor);
    // Moves to the previous entry; false, cursor unchanged, at the first.
    bool retreat(TreeCursor& cursor);
    // Number of entries from `from` (included) up to `to` (excluded); `from`
    // must not come after `to`. Reads only the key counts of the leaves in
    // between.
    std::int64_t distance(const TreeCursor& from, const TreeCursor& to);
    TreeCursor advancedBy(const TreeCursor& from, std::int64_t steps);

private:
    using Slots = std::vector<InteriorEntry>;

    LeafNode readLeaf(std::int64_t offset);
    InteriorNode readInterior(std::int64_t offset);
    TreeCursor cursorAt(std::int64_t leaf, int index);
    Slots update(std::int64_t offset, const IndexEntry& entry, bool inserting, bool& changed,
                 int depth);
    Slots storeLeaf(std::int64_t offset, LeafNode node);
    Slots storeInterior(std::int64_t offset, InteriorNode node);
    void unlink(std::int64_t left, std::int64_t right);
    void setRoot(std::int64_t root);
    std::int64_t checkedOffset(std::int64_t offset);

    PageFile& file_;
    std::int64_t headerOffset_;
    int keyLength_;
    std::uint8_t pad_;
};

// Splits sorted entries into runs that each fit in one leaf, filling every run
// as far as it goes; answers the size of each run.
std::vector<std::size_t> packLeaves(const std::vector<IndexEntry>& entries, int keyLength,
                                    std::uint8_t pad);

}  // namespace corvane::engine::cdx
