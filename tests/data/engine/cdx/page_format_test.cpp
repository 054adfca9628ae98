/*
 * Tests the on-page layout of leaves, interior nodes and tag headers through their encode and
 * decode functions. This covers round trips, exact free-space accounting, how a leaf entry packs
 * its duplicate and trail counts with the record, and which damaged leaves decodeLeaf refuses.
 * storedOf reads the packed fields straight from the page bytes, so layout is checked and not only
 * round trips.
 */
#include "data/engine/cdx/page_format.h"

#include "data/engine/cdx/key_encoding.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::engine::cdx {
namespace {

// Keys are encoded to the given length in list order and take records 1, 2, 3 and so on.
std::vector<IndexEntry> characterEntries(const std::vector<std::string>& keys, int length) {
    std::vector<IndexEntry> entries;
    std::uint32_t record = 1;
    for (const std::string& key : keys) entries.push_back({encodeCharacter(key, length), record++});
    return entries;
}

// The raw stored tail of the i-th entry (1-based) of a leaf.
int storedOf(const Page& page, int entry, int keyLength) {
    // As read here, byte 20 holds the record bits, 21 the duplicate bits, 22 the trail bits and 23
    // the bytes per entry; entries start at byte 24.
    const int bytes = page[23], recordBits = page[20], dupBits = page[21];
    std::uint64_t v = 0;
    // The entry's first byte is its least significant; above the record bits sits the duplicate
    // count, and above that the trail count.
    for (int b = bytes - 1; b >= 0; --b) v = (v << 8) | page[std::size_t(24 + (entry - 1) * bytes + b)];
    const int dup = int((v >> recordBits) & ((1u << dupBits) - 1));
    const int trail = int((v >> (recordBits + dupBits)) & ((1u << page[22]) - 1));
    return keyLength - dup - trail;
}

TEST(LeafFormat, RoundTripsAndKeepsFreeSpaceExact) {
    const struct {
        const char* name;
        int keyLength;
        std::uint8_t pad;
        std::vector<IndexEntry> entries;
    } cases[] = {
        {"empty", 4, 0x20, {}},
        {"blank key", 6, 0x20, characterEntries({"", "A", "AB"}, 6)},
        {"shared prefixes", 8, 0x20, characterEntries({"ABC", "ABCD", "ABCDEFGH", "ABD", "B"}, 8)},
        {"pad tail cap", 6, 0x20, characterEntries({"ALFA", "ALFA 1", "ALFA 1", "ALFA 2"}, 6)},
        {"numeric", 8, 0x00,
         {{encodeNumber(-1), 9}, {encodeNumber(0), 3}, {encodeNumber(6), 2}, {encodeNumber(31), 1}}},
        {"large records", 4, 0x20, {{"AAAA", 70000}, {"AAAB", 0x7FFFFFFF}, {"AAAC", 1}}},
    };
    // The free space the page declares must equal both what decoding counts and what leafFreeSpace
    // predicts from the entries alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LeafNode node;
        node.attributes = kLeafBit;
        node.left = 1024;
        node.entries = c.entries;
        Page page{};
        ASSERT_TRUE(encodeLeaf(node, c.keyLength, c.pad, page));
        const auto decoded = decodeLeaf(page, c.keyLength, c.pad);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->node.entries, c.entries);
        EXPECT_EQ(decoded->node.left, 1024);
        EXPECT_EQ(decoded->node.right, kNoPage);
        EXPECT_EQ(decoded->declaredFree, decoded->actualFree);
        EXPECT_EQ(decoded->declaredFree, leafFreeSpace(c.entries, c.keyLength, c.pad));
    }
}

TEST(LeafFormat, DuplicateCountStopsBeforeThePadTail) {
    // "ALFA 1" after "ALFA  ": sharing five bytes would copy a blank of the
    // previous key's tail, so only "ALFA" is shared and " 1" is stored.
    LeafNode node;
    node.entries = characterEntries({"ALFA", "ALFA 1"}, 6);
    Page page{};
    ASSERT_TRUE(encodeLeaf(node, 6, 0x20, page));
    EXPECT_EQ(storedOf(page, 1, 6), 4);
    EXPECT_EQ(storedOf(page, 2, 6), 2);
    // Tails are packed back from the page's end: ALFA takes bytes 508 to 511, and " 1" takes 506
    // and 507, so byte 506 holds its blank.
    EXPECT_EQ(page[511 - 5], ' ');  // the blank of " 1" is stored, not copied
}

TEST(LeafFormat, NumericKeysDropTrailingZeroBytes) {
    LeafNode node;
    node.entries = {{encodeNumber(0), 1}, {encodeNumber(6), 2}};
    Page page{};
    // With pad 0x00, the zero bytes that end a number's encoding are dropped as trail, just as
    // blanks are for character keys.
    ASSERT_TRUE(encodeLeaf(node, 8, 0x00, page));
    EXPECT_EQ(storedOf(page, 1, 8), 1);  // 80
    EXPECT_EQ(storedOf(page, 2, 8), 2);  // C0 18
}

