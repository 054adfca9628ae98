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
#include <string_view>
#include <type_traits>
#include <vector>

namespace corvane::engine::cdx {

// A place between two entries of a tree, valid only within one session
// (or while the file's change count stays), with its leaf decoded.
struct TreeCursor {
    std::int64_t leaf = kNoPage;  // kNoPage: past the last entry
    int index = 0;
    LeafKeys keys;  // of that leaf

    bool atEnd() const { return leaf == kNoPage; }
    std::string_view key() const { return keys.key(index); }
    std::uint32_t record() const { return keys.records[std::size_t(index)]; }
    IndexEntry entry() const { return {KeyBytes(key()), record()}; }
    // Into an entry whose buffer is reused.
    void copyTo(IndexEntry& out) const {
        out.key.assign(key());
        out.record = record();
    }
    bool holds(const IndexEntry& e) const {
        return !atEnd() && record() == e.record && key() == e.key;
    }
};

// A condition on (key, record) that is false for a first run of entries and
// true for the rest; a reference to a callable that outlives it.
class EntryTest {
public:
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, EntryTest>)
    // Implicit, so that a lambda can stand where a test is wanted.
    EntryTest(const F& test)
        : object_(&test), call_([](const void* object, std::string_view key, std::uint32_t record) {
              return (*static_cast<const F*>(object))(key, record);
          }) {}
    bool operator()(std::string_view key, std::uint32_t record) const {
        return call_(object_, key, record);
    }

private:
    const void* object_;
    bool (*call_)(const void*, std::string_view, std::uint32_t);
};

// Orders (key, record) against an entry: negative, zero or positive.
inline int compareEntry(std::string_view key, std::uint32_t record, const IndexEntry& entry) {
    const int c = key.compare(entry.key);
    if (c != 0) return c;
    return record < entry.record ? -1 : (record > entry.record ? 1 : 0);
}

class TagTree {
public:
    TagTree(PageFile& file, std::int64_t headerOffset, int keyLength, std::uint8_t pad);

    // Writes the leaves and interior levels of a tree holding `sorted`, leaves
    // filled left to right, and answers the root's offset.
    static std::int64_t build(PageFile& file, int keyLength, std::uint8_t pad,
                              const std::vector<IndexEntry>& sorted);
    static std::int64_t build(PageFile& file, std::uint8_t pad, const FlatEntries& sorted);

    std::int64_t root();
    const std::string& fileName() const { return file_.fileName(); }

    // False when the pair is already there / not there.
    bool insert(const IndexEntry& entry);
    bool remove(const IndexEntry& entry);

    TreeCursor begin();
    // First entry for which `test` holds, or the end: a binary search in
    // each page on the way down.
    TreeCursor firstWhere(const EntryTest& test);
    // The same into a cursor whose buffers are reused.
    void firstWhere(const EntryTest& test, TreeCursor& cursor);
    TreeCursor last();
    void last(TreeCursor& cursor);
    // Moves to the next entry (possibly the end).
    void advance(TreeCursor& cursor);
    // Moves to the previous entry; false, cursor unchanged, at the first.
    bool retreat(TreeCursor& cursor);
    // Number of entries from `from` (included) up to `to` (excluded); `from`
    // must not come after `to`. Reads only the key counts of the leaves in
    // between.
    std::int64_t distance(const TreeCursor& from, const TreeCursor& to);
    // Moves `steps` entries on (possibly to the end).
    void advanceBy(TreeCursor& cursor, std::int64_t steps);

private:
    using Slots = std::vector<InteriorEntry>;

    LeafNode readLeaf(std::int64_t offset);
    InteriorNode readInterior(std::int64_t offset);
    void cursorAt(std::int64_t leaf, int index, TreeCursor& cursor);
    void decode(std::int64_t offset, LeafKeys& keys);
    Slots update(std::int64_t offset, const IndexEntry& entry, bool inserting, bool& changed,
                 int depth);
    Slots storeLeaf(std::int64_t offset, LeafNode node);
    Slots storeInterior(std::int64_t offset, InteriorNode node);
    void unlink(std::int64_t left, std::int64_t right);
    void setRoot(std::int64_t root);
    std::int64_t checkedOffset(std::int64_t offset);

    PageFile& file_;
    LeafKeys scratch_;
    std::int64_t headerOffset_;
    int keyLength_;
    std::uint8_t pad_;
};

// Splits sorted entries into runs that each fit in one leaf, filling every run
// as far as it goes; answers the size of each run.
std::vector<std::size_t> packLeaves(const std::vector<IndexEntry>& entries, int keyLength,
                                    std::uint8_t pad);
std::vector<std::size_t> packLeaves(const FlatEntries& entries, std::uint8_t pad);

}  // namespace corvane::engine::cdx
