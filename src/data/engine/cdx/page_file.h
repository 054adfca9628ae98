// An open index file seen as 512-byte pages, with the index lock, the change
// counter and the page cache.
//
// All page access happens inside a session. In shared mode a read session
// holds the index lock shared and a write session holds it exclusive; in
// exclusive mode no lock is taken. On entering a session the 8 bytes at offset
// 4 (free-page head and change counter) are compared with what this handle saw
// last, and the cache is dropped when another station changed them.
//
// While the 8 bytes stay as this handle saw them, no station has changed the
// file, so its length and cached pages still hold and nothing more is read
// to begin a session.
//
// A batch of reads may hold the shared lock from one session to the next
// (holdReads): the sessions in between need neither the lock nor the stamp,
// within the bounds written down in locks.h.
//
// A page not cached is read together with its neighbours where that is
// likely to pay: the whole block around it while the file is small beside
// the cache, the pages that follow it when the reads go on from page to page
// (a walk along the leaves).
//
// A write session keeps the pages it changes in memory (and, for each page
// it overwrites, the page as it was); the outermost commit writes them
// sorted by offset, runs of adjacent pages in one write each. In shared mode
// the commit first writes the session's intent record beside the file (see
// write_intent.h) and makes it durable, then counts the change counter up
// to an odd value, then writes the pages, then counts it up to the even
// value, and unlocks: 2 writes more than the pages, each one round trip on
// a share. A session that fails before its commit leaves the file as it
// was; one whose writing out fails half way is taken back at once, or, when
// even that fails, by whoever takes the lock next.
//
// Whoever takes the lock and finds the counter odd (or, on its first
// session, finds the intent record naming the counter it reads) takes the
// write back and finishes it before anything else: under the exclusive
// lock, only when every page the record names still holds either what the
// write found or what it wrote there, and with the record's keys then set
// from the table as it stands (see setRedo()).
#pragma once

#include "data/engine/cdx/page_cache.h"
#include "data/engine/cdx/page_format.h"
#include "data/engine/cdx/write_intent.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvane::engine::cdx {

class PageFile {
public:
    // Takes over `fd`, which must stay open as long as this object lives;
    // `writable`: open for writing, so that it can also finish what other
    // stations left half done.
    PageFile(int fd, std::string fileName, bool shared, bool writable);
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    const std::string& fileName() const { return fileName_; }
    bool shared() const { return shared_; }

    // Nest freely; a read session may be opened inside a write session but
    // not the other way round.
    void beginRead();
    void endRead() noexcept;
    void beginWrite();
    // The record whose keys this write session moves (see write_intent.h).
    void setChange(RecordChange change) { change_ = std::move(change); }
    // Ends one level; the outermost level writes everything. `alongside`
    // runs once, after the counter marks the write under way and before the
    // first page, also when there is no page to write (the table's record,
    // written with its keys). A failure leaves the session open: the
    // caller's WriteSession takes it back.
    void commitWrite(const std::function<void()>& alongside = {});
    // Drops every change of the whole write session and unlocks; a write
    // that was being written out is taken back first.
    void abandonWrite() noexcept;

    // Finishing a taken-back write: sets the keys of the record it moved from
    // the table as it stands, with put(), inside a write session.
    using Redo = std::function<void(const RecordChange&)>;
    void setRedo(Redo redo) { redo_ = std::move(redo); }
    bool inWriteSession() const { return writeDepth_ > 0; }

    // Between holdReads() and the matching releaseReads() (they nest) the
    // shared lock stays taken when a read session ends, as far as the
    // bounds of locks.h allow. pauseReads() gives it up at once, outside a
    // session; the next session takes it again.
    void holdReads();
    void releaseReads() noexcept;
    void pauseReads() noexcept;

    // Goes up each time the cache was dropped because another station changed
    // the file, so owners of derived state (the tag list) know to reload it.
    std::uint64_t generation() const { return generation_; }
    // Goes up with every change of any page as this handle sees it (its own
    // or another station's): a position in a tree taken at one value holds
    // while the value stays.
    std::uint64_t changes() const { return changes_; }