TEST(LeafFormat, LayoutFollowsKeyLengthAndLargestRecord) {
    const struct {
        int keyLength;
        std::uint32_t largest;
        LeafLayout layout;
    } cases[] = {
        {4, 3, {18, 3, 3, 3}},           {10, 0x600, {16, 4, 4, 3}},
        {10, 0x61800, {24, 4, 4, 4}},    {8, 0xFFFF, {16, 4, 4, 3}},
        {8, 0x10000, {24, 4, 4, 4}},     {30, 0xFFFFFFFF, {32, 5, 5, 6}},
        {200, 1, {8, 8, 8, 3}},          {1, 0, {22, 1, 1, 3}},
    };
    // The counts get the fewest bits that hold the key length (3 for 4, 4 for 8 or 10, 8 for 200).
    // Records get the rest of the fewest whole bytes that fit the largest record: at key length 8,
    // 0xFFFF fits 16 bits in 3 bytes, while 0x10000 needs 17 bits and moves to 4 bytes.
    for (const auto& c : cases) {
        const LeafLayout layout = chooseLeafLayout(c.keyLength, c.largest);
        EXPECT_EQ(layout.recordBits, c.layout.recordBits) << c.keyLength << "/" << c.largest;
        EXPECT_EQ(layout.dupBits, c.layout.dupBits);
        EXPECT_EQ(layout.trailBits, c.layout.trailBits);
        EXPECT_EQ(layout.bytes, c.layout.bytes);
    }
}

TEST(LeafFormat, RefusesEntriesThatDoNotFit) {
    // Forty-four distinct 9-byte keys are more than one leaf takes. leafFreeSpace goes negative,
    // encodeLeaf fails, and the marker at byte 0 shows the page was left unwritten.
    std::vector<IndexEntry> entries;
    for (std::uint32_t i = 0; i < 44; ++i) entries.push_back({std::string(8, char('A' + i % 26)) + char(i), i});
    LeafNode node;
    node.entries = entries;
    Page page{};
    page[0] = 0x55;
    EXPECT_LT(leafFreeSpace(entries, 9, 0x20), 0);
    EXPECT_FALSE(encodeLeaf(node, 9, 0x20, page));
    EXPECT_EQ(page[0], 0x55);
}

TEST(InteriorFormat, RoundTripsWithBigEndianPointers) {
    // Each interior entry after the 12-byte header is the key, then its record and its child, four
    // bytes each, most significant first. So (512 - 12) / (10 + 8) rounds down to 27.
    EXPECT_EQ(interiorCapacity(10), 27);
    EXPECT_EQ(interiorCapacity(12), 25);
    EXPECT_EQ(interiorCapacity(8), 31);
    EXPECT_EQ(interiorCapacity(30), 13);
    InteriorNode node;
    node.attributes = kRootBit;
    node.entries = {{{"AB", 0x01020304}, 0x0A00}, {{"CD", 7}, 0x0C00}};
    Page page{};
    encodeInterior(node, 2, page);
    EXPECT_EQ(page[12 + 2], 0x01);
    EXPECT_EQ(page[12 + 5], 0x04);
    EXPECT_EQ(page[12 + 7], 0x00);  // child 0x00000A00, most significant byte first
    EXPECT_EQ(page[12 + 8], 0x0A);
    const auto decoded = decodeInterior(page, 2);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->attributes, kRootBit);
    ASSERT_EQ(decoded->entries.size(), 2u);
    EXPECT_EQ(decoded->entries[0].last, (IndexEntry{"AB", 0x01020304}));
    EXPECT_EQ(decoded->entries[1].child, 0x0C00);
}

TEST(HeaderFormat, TagHeaderRoundTripsAndCounterIsBigEndian) {
    IndexHeader header;
    header.root = 0xA00;
    header.counter = 0x01020304;
    header.keyLength = 11;
    header.descending = true;
    header.expression = "LOG_CodUSU+DTos(LOG_Data)";
    std::uint8_t bytes[kHeaderSize];
    encodeHeader(header, false, bytes);
    // The counter 0x01020304 fills bytes 8 to 11, most significant byte first.
    EXPECT_EQ(bytes[8], 0x01);
    EXPECT_EQ(bytes[11], 0x04);
    EXPECT_EQ(bytes[14], 0x60);
    const IndexHeader back = decodeHeader(bytes);
    EXPECT_EQ(back.root, 0xA00);
    // Fields never set come back as no free page and an empty FOR expression.
    EXPECT_EQ(back.freeHead, kNoPage);
    EXPECT_EQ(back.counter, 0x01020304u);
    EXPECT_EQ(back.keyLength, 11);
    EXPECT_TRUE(back.descending);
    EXPECT_EQ(back.expression, header.expression);
    EXPECT_EQ(back.forExpression, "");
}

TEST(LeafFormat, MalformedLeavesAreRejected) {
    LeafNode node;
    node.entries = characterEntries({"AAAA", "AAAB"}, 4);
    Page good{};
    ASSERT_TRUE(encodeLeaf(node, 4, 0x20, good));
    const struct {
        const char* name;
        int at;
        std::uint8_t value;
    } cases[] = {
        {"not a leaf", 0, 0},
        {"too many keys", 2, 200},
        {"entry bytes zero", 23, 0},
        {"record mask wrong", 14, 0x0F},
    };
    // Each case spoils one byte of a good leaf, and decodeLeaf must refuse every one of them.
    for (const auto& c : cases) {
        Page bad = good;
        bad[std::size_t(c.at)] = c.value;
        EXPECT_FALSE(decodeLeaf(bad, 4, 0x20)) << c.name;
    }
}

}  // namespace
}  // namespace corvane::engine::cdx
