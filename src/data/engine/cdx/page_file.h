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
// A write session keeps the pages it changes in memory; the outermost commit
// writes them (new pages first, then the ones that other readers may already
// reach; runs of adjacent pages in one write each), increments the counter
// once, writes those 8 bytes and unlocks. So a session that fails before its
// commit leaves the file as it was.
#pragma once

#include "data/engine/cdx/page_cache.h"
#include "data/engine/cdx/page_format.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace corvane::engine::cdx {

class PageFile {
public:
    // Takes over `fd`, which must stay open as long as this object lives.
    PageFile(int fd, std::string fileName, bool shared);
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
    // Ends one level; the outermost level writes everything.
    void commitWrite();
    // Drops every change of the whole write session and unlocks.
    void abandonWrite() noexcept;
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
    void refresh();
    // Whether a held lock may serve one more session.
    bool holdFresh() const;
    // A page that was not cached, read with the neighbours worth reading
    // along with it.
    const Page& readFromDisk(std::int64_t offset);
    void writeOut();
    void writeRuns(bool newPages, std::int64_t oldEnd);

    int fd_;
    std::string fileName_;
    bool shared_;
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
    void commit() {
        done_ = true;
        file_.commitWrite();
    }
    WriteSession(const WriteSession&) = delete;
    WriteSession& operator=(const WriteSession&) = delete;

private:
    PageFile& file_;
    bool done_ = false;
};

}  // namespace corvane::engine::cdx
