// Structural check of one tree of the index file, and of its contents against
// the entries it should hold. Reports problems instead of raising them.
#pragma once

#include "data/engine/cdx/index_entry.h"
#include "data/engine/cdx/page_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::engine::cdx {

struct IndexProblem {
    enum class Kind {
        FileLength,     // not a multiple of 512
        BadPointer,     // root, child or sibling offset outside the file or misaligned
        BadNode,        // page that does not decode, or reached twice
        BadTag,         // tag header unreadable or its expression unusable
        RootFlag,       // root bit missing on the root or set on another node
        WrongLevel,     // leaves not all at the same depth
        SiblingLink,    // left/right pointer not the neighbour on the same level
        OutOfOrder,     // entries not strictly ascending by (key, record)
        InteriorKey,    // interior entry differs from the last pair of its child
        FreeSpace,      // leaf free-space field not what its entries leave
        EmptyNode,      // node without entries other than an empty root leaf
        MissingKey,     // an expected (key, record) pair is absent
        UnexpectedKey,  // a pair that should not be there (wrong key, or twice)
    };
    Kind kind;
    std::string tag;                // empty for the tag directory and the file
    std::int64_t page = -1;         // offset of the page concerned, if any
    std::uint32_t record = 0;       // record number concerned, if any
};

// `expected` must be sorted. Call inside a read session of `file`.
void checkTree(PageFile& file, const std::string& tag, std::int64_t root, int keyLength,
               std::uint8_t pad, const std::vector<IndexEntry>& expected,
               std::vector<IndexProblem>& problems);

}  // namespace corvane::engine::cdx
