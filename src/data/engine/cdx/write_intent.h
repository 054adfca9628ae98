// What a station is about to change in a shared index file, written beside
// it and made durable before the first page changes, so that a station that
// meets the change half done (its writer killed, or its disk full half way)
// can take it back and finish it from the table.
//
// The record of a write holds the image of every page it overwrites (and of
// what it writes there), the file length before it, the
// change counter before and while it writes, and which record's keys it
// moves, with the record as the tree held its keys. Taking a write back puts
// the old pages back and cuts off the pages it added; finishing it moves that
// record's keys to what the record on file holds now, whatever part of the
// write reached it. The bytes end with a checksum: a record written only in
// part reads as no record at all.
//
// The change counter tells who must look: a write counts it up to an odd
// value before its first page and to the even one after it when done, so an
// odd counter under the lock means a write that never ended.
//
// Pure encoding and decoding; no file access.
#pragma once

#include "data/engine/cdx/page_format.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane::engine::cdx {

struct PageBefore {
    std::int64_t offset = 0;
    Page before{};
    Page after{};  // what the write puts there
};

// The record whose keys a write moves.
struct RecordChange {
    std::uint32_t record = 0;  // 0: the write moves no record's keys
    // Whether the tree held keys for the record before the write, made from
    // `before` (a record just appended is not in the tree yet).
    bool indexed = false;
    std::vector<std::uint8_t> before;
};

struct WriteIntent {
    ChangeStamp stamp;         // as the file had it when the write began
    std::uint32_t during = 0;  // the counter while the pages are written
    std::int64_t length = 0;   // the file length before the write
    std::vector<PageBefore> pages;
    RecordChange change;
};

// The counter while a write is under way (odd) and once it is done (even).
std::uint32_t counterDuring(std::uint32_t before);
inline std::uint32_t counterAfter(std::uint32_t before) { return counterDuring(before) + 1; }
inline bool writeUnderWay(std::uint32_t counter) { return counter & 1; }

// Whether the page holds what the write found, what it wrote, or the start
// of what it wrote and the rest of what it found (a write cut short).
enum class PageState { Before, Written, Foreign };
PageState pageState(const PageBefore& page, const Page& now);

std::vector<std::uint8_t> encodeIntent(const WriteIntent& intent);
// Nullopt for bytes that are no whole record: torn, cut short, voided or
// foreign.
std::optional<WriteIntent> decodeIntent(const std::uint8_t* bytes, std::size_t size);

// The first bytes of a record; overwritten with zeros, they void it.
inline constexpr std::size_t kIntentMarkSize = 4;

// The side file beside an index file: "DIR/CLI00.CDX" → "DIR/.CLI00.ESCRITA.CDX".
std::string intentPath(const std::string& indexPath);

}  // namespace corvane::engine::cdx
