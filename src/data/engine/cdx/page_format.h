// Byte layout of the compound index file: 1024-byte headers (the tag
// directory's at offset 0, one per tag elsewhere) and 512-byte tree nodes.
// Pure encoding and decoding; no file access.
#pragma once

#include "data/engine/cdx/index_entry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::engine::cdx {

inline constexpr int kPageSize = 512;
inline constexpr int kHeaderSize = 1024;
// Every pointer is a byte offset; "no page" is stored as FF FF FF FF.
inline constexpr std::int64_t kNoPage = -1;
// Tag names in the directory are padded with spaces to this length.
inline constexpr int kTagNameLength = 10;

using Page = std::array<std::uint8_t, kPageSize>;

// Node attribute bits.
inline constexpr std::uint16_t kRootBit = 1;
inline constexpr std::uint16_t kLeafBit = 2;

// Option bits of a header.
inline constexpr std::uint8_t kOptionCompact = 0x20;
inline constexpr std::uint8_t kOptionCompound = 0x40;
inline constexpr std::uint8_t kOptionStructural = 0x80;

struct IndexHeader {
    std::int64_t root = kNoPage;
    std::int64_t freeHead = kNoPage;
    std::uint32_t counter = 0;
    int keyLength = 0;
    std::uint8_t options = kOptionCompact | kOptionCompound;
    bool descending = false;
    std::string expression;     // empty for the directory
    std::string forExpression;  // always empty in files we write
};

// The directory's header carries no expression pool at all; a tag header
// always has one, even for an empty expression.
IndexHeader directoryHeader(std::int64_t root);
void encodeHeader(const IndexHeader& header, bool isDirectory, std::uint8_t* out1024);
IndexHeader decodeHeader(const std::uint8_t* in1024);
// The root offset alone, from the first page of a header.
std::int64_t headerRoot(const Page& firstHalf);

// The 8 bytes at offset 4 of the file: free-page head (little-endian) and
// change counter (most significant byte first).
struct ChangeStamp {
    std::int64_t freeHead = kNoPage;
    std::uint32_t counter = 0;
    bool operator==(const ChangeStamp&) const = default;
};
inline constexpr std::int64_t kStampOffset = 4;
void encodeStamp(const ChangeStamp& stamp, std::uint8_t* out8);
ChangeStamp decodeStamp(const std::uint8_t* in8);

// The 12-byte header every node starts with.
std::uint16_t nodeAttributes(const Page& page);
int nodeKeyCount(const Page& page);
std::int64_t leftSibling(const Page& page);
std::int64_t rightSibling(const Page& page);
void setLeftSibling(Page& page, std::int64_t offset);
void setRightSibling(Page& page, std::int64_t offset);

struct LeafNode {
    std::uint16_t attributes = kLeafBit;
    std::int64_t left = kNoPage;
    std::int64_t right = kNoPage;
    std::vector<IndexEntry> entries;
};

struct InteriorEntry {
    IndexEntry last;  // the last pair of the child's subtree
    std::int64_t child = kNoPage;
};

struct InteriorNode {
    std::uint16_t attributes = 0;
    std::int64_t left = kNoPage;
    std::int64_t right = kNoPage;
    std::vector<InteriorEntry> entries;
};

// Leaf entries are packed into `bytes` bytes: record number in the low
// `recordBits`, then the duplicate count, then the trailing count.
struct LeafLayout {
    int recordBits = 0;
    int dupBits = 0;
    int trailBits = 0;
    int bytes = 0;
};

// Duplicate and trailing counts get just enough bits to hold the key length;
// the entry gets the fewest bytes (at least 3) that hold the largest record.
LeafLayout chooseLeafLayout(int keyLength, std::uint32_t largestRecord);

inline constexpr int kLeafArea = kPageSize - 24;

// Entries in order read where they lie: keys of full length side by side and
// their records. Bulk builds hand whole sorted tags over this way, with no
// string per key.
struct FlatEntries {
    const char* keys = nullptr;  // count × keyLength bytes
    const std::uint32_t* records = nullptr;
    std::size_t count = 0;
    int keyLength = 0;

