#include "data/engine/cdx/page_file.h"

#include "data/engine/cdx/index_failure.h"
#include "data/engine/file_io.h"
#include "data/engine/locks.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <thread>
#include <vector>

namespace corvane::engine::cdx {
PageFile::PageFile(int fd, std::string fileName, bool shared)
    : fd_(fd), fileName_(std::move(fileName)), shared_(shared), cache_(PageCache::defaultBudget()) {}

PageFile::~PageFile() {
    if (writeDepth_ > 0) abandonWrite();
    if (locked_) unlock();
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
            lock(false);
            try {
                refresh();
            } catch (...) {
                unlock();
                throw;
            }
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
        lock(true);
        try {
            refresh();
        } catch (...) {
            unlock();
            throw;
        }
    }
    ++writeDepth_;
}

void PageFile::commitWrite() {
    if (writeDepth_ == 0 || --writeDepth_ > 0) return;
    try {
        writeOut();
    } catch (...) {
        abandonWrite();
        throw;
    }
    unlock();
}

void PageFile::abandonWrite() noexcept {
    if (writeDepth_ == 0 && pending_.empty() && !truncate_ && !writingOut_) return;
    writeDepth_ = 0;
    readDepth_ = 0;
    // A write-out that failed half way may have extended the file: cut it
    // back, so that a full disk leaves the file exactly as it was. (New pages
    // are written first, so it is there that a full disk strikes.)
    // Other stations must still drop their caches, since some pages may have
    // been written.
    if (writingOut_) {
        const IoResult size = fileIo().size(fd_);
        if (size.ok() && size.value > writtenLength_) fileIo().truncate(fd_, writtenLength_);
        if (shared_) {
            std::uint8_t bytes[8];
            encodeStamp({stamp_.freeHead, stamp_.counter + 1}, bytes);
            fileIo().writeAt(fd_, bytes, sizeof bytes, kStampOffset);
        }
        writingOut_ = false;
    }
    pending_.clear();
    truncate_ = false;
    // The cache may hold pages of the dropped changes, and the file itself may
    // be partly written: read everything afresh next time.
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

void PageFile::writeRuns(bool newPages, std::int64_t oldEnd) {
    std::vector<std::uint8_t> run;
    std::int64_t start = 0;
    const auto flush = [&] {
        if (run.empty()) return;
        const IoResult result = fileIo().writeAt(fd_, run.data(), run.size(), start);
        if (!result.ok()) failIndex(IndexFailure::Write, fileName_, result.error);
        run.clear();
    };
    for (const auto& [offset, page] : pending_) {
        if ((offset >= oldEnd) != newPages) continue;
        if (!run.empty() && (start + std::int64_t(run.size()) != offset || run.size() >= kRunBytes))
            flush();
        if (run.empty()) start = offset;
        run.insert(run.end(), page.begin(), page.end());
    }
    flush();
}

void PageFile::writeOut() {
    if (pending_.empty() && !truncate_) return;
    // Only other stations read the counter, and in exclusive mode there are
    // none; a rewritten file header keeps the counter it had.
    ChangeStamp next = stamp_;
    if (shared_) next.counter += 1;
    if (const auto it = pending_.find(0); it != pending_.end())
        encodeStamp(stamp_, it->second.data() + kStampOffset);

    writingOut_ = true;
    unflushed_ = true;
    ++changes_;
    // Pages beyond the old end are reachable by nobody until the old pages
    // that point at them are written.
    const std::int64_t oldEnd = truncate_ ? 0 : writtenLength_;
    writeRuns(true, oldEnd);
    writeRuns(false, oldEnd);
    if (truncate_ && writtenLength_ > length_) {
        const IoResult result = fileIo().truncate(fd_, length_);
        if (!result.ok()) failIndex(IndexFailure::Write, fileName_, result.error);
    }
    // Last: a write-out that fails before this point is handled by
    // abandonWrite().
    std::uint8_t bytes[8];
    encodeStamp(next, bytes);
    if (shared_) {
        const IoResult result = fileIo().writeAt(fd_, bytes, sizeof bytes, kStampOffset);
        if (!result.ok()) failIndex(IndexFailure::Write, fileName_, result.error);
    }

    for (const auto& [offset, page] : pending_) cache_.store(offset, page);
    if (const Page* first = cache_.find(0)) {
        Page header = *first;
        encodeStamp(next, header.data() + kStampOffset);
        cache_.store(0, header);
    }
    pending_.clear();
    truncate_ = false;
    writingOut_ = false;
    writtenLength_ = length_;
    stamp_ = next;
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
    pending_[offset] = page;
    ++changes_;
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
