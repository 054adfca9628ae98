/*
 * Encodes and decodes the 512-byte pages of a compound index: the header page (root, stamp, key
 * length, options and expression strings), leaf nodes with bit-packed entries, and interior nodes
 * with fixed-width entries. Most fields are little-endian; the stamp counter and the record and
 * child numbers of interior entries are big-endian. A leaf is encoded by choosing a layout from
 * the key length and largest record, then working out for each key how much it shares with the key
 * before it and how much pad it ends in. Packed entries are written forward from the header and
 * key pieces backward from the page end. decodeLeafKeys reverses this into a flat buffer that can
 * be reused between calls, and checks the header fields against each other before trusting any
 * piece.
 */
#include "data/engine/cdx/page_format.h"

#include <algorithm>
#include <cstring>

namespace corvane::engine::cdx {
namespace {

constexpr int kNodeHeaderSize = 12;
constexpr int kLeafHeaderSize = 24;
// Each interior entry takes keyLength + 8 bytes of this area.
constexpr int kInteriorArea = kPageSize - kNodeHeaderSize;  // 500
constexpr int kMinEntryBytes = 3;
constexpr int kMaxRecordBits = 32;

// Builds the value from the most significant byte down, so with bytes 2 and p = {0x34, 0x12} the
// result is 0x1234; more than 4 bytes do not fit the result.
std::uint32_t getLe(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Leaf keys are a few bytes each: copied eight bytes at a time, a call per
// piece would cost more than the bytes. Both may run up to seven bytes past
// `count`; the caller leaves room there. A key shorter than a chunk overlaps
// the one before it, hence memmove.
constexpr std::size_t kChunk = 8;

// Every step moves a whole chunk, so a count of 3 still moves 8 bytes and a count of 0 moves
// nothing.
void copyChunks(char* to, const void* from, std::size_t count) {
    const char* source = static_cast<const char*>(from);
    for (std::size_t i = 0; i < count; i += kChunk) std::memmove(to + i, source + i, kChunk);
}

// Writes pad in whole chunks, so up to seven bytes past `count` are overwritten as well.
void fillChunks(char* to, std::uint8_t pad, std::size_t count) {
    char pattern[kChunk];
    std::memset(pattern, pad, kChunk);
    for (std::size_t i = 0; i < count; i += kChunk) std::memcpy(to + i, pattern, kChunk);
}

// Only the low `bytes` bytes of v are written, least significant first; higher bytes are dropped.
void putLe(std::uint8_t* p, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

std::uint32_t getBe(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

void putBe(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * (3 - i)));
}

// All ones on file stands for no page; any other value is the offset as it is.
std::int64_t getOffset(const std::uint8_t* p) {
    const std::uint32_t v = getLe(p, 4);
    return v == 0xFFFFFFFFu ? kNoPage : std::int64_t(v);
}

void putOffset(std::uint8_t* p, std::int64_t offset) {
    putLe(p, offset == kNoPage ? 0xFFFFFFFFu : std::uint32_t(offset), 4);
}

// Smallest n with 2^n - 1 >= value.
int bitsFor(std::uint64_t value) {
    // Value 0 gives 0; value 10 gives 4, since 2^4 - 1 = 15 is the first to reach it; 15 also
    // gives 4 and 16 gives 5.
    int n = 0;
    while (n < 64 && (std::uint64_t{1} << n) - 1 < value) ++n;
    return n;
}

// A key that is all pad counts its whole length; an empty key counts 0.
int trailingPad(std::string_view key, std::uint8_t pad) {
    int n = 0;
    for (auto it = key.rbegin(); it != key.rend() && std::uint8_t(*it) == pad; ++it) ++n;
    return n;
}

// dup is how many leading bytes are taken from the previous key, trail how many trailing pad bytes
// are left off; a leaf stores only the keyLength - dup - trail bytes in between.
struct Packed {
    int dup = 0;
    int trail = 0;
};

// The first entry (prev null) always has dup 0. Example with key length 6 and pad blank: previous
// "ab" padded has trail 4, key "abc" padded has trail 3, limit is min(3, 2) = 2, dup becomes 2,
// and only "c" is stored.
Packed packEntry(std::string_view key, const std::string_view* prev, int keyLength,
                 std::uint8_t pad) {
    Packed p;
    p.trail = trailingPad(key, pad);
    if (prev) {
        // Never into the pad tail of either key: some readers rebuild a dropped
        // tail with 0x00 whatever the pad byte, so copying a blank from the
        // previous key would turn into 0x00 for them.
        const int limit = std::min(keyLength - p.trail, keyLength - trailingPad(*prev, pad));
        while (p.dup < limit && key[std::size_t(p.dup)] == (*prev)[std::size_t(p.dup)]) ++p.dup;
    }
    return p;
}

// The packed counts of each entry, into a buffer reused by the caller.
void packEntries(const FlatEntries& entries, std::uint8_t pad, std::vector<Packed>& packed) {
    // The resize keeps the caller's buffer from one call to the next.
    packed.resize(entries.count);
    for (std::size_t i = 0; i < entries.count; ++i) {
        // Each key is packed against the one before it, so the counts depend on the order the
        // entries come in.
        const std::string_view prev = i ? entries.key(i - 1) : std::string_view();
        packed[i] = packEntry(entries.key(i), i ? &prev : nullptr, entries.keyLength, pad);
    }
}

// An empty list gives 0, so the layout is then sized from the dup and trail bits alone.
std::uint32_t largestRecord(const FlatEntries& entries) {
    std::uint32_t largest = 0;
    for (std::size_t i = 0; i < entries.count; ++i) largest = std::max(largest, entries.records[i]);
    return largest;
}

}  // namespace

// Header for a directory whose keys are tag names; it carries no expressions, since encodeHeader
// stops before them for a directory.
IndexHeader directoryHeader(std::int64_t root) {
    IndexHeader header;
    header.root = root;
    header.keyLength = kTagNameLength;
    header.options = kOptionCompact | kOptionCompound | kOptionStructural;
    return header;
}

// Zeroes all kHeaderSize bytes first, so each expression is followed by the NUL this left.
// Example: expression "NAME" and an empty filter give keyPool 5 and forPool 1, so 6 goes to 504, 1
// to 506, 5 to 510, and the filter would start at 517.
void encodeHeader(const IndexHeader& header, bool isDirectory, std::uint8_t* out) {
    std::memset(out, 0, kHeaderSize);
    putOffset(out + 0, header.root);
    encodeStamp({header.freeHead, header.counter}, out + kStampOffset);
    putLe(out + 12, std::uint32_t(header.keyLength), 2);
    out[14] = header.options;
    out[15] = 1;  // signature
    if (isDirectory) return;
    putLe(out + 502, header.descending ? 1 : 0, 2);
    const int keyPool = int(header.expression.size()) + 1;
    const int forPool = int(header.forExpression.size()) + 1;
    putLe(out + 504, std::uint32_t(keyPool + forPool), 2);
    putLe(out + 506, std::uint32_t(forPool), 2);
    putLe(out + 510, std::uint32_t(keyPool), 2);
    std::memcpy(out + 512, header.expression.data(), header.expression.size());
    std::memcpy(out + 512 + keyPool, header.forExpression.data(), header.forExpression.size());
}

// Strings are read only up to kHeaderSize: a start at or past it gives an empty string, and a
// string with no NUL stops at the end of the header. The filter's start is found from the key pool
// size at 510.
IndexHeader decodeHeader(const std::uint8_t* in) {
    IndexHeader header;
    header.root = getOffset(in + 0);
    const ChangeStamp stamp = decodeStamp(in + kStampOffset);
    header.freeHead = stamp.freeHead;
    header.counter = stamp.counter;
    header.keyLength = int(getLe(in + 12, 2));
    header.options = in[14];
    header.descending = getLe(in + 502, 2) == 1;
    const auto cString = [&](int start) {
        if (start >= kHeaderSize) return std::string();
        const char* p = reinterpret_cast<const char*>(in + start);
        return std::string(p, strnlen(p, std::size_t(kHeaderSize - start)));
    };
    header.expression = cString(512);
    header.forExpression = cString(512 + int(getLe(in + 510, 2)));
    return header;
}

// Only the first four bytes are read, so the first half of the header page is enough.
std::int64_t headerRoot(const Page& firstHalf) { return getOffset(firstHalf.data()); }

// Eight bytes: the free-page head as a little-endian offset, then the counter big-endian;
// decodeStamp reads them back the same way.
void encodeStamp(const ChangeStamp& stamp, std::uint8_t* out8) {
    putOffset(out8, stamp.freeHead);
    putBe(out8 + 4, stamp.counter);
}

ChangeStamp decodeStamp(const std::uint8_t* in8) { return {getOffset(in8), getBe(in8 + 4)}; }

// Leaves and interior nodes share these header fields: attributes at 0, key count at 2, left and
// right siblings at 4 and 8.
std::uint16_t nodeAttributes(const Page& page) { return std::uint16_t(getLe(page.data(), 2)); }
int nodeKeyCount(const Page& page) { return int(getLe(page.data() + 2, 2)); }
std::int64_t leftSibling(const Page& page) { return getOffset(page.data() + 4); }
std::int64_t rightSibling(const Page& page) { return getOffset(page.data() + 8); }
void setLeftSibling(Page& page, std::int64_t offset) { putOffset(page.data() + 4, offset); }
void setRightSibling(Page& page, std::int64_t offset) { putOffset(page.data() + 8, offset); }

// Dup and trail each get enough bits to count up to keyLength, and records get the rest of a whole
// number of bytes, at least 3 and capped at 32 bits. Example: key length 10 gives 4 bits each;
// largest record 1000 needs 10 bits; 18 bits round up to 3 bytes; record bits are 24 - 8 = 16.
LeafLayout chooseLeafLayout(int keyLength, std::uint32_t largest) {
    LeafLayout layout;
    layout.dupBits = layout.trailBits = bitsFor(std::uint64_t(keyLength));
    const int needed = bitsFor(largest) + layout.dupBits + layout.trailBits;
    layout.bytes = std::max(kMinEntryBytes, (needed + 7) / 8);
    layout.recordBits =
        std::min(kMaxRecordBits, 8 * layout.bytes - layout.dupBits - layout.trailBits);
    return layout;
}

// Keys lie end to end, keyLength bytes each, over a buffer filled with pad first, so a shorter key
// comes out padded and a longer one is cut.
FlatCopy::FlatCopy(const std::vector<IndexEntry>& entries, int keyLength, std::uint8_t pad)
    : keys_(entries.size() * std::size_t(keyLength), char(pad)), keyLength_(keyLength) {
    records_.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const KeyBytes& key = entries[i].key;
        std::memcpy(keys_.data() + i * std::size_t(keyLength), key.data(),
                    std::min(key.size(), std::size_t(keyLength)));
        records_.push_back(entries[i].record);
    }
}

// Bytes a key takes in a leaf's key area besides its packed entry, given the key before it.
int storedLength(std::string_view key, const std::string_view* prev, int keyLength,
                 std::uint8_t pad) {
    const Packed p = packEntry(key, prev, keyLength, pad);
    return keyLength - p.dup - p.trail;
}

// Counts just as encodeLeaf does before writing; the result is negative when the entries do not
// fit.
int leafFreeSpace(const FlatEntries& entries, std::uint8_t pad) {
    const LeafLayout layout = chooseLeafLayout(entries.keyLength, largestRecord(entries));
    int used = int(entries.count) * layout.bytes;
    std::vector<Packed> packed;
    packEntries(entries, pad, packed);
    for (const Packed& p : packed) used += entries.keyLength - p.dup - p.trail;
    return kLeafArea - used;
}

int leafFreeSpace(const std::vector<IndexEntry>& entries, int keyLength, std::uint8_t pad) {
    return leafFreeSpace(FlatCopy(entries, keyLength, pad).entries(), pad);
}

bool encodeLeaf(const LeafNode& node, int keyLength, std::uint8_t pad, Page& out) {
    return encodeLeaf(node.attributes, node.left, node.right,
                      FlatCopy(node.entries, keyLength, pad).entries(), pad, out);
}

// Returns false, leaving `out` untouched, when entries and pieces exceed kLeafArea. Entries go
// forward after the 24-byte header and pieces go backward from the page end, so the free space
// lies between them. Bytes 14 to 23 hold the masks and widths that decodeLeafKeys checks.
bool encodeLeaf(std::uint16_t attributes, std::int64_t left, std::int64_t right,
                const FlatEntries& entries, std::uint8_t pad, Page& out) {
    const int keyLength = entries.keyLength;
    const LeafLayout layout = chooseLeafLayout(keyLength, largestRecord(entries));
    std::vector<Packed> packed;
    packEntries(entries, pad, packed);
    int used = int(entries.count) * layout.bytes;
    for (const Packed& p : packed) used += keyLength - p.dup - p.trail;
    if (used > kLeafArea) return false;

    Page page{};
    putLe(page.data() + 0, attributes, 2);
    putLe(page.data() + 2, entries.count, 2);
    putOffset(page.data() + 4, left);
    putOffset(page.data() + 8, right);
    putLe(page.data() + 12, std::uint32_t(kLeafArea - used), 2);
    putLe(page.data() + 14, (std::uint64_t{1} << layout.recordBits) - 1, 4);
    page[18] = std::uint8_t((1u << layout.dupBits) - 1);
    page[19] = std::uint8_t((1u << layout.trailBits) - 1);
    page[20] = std::uint8_t(layout.recordBits);
    page[21] = std::uint8_t(layout.dupBits);
    page[22] = std::uint8_t(layout.trailBits);
    page[23] = std::uint8_t(layout.bytes);

    int tail = kPageSize;
    for (std::size_t i = 0; i < entries.count; ++i) {
        const Packed p = packed[i];
        // With the layout above, record 7, dup 2 and trail 3 pack to 7 | 2 << 16 | 3 << 20 =
        // 0x320007, written as the three bytes 07 00 32.
        const std::uint64_t v = std::uint64_t(entries.records[i]) |
                                std::uint64_t(p.dup) << layout.recordBits |
                                std::uint64_t(p.trail) << (layout.recordBits + layout.dupBits);
        putLe(page.data() + kLeafHeaderSize + int(i) * layout.bytes, v, layout.bytes);
        const int stored = keyLength - p.dup - p.trail;
        tail -= stored;
        std::memcpy(page.data() + tail, entries.key(i).data() + p.dup, std::size_t(stored));
    }
    out = page;
    return true;
}

// Refuses an interior page, a key length below 1, or header fields that disagree. out.keys and
// out.records only ever grow, so a reused LeafKeys is not allocated again; out.count stays 0 until
// the whole page is read, so a refused page leaves no keys counted.
bool decodeLeafKeys(const Page& page, int keyLength, std::uint8_t pad, LeafKeys& out) {
    out.attributes = nodeAttributes(page);
    if (!(out.attributes & kLeafBit) || keyLength < 1) return false;
    out.left = leftSibling(page);
    out.right = rightSibling(page);
    out.declaredFree = int(getLe(page.data() + 12, 2));
    const std::uint32_t recordMask = getLe(page.data() + 14, 4);
    const int recordBits = page[20], dupBits = page[21], trailBits = page[22], bytes = page[23];
    const int count = nodeKeyCount(page);
    if (bytes < 1 || bytes > 8 || recordBits > kMaxRecordBits ||
        recordBits + dupBits + trailBits > 8 * bytes || count * bytes > kLeafArea)
        return false;
    // The masks are checked only when there are entries, so an empty leaf may carry any.
    if (count > 0 && (recordMask != std::uint32_t((std::uint64_t{1} << recordBits) - 1) ||
                      page[18] != std::uint8_t((1u << dupBits) - 1) ||
                      page[19] != std::uint8_t((1u << trailBits) - 1)))
        return false;

    const std::size_t length = std::size_t(keyLength);
    // Room for the chunked copies running past the last key.
    const std::size_t room = std::size_t(count) * length + kChunk;
    if (out.keys.size() < room) out.keys.resize(room);
    if (out.records.size() < std::size_t(count)) out.records.resize(std::size_t(count));
    out.keyLength = keyLength;
    out.count = 0;
    const std::uint64_t dupMask = (1u << dupBits) - 1;
    const std::uint64_t trailMask = (1u << trailBits) - 1;
    int used = count * bytes;
    int tail = kPageSize;
    char* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        std::uint64_t v = 0;
        const std::uint8_t* packed = page.data() + kLeafHeaderSize + i * bytes;
        for (int b = bytes - 1; b >= 0; --b) v = (v << 8) | packed[b];
        const int dup = int((v >> recordBits) & dupMask);
        const int trail = int((v >> (recordBits + dupBits)) & trailMask);
        const int stored = keyLength - dup - trail;
        // A first entry cannot share with anything, a later one cannot take more than a whole key,
        // and no piece may reach down into the packed entries.
        if (stored < 0 || (previous ? dup > keyLength : dup > 0) ||
            tail - stored < kLeafHeaderSize + count * bytes)
            return false;
        tail -= stored;
        used += stored;
        char* key = out.keys.data() + std::size_t(i) * length;
        // The bytes a chunk writes past a piece are written over by the next
        // piece, or by the next key; the source of a stored piece may not run
        // past the page.
        if (dup > 0) copyChunks(key, previous, std::size_t(dup));
        if (tail + stored + int(kChunk) <= kPageSize)
            copyChunks(key + dup, page.data() + tail, std::size_t(stored));
        else
            std::memcpy(key + dup, page.data() + tail, std::size_t(stored));
        // The pad chunk may run into the next key's slot or into the chunk of room reserved above.
        if (trail > 0) fillChunks(key + dup + stored, pad, std::size_t(trail));
        out.records[std::size_t(i)] = std::uint32_t(v & recordMask);
        previous = key;
    }
    out.count = count;
    // Counted from the pieces actually read, beside declaredFree from the header, so callers can
    // compare the two.
    out.actualFree = kLeafArea - used;
    return true;
}

