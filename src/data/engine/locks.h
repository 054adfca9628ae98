// Where the table locks live.
//
// Stations agree on who owns a record only because they lock the same bytes,
// so these offsets are part of the file format as much as the header is:
// other running copies take exactly these ranges.
//
// Locking hazards, written down where the locks are taken:
// - The ranges lie far beyond the end of any real table (tables stay below
//   1 GiB), so a lock never hides data from a reader that ignores locks.
// - They depend on whether the table's compound index file is open: a table
//   with its index uses the 0x7FFF.... block, one without uses 0x4000....
//   Two stations must agree on that, which they do because both open the
//   index when it exists.
// - Record n with an index file sits at 0x7FFFFFFE - n, below the header
//   byte; the whole-file range covers the record bytes of records 1 to
//   0x07FFFFFF, so a file lock and any record lock exclude each other.
// - Locks belong to the open file description (F_OFD_SETLK), not to the
//   process: two work areas on one table in one process conflict exactly as
//   two stations do, and closing one area never drops another's locks.
//   Classic POSIX record locks would do neither.
// - Header and index locks are waited for; record and file locks are tried
//   once. A station never holds the header lock while it waits for another
//   lock, so waiting cannot deadlock between stations, and one thread never
//   holds the header lock across calls, so two areas of one process cannot
//   deadlock on it either.
// - Shared and exclusive opens exclude each other through one more byte, at
//   4 GiB: outside every range above and outside any 32-bit offset, so no
//   program that locks within the 32-bit file format can collide with it.
//   A shared open holds it shared, an exclusive open holds it exclusively;
//   the attempt is single, so a refused open fails at once as a sharing
//   violation.
// - Memo blocks are handed out under the memo allocation lock: 1 byte at
//   0x7FFFFFFE of the memo file (.FPT), exclusive, waited for, held only
//   while the next free block is found (the end of the file, re-read under
//   the lock), the memo written there and the next-free-block pointer
//   advanced. Record locks do not cover this: two stations each holding
//   their own record lock would otherwise take the same blocks and write
//   their memos over each other's, and records would show each other's
//   memos. The byte lies beyond any real memo file, and nothing waits for
//   another lock while holding it.
// - A record is written, and its keys changed, under the exclusive index
//   lock; ordered walks read index entries and the records they name under
//   the shared index lock. So a reader never sees a record whose key differs
//   from its index entry unless the files really disagree (damage), which it
//   then reports as corruption instead of walking on from a key that is not
//   in the index. The index lock is taken after the memo lock is released
//   and before no other lock that is waited for.
// - A station killed half way through such a write (or whose disk fails
//   half way) leaves it to the next one that takes the index lock, which
//   must not build on half-written pages. So the writer first writes the
//   pages it is about to overwrite, and which record's keys it moves, to a
//   hidden file beside the index (.CLI00.ESCRITA.CDX), durable before
//   anything else is written; then counts the change counter up to an odd
//   value; then writes the record and the pages; then counts the counter up
//   to the next even value. A station that takes the index lock (shared or
//   exclusive) and finds the counter odd, or on its first look finds the
//   file's record naming the counter as it stands, takes the write back
//   under the exclusive lock before anything else: the old pages go back,
//   the pages added are cut off, and the record's keys are then moved to
//   what the record holds on file (written or not, or changed since by a
//   write that moved no key, which takes no index lock). It applies nothing
//   when any of those pages holds neither what the writer found nor what it
//   wrote (another program wrote it since), and the counter must still
//   name that write: a counter moved on by any other writer of ours means
//   the record is another write's. Taking back and finishing are idempotent,
//   so a station killed while doing it leaves the same work to the next.
//   Other programs ignore the hidden file; a program of ours that predates
//   it sees an odd counter as any other change. Exclusive opens write no
//   such record (nobody else can be left with their half-done writes, and
//   a whole-file rebuild could not be taken back page by page).
// - A record is appended under the header lock, written at once as a
//   deleted blank record, and gets its keys with its first write. A station
//   killed in between leaves a record in no tag. Its record lock dies with
//   it, so every opening looks at the last records of the table (within
//   kAppendTailBytes), tries once the lock of each deleted blank one, and
//   adds the keys of those it is granted; a station granted the lock of
//   such a record (rlock) does the same before it writes over it. One lost
//   among more appends than that and never locked is only found by
//   verificar (reindexar).
//   Withdrawing an append that is no longer the last record keeps it as
//   such a record, with its keys; withdrawing the last one writes the
//   smaller count before cutting the file, so that a kill in between never
//   leaves a header counting a record the file lost.
// - A batch of reads (a grid filling its page, a search) keeps the shared
//   index lock from one step to the next instead of taking it and reading
//   the change stamp for every step. The hold is bounded in time: the first
//   step after it has lasted kReadHoldTime gives the lock up and takes it
//   again, so another station's write waits at most that long plus the
//   reads of one step (a record, a few index pages). A hold is given up before
//   its area writes or waits for any other lock, and a batch never spans a
//   wait for the user: nothing that shows a message or waits for a key
//   runs inside one.
// - A forward pass (a report, a listing) holds the index lock only while it
//   collects the next run of index entries, within the same bounds; the
//   records they name are read afterwards, without the lock, many in one
//   read. A record read so may meet a write in progress: when it does not
//   hold its entry's key, the step is taken again under the lock, as a
//   step outside a pass is, and only a record that disagrees with its
//   entry there is reported as corruption.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace corvane::engine {

struct ByteRange {
    std::int64_t offset;
    std::int64_t length;
};

inline constexpr ByteRange kOpenModeLock{0x100000000LL, 1};

class LockLayout {
public:
    LockLayout(bool indexOpen, std::uint32_t headerLength, std::uint32_t recordLength)
        : indexOpen_(indexOpen), headerLength_(headerLength), recordLength_(recordLength) {}

    ByteRange record(std::uint32_t recordNumber) const;
    ByteRange wholeFile() const;
    ByteRange header() const;

private:
    bool indexOpen_;
    std::uint32_t headerLength_;
    std::uint32_t recordLength_;
};

// The index file's own lock: shared to read pages, exclusive to change them.
inline constexpr ByteRange kIndexLock{0x7FFFFFFE, 1};

// The memo file's allocation lock (see above).
inline constexpr ByteRange kMemoAllocationLock{0x7FFFFFFE, 1};

// The bounds of a hold of the shared index lock over a batch of reads (see
// above).
inline constexpr std::chrono::milliseconds kReadHoldTime{5};

// How far back from the end of the table an opening looks for records whose
// appender died before their first write (see above).
inline constexpr std::size_t kAppendTailBytes = std::size_t(32) << 10;

}  // namespace corvane::engine