    std::string_view key(std::size_t i) const {
        return {keys + i * std::size_t(keyLength), std::size_t(keyLength)};
    }
    FlatEntries slice(std::size_t from, std::size_t n) const {
        return {keys + from * std::size_t(keyLength), records + from, n, keyLength};
    }
};

// Entries laid out flat (keys cut or padded with `pad` to the key length).
class FlatCopy {
public:
    FlatCopy(const std::vector<IndexEntry>& entries, int keyLength, std::uint8_t pad);
    FlatEntries entries() const { return {keys_.data(), records_.data(), records_.size(), keyLength_}; }

private:
    std::vector<char> keys_;
    std::vector<std::uint32_t> records_;
    int keyLength_;
};

// Bytes of `key` a leaf keeps after dropping what it shares with the previous
// key of the same leaf (none for a leaf's first key) and its pad tail.
int storedLength(std::string_view key, const std::string_view* prev, int keyLength,
                 std::uint8_t pad);

// Bytes left unused in the 488-byte entry area; negative when the entries do
// not fit in one leaf.
int leafFreeSpace(const std::vector<IndexEntry>& entries, int keyLength, std::uint8_t pad);
int leafFreeSpace(const FlatEntries& entries, std::uint8_t pad);

// False (and `out` untouched) when the entries do not fit.
bool encodeLeaf(const LeafNode& node, int keyLength, std::uint8_t pad, Page& out);
bool encodeLeaf(std::uint16_t attributes, std::int64_t left, std::int64_t right,
                const FlatEntries& entries, std::uint8_t pad, Page& out);

// A leaf decoded into keys of full length side by side, in buffers that are
// reused from one leaf to the next, so that reading a leaf allocates nothing
// once the buffers have grown.
struct LeafKeys {
    std::uint16_t attributes = 0;
    std::int64_t left = kNoPage;
    std::int64_t right = kNoPage;
    int count = 0;
    int keyLength = 0;
    int declaredFree = 0;  // the free-space field as stored
    int actualFree = 0;    // what the entries leave unused
    std::vector<char> keys;  // count × keyLength bytes
    std::vector<std::uint32_t> records;

    std::string_view key(int i) const {
        return {keys.data() + std::size_t(i) * std::size_t(keyLength), std::size_t(keyLength)};
    }
};
// False when the node is not a well-formed leaf of this key length.
bool decodeLeafKeys(const Page& page, int keyLength, std::uint8_t pad, LeafKeys& out);

struct DecodedLeaf {
    LeafNode node;
    int declaredFree = 0;  // the free-space field as stored
    int actualFree = 0;    // what the entries leave unused
};
// Nullopt when the node is not a well-formed leaf of this key length.
std::optional<DecodedLeaf> decodeLeaf(const Page& page, int keyLength, std::uint8_t pad);

// Entries of K + 8 bytes in 500 bytes.
int interiorCapacity(int keyLength);
// The node must hold at most interiorCapacity() entries.
void encodeInterior(const InteriorNode& node, int keyLength, Page& out);
std::optional<InteriorNode> decodeInterior(const Page& page, int keyLength);

// The entries of an interior node read where they lie in the page.
class InteriorView {
public:
    // Nullopt when the page is not a well-formed interior node of this key
    // length holding at least one entry.
    static std::optional<InteriorView> of(const Page& page, int keyLength);

    int count() const { return count_; }
    std::string_view key(int i) const {
        return {reinterpret_cast<const char*>(entry(i)), std::size_t(keyLength_)};
    }
    std::uint32_t record(int i) const;
    std::int64_t child(int i) const;

private:
    InteriorView(const Page& page, int keyLength, int count)
        : page_(&page), keyLength_(keyLength), count_(count) {}
    const std::uint8_t* entry(int i) const;

    const Page* page_;
    int keyLength_;
    int count_;
};

}  // namespace corvane::engine::cdx