// Copies the flat keys into a LeafNode; nullopt wherever decodeLeafKeys refuses the page.
std::optional<DecodedLeaf> decodeLeaf(const Page& page, int keyLength, std::uint8_t pad) {
    LeafKeys keys;
    if (!decodeLeafKeys(page, keyLength, pad, keys)) return std::nullopt;
    DecodedLeaf result;
    LeafNode& node = result.node;
    node.attributes = keys.attributes;
    node.left = keys.left;
    node.right = keys.right;
    result.declaredFree = keys.declaredFree;
    result.actualFree = keys.actualFree;
    node.entries.reserve(std::size_t(keys.count));
    for (int i = 0; i < keys.count; ++i)
        node.entries.push_back({KeyBytes(keys.key(i)), keys.records[std::size_t(i)]});
    return result;
}

// Each entry is the key plus a 4-byte record and a 4-byte child: key length 10 gives 500 / 18 = 27
// entries.
int interiorCapacity(int keyLength) { return kInteriorArea / (keyLength + 8); }

// Nothing here checks the entry count against interiorCapacity; each key is copied at exactly
// keyLength bytes, so each entry's key must hold at least that many.
void encodeInterior(const InteriorNode& node, int keyLength, Page& out) {
    Page page{};
    putLe(page.data() + 0, node.attributes, 2);
    putLe(page.data() + 2, node.entries.size(), 2);
    putOffset(page.data() + 4, node.left);
    putOffset(page.data() + 8, node.right);
    std::uint8_t* p = page.data() + kNodeHeaderSize;
    for (const InteriorEntry& entry : node.entries) {
        std::memcpy(p, entry.last.key.data(), std::size_t(keyLength));
        putBe(p + keyLength, entry.last.record);
        putBe(p + keyLength + 4, std::uint32_t(entry.child));
        p += keyLength + 8;
    }
    out = page;
}

