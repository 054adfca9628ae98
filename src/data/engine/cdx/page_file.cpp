#include "data/engine/cdx/page_file.h"

#include "data/engine/cdx/index_failure.h"
#include "data/engine/file_io.h"
#include "data/engine/file_names.h"
#include "data/engine/locks.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <thread>
#include <vector>

namespace corvane::engine::cdx {
PageFile::PageFile(int fd, std::string fileName, bool shared, bool writable)
    : fd_(fd),
      fileName_(std::move(fileName)),
      shared_(shared),
      writable_(writable),
      intentPath_(intentPath(fileName_)),
      cache_(PageCache::defaultBudget()) {}

PageFile::~PageFile() {
    if (writeDepth_ > 0) abandonWrite();
    if (locked_) unlock();
    if (intentFd_ >= 0) fileIo().close(intentFd_);
    fileIo().close(fd_);
}

void PageFile::lock(bool exclusive) {
    if (!shared_) return;
    for (;;) {
        const IoResult result =
            fileIo().lock(fd_, kIndexLock.offset, kIndexLock.length,
                          exclusive ? LockKind::Exclusive : LockKind::Shared, LockWait::UntilGranted);
        if (result.ok()) break;
        // A waiting lock is not refused; if one is anyway, simply ask again.
        if (result.error != EAGAIN) failIndex(IndexFailure::Lock, fileName_, result.error);
    }
    locked_ = true;
}

void PageFile::unlock() noexcept {
    if (!locked_) return;
    fileIo().unlock(fd_, kIndexLock.offset, kIndexLock.length);
    locked_ = false;
}

void PageFile::refresh() {
    if (!shared_ && stampKnown_) return;
    if (stampKnown_) {
        std::uint8_t bytes[8];
        if (fileIo().readAt(fd_, bytes, sizeof bytes, kStampOffset).ok() &&
            decodeStamp(bytes) == stamp_)
            return;
    }
    const IoResult size = fileIo().size(fd_);
    if (!size.ok()) failIndex(IndexFailure::Read, fileName_, size.error);
    length_ = writtenLength_ = size.value;
    ChangeStamp seen;
    if (length_ >= kStampOffset + 8) {
        std::uint8_t bytes[8];
        const IoResult read = fileIo().readAt(fd_, bytes, sizeof bytes, kStampOffset);
        if (!read.ok()) failIndex(IndexFailure::Read, fileName_, read.error);
        seen = decodeStamp(bytes);
    }
    if (!stampKnown_ || seen != stamp_) {
        cache_.clear();
        ++generation_;
        ++changes_;
    }
    stamp_ = seen;
    stampKnown_ = true;
    // A write never ended leaves the counter odd; one whose counter never
    // got marked (a power cut, a station killed just before) is found on
    // the first look.
    const bool opening = !opened_;
    opened_ = true;
    found_.reset();
    if (opening || writeUnderWay(seen.counter)) lookForIntent(seen, opening);
}

bool PageFile::openIntent(bool create) {
    if (intentFd_ >= 0) return true;
    if (!create && !fileExists(intentPath_)) return false;
    const IoResult fd = fileIo().open(intentPath_, create ? OpenMode::DurableWrites
                                                            : (writable_ ? OpenMode::ReadWrite
                                                                         : OpenMode::ReadOnly));
    if (!fd.ok()) {
        if (create) failIndex(IndexFailure::Write, intentPath_, fd.error);
        return false;
    }
    intentFd_ = int(fd.value);
    return true;
}

void PageFile::lookForIntent(const ChangeStamp& seen, bool opening) {
    if (!openIntent(false)) return;
    const IoResult size = fileIo().size(intentFd_);
    // Records are a few pages; anything larger is not one of ours.
    constexpr std::int64_t kLargest = std::int64_t(16) << 20;
    if (!size.ok() || size.value < 8 || size.value > kLargest) return;
    std::vector<std::uint8_t> bytes(std::size_t(size.value));
    if (!fileIo().readAt(intentFd_, bytes.data(), bytes.size(), 0).ok()) return;
    std::optional<WriteIntent> intent = decodeIntent(bytes.data(), bytes.size());
    if (!intent || intent->stamp.freeHead != seen.freeHead) return;
    if (seen.counter == intent->during || (opening && seen.counter == intent->stamp.counter))
        found_ = std::move(intent);
}

void PageFile::writeBytes(int fd, const std::uint8_t* bytes, std::size_t count,
                          std::int64_t offset) {
    const IoResult result = fileIo().writeAt(fd, bytes, count, offset);
    if (!result.ok())
        failIndex(IndexFailure::Write, fd == intentFd_ ? intentPath_ : fileName_, result.error);
}

void PageFile::writeStamp(const ChangeStamp& stamp) {
    std::uint8_t bytes[8];
    encodeStamp(stamp, bytes);
    writeBytes(fd_, bytes, sizeof bytes, kStampOffset);
}

bool PageFile::undo(const WriteIntent& intent) {
    const IoResult size = fileIo().size(fd_);
    if (!size.ok()) failIndex(IndexFailure::Read, fileName_, size.error);
    if (size.value < intent.length) return false;
    std::vector<const PageBefore*> changed;
    Page now;
    for (const PageBefore& page : intent.pages) {
        if (page.offset < 0 || page.offset + kPageSize > intent.length) return false;
        const IoResult read = fileIo().readAt(fd_, now.data(), now.size(), page.offset);
        if (!read.ok()) failIndex(IndexFailure::Read, fileName_, read.error);
        const PageState state = pageState(page, now);
        // Anything else than what the write put there is somebody else's.
        if (state == PageState::Foreign) return false;
        if (state == PageState::Written) changed.push_back(&page);
    }
    std::sort(changed.begin(), changed.end(),
              [](const PageBefore* a, const PageBefore* b) { return a->offset < b->offset; });
    std::vector<std::uint8_t> run;
    std::int64_t start = 0;
    const auto flush = [&] {
        if (!run.empty()) writeBytes(fd_, run.data(), run.size(), start);
        run.clear();
    };
    for (const PageBefore* page : changed) {
        if (!run.empty() && start + std::int64_t(run.size()) != page->offset) flush();
        if (run.empty()) start = page->offset;
        run.insert(run.end(), page->before.begin(), page->before.end());
    }
    flush();
    if (size.value > intent.length) {
        const IoResult cut = fileIo().truncate(fd_, intent.length);
        if (!cut.ok()) failIndex(IndexFailure::Write, fileName_, cut.error);
    }
    unflushed_ = unflushed_ || !changed.empty() || size.value > intent.length;
    return true;
}

void PageFile::recover(const WriteIntent& intent) {
    const ChangeStamp seen = stamp_;
    const bool undone = undo(intent);
    cache_.clear();
    ++generation_;
    ++changes_;
    const IoResult size = fileIo().size(fd_);
    if (!size.ok()) failIndex(IndexFailure::Read, fileName_, size.error);
    length_ = writtenLength_ = size.value;
    if (undone && intent.change.record != 0 && redo_) {
        // Finishing it is a write of its own, with its own record: taken
        // back and finished again should this one be cut short too.
        writeDepth_ = 1;
        change_ = intent.change;
        try {
            redo_(intent.change);
            writeOut({});
        } catch (...) {
            writeDepth_ = 0;
            pending_.clear();
            before_.clear();
            written_.reset();
            marked_ = false;
            writingOut_ = false;
            change_ = {};
            throw;
        }
        writeDepth_ = 0;
    }
    if (stamp_ == seen) {
        // Nothing was written to finish it: the counter still has to move on
        // (even again), and the record must not be acted on twice.
        if (shared_) {
            ChangeStamp after = seen;
            after.counter = counterAfter(seen.counter);
            writeStamp(after);
            stamp_ = after;
        }
        if (openIntent(false)) {
            const std::uint8_t voided[kIntentMarkSize] = {};
            writeBytes(intentFd_, voided, sizeof voided, 0);
        }
    }
}

void PageFile::enter(bool exclusive) {
    lock(exclusive);
    try {
        refresh();
        if (found_ && writable_) {
            if (shared_ && !exclusive) {
                unlock();
                lock(true);
                refresh();  // another station may have finished it meanwhile
            }
            if (found_) {
                const WriteIntent intent = std::move(*found_);
                found_.reset();
                recover(intent);
            }
            if (shared_ && !exclusive) {
                unlock();
                lock(false);
                refresh();
            }
        }
    } catch (...) {
        unlock();
        throw;
    }
}

bool PageFile::holdFresh() const {
    return std::chrono::steady_clock::now() - holdSince_ < kReadHoldTime;
}

void PageFile::beginRead() {
    if (readDepth_ == 0 && writeDepth_ == 0) {
        if (!(locked_ && holdDepth_ > 0 && holdFresh())) {
            // A hold past its bound lets a waiting writer in before going on.
            if (locked_) {
                unlock();
                std::this_thread::yield();
            }
            enter(false);
            if (holdDepth_ > 0 && shared_) holdSince_ = std::chrono::steady_clock::now();
        }
    }
    ++readDepth_;
}

void PageFile::endRead() noexcept {
    if (readDepth_ == 0) return;
    if (--readDepth_ == 0 && writeDepth_ == 0 && holdDepth_ == 0) unlock();
}

void PageFile::holdReads() { ++holdDepth_; }

void PageFile::releaseReads() noexcept {
    if (holdDepth_ > 0 && --holdDepth_ == 0) pauseReads();
}

void PageFile::pauseReads() noexcept {
    if (readDepth_ == 0 && writeDepth_ == 0) unlock();
}

void PageFile::beginWrite() {
    if (writeDepth_ == 0) {
        if (readDepth_ > 0) throw std::logic_error("index write started inside a read");
        // A shared lock kept for reads is given up first: turning it into
        // an exclusive one in place could wait for ever on another station
        // doing the same.
        unlock();
        enter(true);
    }
    ++writeDepth_;
}

void PageFile::commitWrite(const std::function<void()>& alongside) {
    if (writeDepth_ == 0) return;
    if (writeDepth_ > 1) {
        --writeDepth_;
        return;
    }
    writeOut(alongside);
    writeDepth_ = 0;
    unlock();
}

void PageFile::abandonWrite() noexcept {
    if (writeDepth_ == 0 && pending_.empty() && !truncate_ && !writingOut_) return;
    writeDepth_ = 0;
    readDepth_ = 0;
    // Before the counter is marked nothing reached the file (in shared
    // mode); in exclusive mode pages may have, unmarked.
    std::optional<WriteIntent> halfWritten;
    if (writingOut_ && !truncate_ && (marked_ || !shared_)) halfWritten = std::move(written_);
    const bool rewriting = writingOut_ && truncate_;
    pending_.clear();
    before_.clear();
    written_.reset();
    change_ = {};
    writingOut_ = false;
    truncate_ = false;
    marked_ = false;
    if (halfWritten) {
        // Some pages may be written: put back what was there, from memory.
        // Should that fail too, the odd counter sends the next session here.
        try {
            recover(*halfWritten);
        } catch (...) {
        }
    } else if (rewriting) {
        // A whole-file rewrite (exclusive only) has no record to go back
        // by: cut off what it added and make others drop what they read.
        const IoResult size = fileIo().size(fd_);
        if (size.ok() && size.value > writtenLength_) fileIo().truncate(fd_, writtenLength_);
        if (shared_) {
            std::uint8_t bytes[8];
            encodeStamp({stamp_.freeHead, stamp_.counter + 2}, bytes);
            fileIo().writeAt(fd_, bytes, sizeof bytes, kStampOffset);
        }
    }
    // The cache may hold pages of the dropped changes: read everything
    // afresh next time.
    pending_.clear();
    before_.clear();
    cache_.clear();
    ++changes_;
    stampKnown_ = false;
    length_ = writtenLength_;
    unlock();
}

namespace {

// The most one write takes at a time.
constexpr std::size_t kRunBytes = std::size_t(1) << 20;

}  // namespace

void PageFile::writeRuns() {
    std::vector<std::uint8_t> run;
    std::int64_t start = 0;
    const auto flush = [&] {
        if (run.empty()) return;
        writeBytes(fd_, run.data(), run.size(), start);
        run.clear();
    };
    for (const auto& [offset, page] : pending_) {
        if (!run.empty() && (start + std::int64_t(run.size()) != offset || run.size() >= kRunBytes))
            flush();
        if (run.empty()) start = offset;
        run.insert(run.end(), page.begin(), page.end());
    }
    flush();
}

WriteIntent PageFile::sessionIntent(std::uint32_t during) const {
    WriteIntent intent;
    intent.stamp = stamp_;
    intent.during = during;
    intent.length = writtenLength_;
    intent.change = change_;
    for (const auto& [offset, page] : before_) {
        const auto now = pending_.find(offset);
        if (now == pending_.end() || now->second == page) continue;
        intent.pages.push_back({offset, page, now->second});
    }
    return intent;
}

void PageFile::writeOut(const std::function<void()>& alongside) {
    if (pending_.empty() && !truncate_) {
        change_ = {};
        if (alongside) alongside();
        return;
    }
    // Only other stations read the counter, and in exclusive mode there are
    // none; a rewritten file header keeps the counter it had.
    ChangeStamp during = stamp_;
    ChangeStamp after = stamp_;
    if (shared_) {
        during.counter = counterDuring(stamp_.counter);
        after.counter = during.counter + 1;
    }
    if (const auto it = pending_.find(0); it != pending_.end())
        encodeStamp(during, it->second.data() + kStampOffset);

    writingOut_ = true;
    unflushed_ = true;
    ++changes_;
    // Kept in memory in every mode, to take a failed write back; on file in
    // shared mode, before anything else (a whole-file rewrite, exclusive
    // only, has none).
    if (!truncate_) written_ = sessionIntent(during.counter);
    if (shared_ && !truncate_) {
        const std::vector<std::uint8_t> record = encodeIntent(*written_);
        openIntent(true);
        writeBytes(intentFd_, record.data(), record.size(), 0);
    }
    if (shared_) {
        writeStamp(during);
        marked_ = true;
    }
    if (alongside) alongside();
    writeRuns();
    if (truncate_ && writtenLength_ > length_) {
        const IoResult result = fileIo().truncate(fd_, length_);
        if (!result.ok()) failIndex(IndexFailure::Write, fileName_, result.error);
    }
    // Last: until here a failure is taken back by abandonWrite().
    if (shared_) writeStamp(after);

    for (const auto& [offset, page] : pending_) cache_.store(offset, page);
    if (const Page* first = cache_.find(0)) {
        Page header = *first;
        encodeStamp(after, header.data() + kStampOffset);
        cache_.store(0, header);
    }
    pending_.clear();
    before_.clear();
    written_.reset();
    change_ = {};
    marked_ = false;
    truncate_ = false;
    writingOut_ = false;
    writtenLength_ = length_;
    stamp_ = after;
}

const Page& PageFile::read(std::int64_t offset) {
    if (offset < 0 || offset % kPageSize != 0 || offset + kPageSize > length_)
        failIndex(IndexFailure::Corruption, fileName_);
    if (!pending_.empty())
        if (const auto it = pending_.find(offset); it != pending_.end()) return it->second;
    if (truncate_) failIndex(IndexFailure::Corruption, fileName_);
    if (const Page* cached = cache_.find(offset)) return *cached;
    return readFromDisk(offset);
}

namespace {

// The most read at once around a page not cached: on a network share one
// read of this size costs about what one page costs.
constexpr std::int64_t kReadAheadBytes = std::int64_t(256) << 10;

}  // namespace

const Page& PageFile::readFromDisk(std::int64_t offset) {
    // Pages read along are kept only while they are a small part of the
    // cache, so that they never push out what was asked for.
    const std::int64_t room = std::int64_t(cache_.capacityPages() / 4) * kPageSize;
    const std::int64_t most = std::min(kReadAheadBytes, room);
    std::int64_t first = offset;
    std::int64_t end = offset + kPageSize;
    if (most > kPageSize) {
        if (writtenLength_ <= room) {
            first = offset / most * most;
            end = first + most;
        } else if (offset == lastMiss_ + kPageSize) {
            end = offset + most;
        }
        // Only what the file holds: pages beyond it are this session's.
        end = std::max(std::min(end, writtenLength_ / kPageSize * kPageSize), offset + kPageSize);
    }
    block_.resize(std::size_t(end - first));
    const IoResult result = fileIo().readAt(fd_, block_.data(), block_.size(), first);
    if (!result.ok()) failIndex(IndexFailure::Read, fileName_, result.error);
    lastMiss_ = end - kPageSize;
    for (std::int64_t at = first; at < end; at += kPageSize)
        if (at != offset && !pending_.count(at))
            cache_.storeAhead(at, block_.data() + (at - first));
    Page page;
    std::copy_n(block_.data() + (offset - first), kPageSize, page.begin());
    return *cache_.store(offset, page);
}

void PageFile::put(std::int64_t offset, const Page& page) {
    if (writeDepth_ == 0) throw std::logic_error("index page written outside a write session");
    const auto [it, first] = pending_.try_emplace(offset);
    it->second = page;
    ++changes_;
    // The page as the file holds it, to take the write back by; pages beyond
    // the file's end are simply cut off again.
    if (first && !truncate_ && offset + kPageSize <= writtenLength_) {
        Page& before = before_[offset];
        if (const Page* cached = cache_.find(offset)) {
            before = *cached;
        } else {
            const IoResult read = fileIo().readAt(fd_, before.data(), before.size(), offset);
            if (!read.ok()) failIndex(IndexFailure::Read, fileName_, read.error);
        }
    }
}

std::int64_t PageFile::allocate(int pages) {
    if (writeDepth_ == 0) throw std::logic_error("index page allocated outside a write session");
    // A file cut short by a foreign writer still gets pages on 512-byte
    // boundaries.
    const std::int64_t first = (length_ + kPageSize - 1) / kPageSize * kPageSize;
    length_ = first + std::int64_t(pages) * kPageSize;
    for (int i = 0; i < pages; ++i) pending_[first + std::int64_t(i) * kPageSize] = Page{};
    return first;
}

void PageFile::discardContents() {
    if (writeDepth_ == 0) throw std::logic_error("index emptied outside a write session");
    pending_.clear();
    before_.clear();
    cache_.clear();
    ++changes_;
    truncate_ = true;
    length_ = 0;
}

void PageFile::flushToDisk(const std::function<void()>& meanwhile) {
    if (!unflushed_) {
        if (meanwhile) meanwhile();
        return;
    }
    unflushed_ = false;
    IoResult result;
    if (meanwhile) {
        std::thread flusher([&] { result = fileIo().flush(fd_); });
        try {
            meanwhile();
        } catch (...) {
            flusher.join();
            throw;
        }
        flusher.join();
    } else {
        result = fileIo().flush(fd_);
    }
    if (!result.ok()) failIndex(IndexFailure::Write, fileName_, result.error);
}

}  // namespace corvane::engine::cdx
