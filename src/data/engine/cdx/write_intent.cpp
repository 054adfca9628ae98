/*
 * Turns a write intent into one self-checking byte record and reads it back. It also gives the
 * change counter and side-file name that go with a write. encodeIntent lays out a fixed head, one
 * entry per page, the record image and a trailing checksum. decodeIntent rejects a buffer whose
 * mark, version, sizes or checksum disagree before it copies anything out. pageState compares a
 * page on disk with both images of an entry to tell how far the write got.
 */
#include "data/engine/cdx/write_intent.h"

#include <algorithm>
#include <cstring>

namespace corvane::engine::cdx {
namespace {

// Layout, little-endian:
//   0  "CVWI"            8  total size          20 counter during
//   4  version (2)      12  the 8 bytes at       24 length before (8)
//   6  flags (2)            offset 4 before      32 pages  36 record  40 image size
//   44 pages: offset (8), old bytes (512), new bytes (512)
//   .. the record image
//   .. checksum of everything before it (8)
constexpr char kMark[kIntentMarkSize] = {'C', 'V', 'W', 'I'};
constexpr std::uint16_t kVersion = 1;
constexpr std::uint16_t kIndexedFlag = 1;
// Bytes before the first page entry: the head fields at offsets 0 through 43.
constexpr std::size_t kFixed = 44;
// One page entry: an 8-byte offset, then the old image, then the new one.
constexpr std::size_t kPageEntry = 8 + 2 * kPageSize;
constexpr std::size_t kChecksum = 8;

// FNV-1a over 8 bytes at a time (then the bytes left): enough to tell a
// record written whole from one cut short, and quick over tens of pages.
std::uint64_t checksum(const std::uint8_t* bytes, std::size_t size) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    std::size_t i = 0;
    // Whole words first: a 20-byte input mixes in two 8-byte words, then its last 4 bytes one at a
    // time below.
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * 0x100000001b3ULL;
    }
    for (; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ULL;
    return hash;
}

// Stores the low sizeof(T) bytes least significant first, whatever the host's byte order; at +
// sizeof(T) must lie inside out.
template <typename T>
void put(std::vector<std::uint8_t>& out, std::size_t at, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out[at + i] = std::uint8_t(std::uint64_t(value) >> (8 * i));
}

template <typename T>
T get(const std::uint8_t* in, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= std::uint64_t(in[at + i]) << (8 * i);
    return T(value);
}

}  // namespace

// An even counter goes up one to odd. An odd one, left by a write that never finished, goes up two
// so the result stays odd: 6 gives 7 and then 8 when done, 7 gives 9 and then 10.
std::uint32_t counterDuring(std::uint32_t before) { return before + (writeUnderWay(before) ? 2 : 1); }

PageState pageState(const PageBefore& page, const Page& now) {
    if (now == page.before) return PageState::Before;
    // The first byte where the page stops matching the new image; the end when all of it matches.
    const auto differs = std::mismatch(now.begin(), now.end(), page.after.begin()).first;
    const std::size_t at = std::size_t(differs - now.begin());
    // Written when everything from there on still matches the old image. So a full new image
    // (empty tail) and a write cut short part way both give Written; any other mix is Foreign.
    return std::equal(now.begin() + std::ptrdiff_t(at), now.end(),
                      page.before.begin() + std::ptrdiff_t(at))
               ? PageState::Written
               : PageState::Foreign;
}

std::vector<std::uint8_t> encodeIntent(const WriteIntent& intent) {
    const std::size_t image = intent.change.before.size();
    // Head, page entries, record image and checksum, in layout order; decodeIntent requires its
    // stored total to equal this same sum.
    const std::size_t size = kFixed + intent.pages.size() * kPageEntry + image + kChecksum;
    std::vector<std::uint8_t> out(size, 0);
    std::memcpy(out.data(), kMark, kIntentMarkSize);
    put<std::uint16_t>(out, 4, kVersion);
    put<std::uint16_t>(out, 6, intent.change.indexed ? kIndexedFlag : 0);
    put<std::uint32_t>(out, 8, std::uint32_t(size));
    encodeStamp(intent.stamp, out.data() + 12);
    put<std::uint32_t>(out, 20, intent.during);
    put<std::uint64_t>(out, 24, std::uint64_t(intent.length));
    put<std::uint32_t>(out, 32, std::uint32_t(intent.pages.size()));
    put<std::uint32_t>(out, 36, intent.change.record);
    put<std::uint32_t>(out, 40, std::uint32_t(image));
    std::size_t at = kFixed;
    for (const PageBefore& page : intent.pages) {
        put<std::uint64_t>(out, at, std::uint64_t(page.offset));
        std::memcpy(out.data() + at + 8, page.before.data(), kPageSize);
        std::memcpy(out.data() + at + 8 + kPageSize, page.after.data(), kPageSize);
        at += kPageEntry;
    }
    if (image) std::memcpy(out.data() + at, intent.change.before.data(), image);
    // The checksum covers every byte before it, mark and head included, so a record cut short
    // anywhere reads as none.
    put<std::uint64_t>(out, size - kChecksum, checksum(out.data(), size - kChecksum));
    return out;
}

std::optional<WriteIntent> decodeIntent(const std::uint8_t* bytes, std::size_t size) {
    // A voided record, its mark zeroed, fails here before any size field is read.
    if (size < kFixed + kChecksum || std::memcmp(bytes, kMark, kIntentMarkSize) != 0 ||
        get<std::uint16_t>(bytes, 4) != kVersion)
        return std::nullopt;
    const std::size_t total = get<std::uint32_t>(bytes, 8);
    const std::size_t pages = get<std::uint32_t>(bytes, 32);
    const std::size_t image = get<std::uint32_t>(bytes, 40);
    // Counted so that no field, however damaged, makes the sum wrap.
    if (total > size || total < kFixed + kChecksum || pages > total / kPageEntry ||
        image > total || kFixed + pages * kPageEntry + image + kChecksum != total)
        return std::nullopt;
    // Only the first `total` bytes are checked and used; anything after them in the buffer is
    // ignored.
    if (get<std::uint64_t>(bytes, total - kChecksum) != checksum(bytes, total - kChecksum))
        return std::nullopt;
    WriteIntent intent;
    intent.change.indexed = get<std::uint16_t>(bytes, 6) & kIndexedFlag;
    intent.stamp = decodeStamp(bytes + 12);
    intent.during = get<std::uint32_t>(bytes, 20);
    intent.length = std::int64_t(get<std::uint64_t>(bytes, 24));
    intent.change.record = get<std::uint32_t>(bytes, 36);
    std::size_t at = kFixed;
    intent.pages.resize(pages);
    for (PageBefore& page : intent.pages) {
        page.offset = std::int64_t(get<std::uint64_t>(bytes, at));
        std::memcpy(page.before.data(), bytes + at + 8, kPageSize);
        std::memcpy(page.after.data(), bytes + at + 8 + kPageSize, kPageSize);
        at += kPageEntry;
    }
    intent.change.before.assign(bytes + at, bytes + at + image);
    return intent;
}

// Keeps the directory up to the last '/', drops the name's last extension and adds a leading dot:
// "CLI00" alone gives ".CLI00.ESCRITA.CDX", and "a.b.cdx" gives ".a.b.ESCRITA.CDX".
std::string intentPath(const std::string& indexPath) {
    const std::size_t slash = indexPath.find_last_of('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::string name = indexPath.substr(start);
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
    return indexPath.substr(0, start) + "." + name + ".ESCRITA.CDX";
}

}  // namespace corvane::engine::cdx