    // The page where it lies (pending, cached or just read), valid until the
    // next call of read(), page(), put() or allocate().
    const Page& read(std::int64_t offset);
    Page page(std::int64_t offset) { return read(offset); }
    // Write sessions only.
    void put(std::int64_t offset, const Page& page);
    // New pages at the end of the file; returns the offset of the first.
    std::int64_t allocate(int pages);
    // Starts the file over from length 0 (the commit truncates it).
    void discardContents();
    std::int64_t length() const { return length_; }

    // Asks the system to write its buffers of this file to disk, when this
    // handle wrote anything since it last did. `meanwhile` runs on this
    // thread while the disk works (a flush of another file, so that the two
    // wait on the disk side by side); a failed flush is raised after it.
    void flushToDisk(const std::function<void()>& meanwhile = {});

private:
    void lock(bool exclusive);
    void unlock() noexcept;
    // Takes the lock, reads the stamp and finishes a write left half done.
    void enter(bool exclusive);
    void refresh();
    void lookForIntent(const ChangeStamp& seen, bool opening);
    bool openIntent(bool create);
    void recover(const WriteIntent& intent);
    // Puts back the pages the write overwrote and cuts off the ones it
    // added; false, changing nothing, when a page holds neither.
    bool undo(const WriteIntent& intent);
    WriteIntent sessionIntent(std::uint32_t during) const;
    void writeStamp(const ChangeStamp& stamp);
    void writeBytes(int fd, const std::uint8_t* bytes, std::size_t count, std::int64_t offset);
    // Whether a held lock may serve one more session.
    bool holdFresh() const;
    // A page that was not cached, read with the neighbours worth reading
    // along with it.
    const Page& readFromDisk(std::int64_t offset);
    void writeOut(const std::function<void()>& alongside);
    void writeRuns();

    int fd_;
    std::string fileName_;
    bool shared_;
    bool writable_;
    std::string intentPath_;
    int intentFd_ = -1;
    int readDepth_ = 0;
    int writeDepth_ = 0;
    bool locked_ = false;
    int holdDepth_ = 0;
    std::chrono::steady_clock::time_point holdSince_;  // when the held lock was taken
    std::int64_t lastMiss_ = -1;  // the last page read from the file
    std::vector<std::uint8_t> block_;
    bool stampKnown_ = false;
    ChangeStamp stamp_;
    std::uint64_t generation_ = 0;
    std::uint64_t changes_ = 0;
    std::int64_t length_ = 0;          // including pages allocated in this session
    std::int64_t writtenLength_ = 0;   // as on disk
    bool truncate_ = false;
    bool writingOut_ = false;
    bool unflushed_ = false;  // written since the last flush
    PageCache cache_;
    std::map<std::int64_t, Page> pending_;
    std::map<std::int64_t, Page> before_;  // overwritten pages as they were
    RecordChange change_;
    Redo redo_;
    bool opened_ = false;  // the first session's look at the intent is done
    std::optional<WriteIntent> found_;    // a write to finish under the exclusive lock
    std::optional<WriteIntent> written_;  // the session being written out
    bool marked_ = false;                 // the odd counter is on file
};

// Scoped sessions: a read session ends with its scope; a write session that
// is not committed by then is abandoned.
class ReadSession {
public:
    explicit ReadSession(PageFile& file) : file_(file) { file_.beginRead(); }
    ~ReadSession() { file_.endRead(); }
    ReadSession(const ReadSession&) = delete;
    ReadSession& operator=(const ReadSession&) = delete;

private:
    PageFile& file_;
};

class WriteSession {
public:
    explicit WriteSession(PageFile& file) : file_(file) { file_.beginWrite(); }
    ~WriteSession() {
        if (!done_) file_.abandonWrite();
    }
    void commit(const std::function<void()>& alongside = {}) {
        file_.commitWrite(alongside);
        done_ = true;
    }
    WriteSession(const WriteSession&) = delete;
    WriteSession& operator=(const WriteSession&) = delete;

private:
    PageFile& file_;
    bool done_ = false;
};

}  // namespace corvane::engine::cdx