// Refuses a leaf, a key length below 1, or more entries than fit; a count of 0 gives a node with
// no entries, unlike InteriorView::of.
std::optional<InteriorNode> decodeInterior(const Page& page, int keyLength) {
    InteriorNode node;
    node.attributes = nodeAttributes(page);
    const int count = nodeKeyCount(page);
    if ((node.attributes & kLeafBit) || keyLength < 1 || count > interiorCapacity(keyLength))
        return std::nullopt;
    node.left = leftSibling(page);
    node.right = rightSibling(page);
    const std::uint8_t* p = page.data() + kNodeHeaderSize;
    for (int i = 0; i < count; ++i) {
        InteriorEntry entry;
        entry.last.key.assign(reinterpret_cast<const char*>(p), std::size_t(keyLength));
        entry.last.record = getBe(p + keyLength);
        entry.child = std::int64_t(getBe(p + keyLength + 4));
        node.entries.push_back(std::move(entry));
        p += keyLength + 8;
    }
    return node;
}

// Makes the same checks and also refuses an empty node; the view reads the page in place through a
// pointer, so the page must outlive it.
std::optional<InteriorView> InteriorView::of(const Page& page, int keyLength) {
    const int count = nodeKeyCount(page);
    if ((nodeAttributes(page) & kLeafBit) || keyLength < 1 || count > interiorCapacity(keyLength) ||
        count == 0)
        return std::nullopt;
    return InteriorView(page, keyLength, count);
}

// Entry i starts at 12 + i * (keyLength + 8): with key length 10, entry 2 starts at 48.
const std::uint8_t* InteriorView::entry(int i) const {
    return page_->data() + kNodeHeaderSize + std::size_t(i) * std::size_t(keyLength_ + 8);
}

std::uint32_t InteriorView::record(int i) const { return getBe(entry(i) + keyLength_); }
std::int64_t InteriorView::child(int i) const { return std::int64_t(getBe(entry(i) + keyLength_ + 4)); }

}  // namespace corvane::engine::cdx
