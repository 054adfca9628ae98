#include "data/engine/work_area.h"

#include "data/engine/ascii_case.h"
#include "data/engine/file_io.h"
#include "data/engine/file_names.h"
#include "data/engine/work_area_internal.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace corvane::engine {
namespace {

// The most records one batch of reads keeps: far more than any screen
// shows.
constexpr std::size_t kBatchRecords = 4096;

}  // namespace

WorkArea::WorkArea(const EngineSettings& settings, int number)
    : settings_(settings), number_(number) {}

WorkArea::~WorkArea() {
    if (fd_ >= 0) close();
}

std::unique_ptr<WorkArea> WorkArea::open(const std::string& fileName, const OpenOptions& options,
                                         const EngineSettings& settings, int number) {
    std::unique_ptr<WorkArea> area(new WorkArea(settings, number));
    area->path_ = resolveCaseInsensitive(withDefaultExtension(fileName, ".DBF"));
    area->alias_ = toUpperAscii(options.alias.empty() ? baseName(area->path_) : options.alias);
    area->shared_ = options.shared;
    area->readOnly_ = options.readOnly;
    FileIo& io = fileIo();

    for (;;) {
        // Exclusive byte locks need a descriptor open for writing, so even a
        // read-only area asks for write access; read-only files and folders
        // still open, with shared locks (enough to keep writers out).
        IoResult fd = io.open(area->path_, OpenMode::ReadWrite);
        area->writableFd_ = fd.ok();
        if (!fd.ok() && options.readOnly && (fd.error == EACCES || fd.error == EROFS))
            fd = io.open(area->path_, OpenMode::ReadOnly);
        if (fd.ok()) {
            area->fd_ = int(fd.value);
            const LockKind kind = options.shared || !area->writableFd_ ? LockKind::Shared
                                                                      : LockKind::Exclusive;
            const IoResult locked = io.lock(area->fd_, kOpenModeLock.offset,
                                            kOpenModeLock.length, kind, LockWait::Once);
            if (locked.ok()) break;
            io.close(area->fd_);
            area->fd_ = -1;
            fd.error = locked.error;
        }
        const int os = fd.error == EAGAIN ? OS_SHARING_VIOLATION : osCodeFromErrno(fd.error);
        if (raiseError(makeError(EG_OPEN, 1001, "Open error", area->path_, os, true, true)) !=
            ErrorAction::Retry)
            return nullptr;
    }

    for (;;) {
        std::uint8_t fixed[TableHeader::kFixedSize];
        IoResult r = io.readAt(area->fd_, fixed, sizeof fixed, 0);
        std::optional<TableHeader> header;
        if (r.ok()) header = decodeFixedHeader(fixed);
        if (header) {
            // Read after the header: a station appending meanwhile writes its
            // record before the header that counts it, so the size seen here
            // always covers the count read above.
            const IoResult size = io.size(area->fd_);
            r = size;
            std::vector<std::uint8_t> rest(header->headerLength - TableHeader::kFixedSize);
            if (size.ok() && size.value >= header->headerLength)
                r = io.readAt(area->fd_, rest.data(), rest.size(), TableHeader::kFixedSize);
            if (r.ok() && size.value >= header->headerLength &&
                decodeDescriptors(*header, rest.data(), rest.size())) {
                const std::uint32_t held = std::uint32_t(
                    (size.value - header->headerLength) / header->recordLength);
                // Records go to the file before the header counts them, so a
                // file shorter than its count has lost records.
                if (header->recordCount <= held) {
                    area->header_ = std::move(*header);
                    break;
                }
                if (options.acceptShortFile && !options.shared) {
                    header->recordCount = held;
                    area->header_ = std::move(*header);
                    area->headerDirty_ = true;
                    break;
                }
            }
        }
        // A file too short for its own header reads short (EIO): damaged,
        // with no system error to show.
        const int os = r.ok() || r.error == EIO ? OS_NONE : osCodeFromErrno(r.error);
        if (raiseError(makeError(EG_CORRUPTION, 1012, "Corruption detected", area->path_, os,
                                 true, true)) != ErrorAction::Retry) {
            io.close(area->fd_);
            area->fd_ = -1;
            return nullptr;
        }
    }

    const bool hasMemo = std::any_of(area->header_.fields.begin(), area->header_.fields.end(),
                                     [](const FieldDescriptor& f) { return f.type == 'M'; });
    if (hasMemo) {
        const std::string memoPath = resolveCaseInsensitive(replaceExtension(area->path_, ".FPT"));
        // A missing or damaged memo file only matters when a memo is read or
        // written; that raises the error then.
        area->memoOpen_ =
            area->memo_.open(memoPath, area->readOnly_, area->shared_, area->memoOpenError_);
    }

    area->fieldByName_ = FieldLookup(area->header_.fields);
    area->buffer_.assign(area->header_.recordLength, ' ');
    area->batchRecords_ = RecordImages(area->header_.recordLength, kBatchRecords);
    if (!(options.withoutIndex && !options.shared) && !area->openIndex()) {
        area->close();
        return nullptr;
    }
    area->healAbandonedAppends();
    area->goTop();
    return area;
}

// ---------------------------------------------------------------- locking

LockLayout WorkArea::layout() const {
    return LockLayout(index_ != nullptr, header_.headerLength, header_.recordLength);
}

bool WorkArea::lockRange(const ByteRange& range, LockWait wait) {
    // Exclusive opens take no locks: nobody else can have the file.
    if (!shared_) return true;
    const LockKind kind = writableFd_ ? LockKind::Exclusive : LockKind::Shared;
    return fileIo().lock(fd_, range.offset, range.length, kind, wait).ok();
}

void WorkArea::unlockRange(const ByteRange& range) {
    if (shared_) fileIo().unlock(fd_, range.offset, range.length);
}

bool WorkArea::holdsRecordLock(std::uint32_t n) const {
    return std::find(locks_.begin(), locks_.end(), n) != locks_.end();
}

void WorkArea::releaseRecordLocks() {
    // Several in one call: the whole-file range holds every record byte and
    // not the header's, and giving up bytes one does not hold changes
    // nothing. Only while the file lock is not held, which it covers too.
    if (locks_.size() > 1 && !fileLock_)
        unlockRange(layout().wholeFile());
    else
        for (std::uint32_t n : locks_) unlockRange(layout().record(n));
    locks_.clear();
}

bool WorkArea::rlock() {
    if (fileLock_) return true;
    writePending();
    // The phantom record is no record; locking its number would only stop
    // another station's append.
    if (eof_) return false;
    if (holdsRecordLock(recNo_)) {
        for (std::uint32_t n : locks_)
            if (n != recNo_) unlockRange(layout().record(n));
        locks_.assign(1, recNo_);
    } else {
        releaseRecordLocks();
        if (!lockRange(layout().record(recNo_), LockWait::Once)) return false;
        locks_.push_back(recNo_);
    }
    // The locked record must show the last write of whoever held it before.
    if (shared_ && recNo_ <= countFromFileSize()) loadRecord(recNo_, true);
    // A deleted blank record whose lock was free may be an append whose
    // station died before its first write, in no tag yet: its keys go in
    // before anything is written over it.
    if (shared_ && index_ && !changed_ && buffer_[0] == '*' &&
        std::all_of(buffer_.begin() + 1, buffer_.end(), [](std::uint8_t c) { return c == ' '; }))
        indexCall([&] { index_->addRecord(recNo_, buffer_.data()); });
    return true;
}

bool WorkArea::flock() {
    if (fileLock_) return true;
    writePending();
    releaseRecordLocks();
    if (!lockRange(layout().wholeFile(), LockWait::Once)) return false;
    fileLock_ = true;
    if (shared_ && !eof_) loadRecord(recNo_, true);
    return true;
}

void WorkArea::unlock() {
    writePending();
    releaseRecordLocks();
    if (fileLock_) unlockRange(layout().wholeFile());
    fileLock_ = false;
    aheadCount_ = 0;  // others may write again
}

// ----------------------------------------------------------- records, count

std::uint32_t WorkArea::countFromFileSize() {
    const IoResult size = fileIo().size(fd_);
    if (!size.ok() || size.value < header_.headerLength) return 0;
    return std::uint32_t((size.value - header_.headerLength) / header_.recordLength);
}

std::uint32_t WorkArea::knownCount() {
    if (shared_) header_.recordCount = countFromFileSize();
    return header_.recordCount;
}

std::uint32_t WorkArea::recCount() { return knownCount(); }

std::int64_t WorkArea::recordOffset(std::uint32_t n) const {
    return header_.headerLength + std::int64_t(n - 1) * header_.recordLength;
}

void WorkArea::loadPhantom() {
    recNo_ = header_.recordCount + 1;
    std::fill(buffer_.begin(), buffer_.end(), ' ');
    loaded();
    eof_ = true;
}

bool WorkArea::readAheadSafe() const {
    // Nobody else writes the records while the area holds the table
    // exclusively or its file lock; a read-only area writes nothing itself
    // and takes each record from a block at most once and soon after the
    // block was read, as a report pass that reads on through the table.
    return !shared_ || fileLock_ || readOnly_ || passDepth_ > 0;
}

namespace {

// Milliseconds from a fixed point. The coarse clock (a few milliseconds fine)
// is read without leaving the process, and a scan asks it once per record.
std::int64_t coarseMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

bool WorkArea::loadAhead(std::uint32_t n) {
    const std::size_t length = header_.recordLength;
    const std::int64_t now = coarseMilliseconds();
    const bool fresh = !shared_ || fileLock_ || now - aheadRead_ < 1000;
    if (n < aheadFirst_ || n >= aheadFirst_ + aheadCount_ || !fresh) {
        constexpr std::size_t kBlockBytes = std::size_t(256) << 10;
        const std::uint32_t count = std::min<std::uint32_t>(
            std::max<std::uint32_t>(1, std::uint32_t(kBlockBytes / length)), header_.recordCount - n + 1);
        ahead_.resize(std::size_t(count) * length);
        aheadCount_ = 0;
        if (!fileIo().readAt(fd_, ahead_.data(), ahead_.size(), recordOffset(n)).ok()) return false;
        aheadBase_ = aheadFirst_ = n;
        aheadCount_ = count;
        aheadRead_ = now;
    }
    std::memcpy(buffer_.data(), ahead_.data() + std::size_t(n - aheadBase_) * length, length);
    // Served once: going back and on again reads the file afresh.
    aheadCount_ -= n + 1 - aheadFirst_;
    aheadFirst_ = n + 1;
    return true;
}

bool WorkArea::loadRecord(std::uint32_t n, bool fresh) {
    // An index entry may name a record another station appended since this
    // area last looked at the file size.
    if (n > header_.recordCount) knownCount();
    if (n < 1 || n > header_.recordCount) {
        loadPhantom();
        return false;
    }
    const std::uint8_t* held = fresh ? nullptr : batchRecord(n);
    if (held) {
        std::memcpy(buffer_.data(), held, buffer_.size());
    } else if (steppingOn_ && readAheadSafe() && loadAhead(n)) {
        // loadAhead filled the buffer.
    } else {
        for (;;) {
            const IoResult r =
                fileIo().readAt(fd_, buffer_.data(), buffer_.size(), recordOffset(n));
            if (r.ok()) break;
            if (raiseIo(EG_READ, 1010, "Read error", r.error) == false) {
                loadPhantom();
                return false;
            }
        }
        if (batchDepth_ > 0) {
            if (index_ && batchRecords_.empty()) batchChanges_ = index_->changes();
            batchRecords_.keep(n, buffer_.data());
        }
    }
    recNo_ = n;
    loaded();
    eof_ = false;
    return true;
}

bool WorkArea::visible() const { return !(settings_.deletedHidden && deleted()); }

// ---------------------------------------------------------------- creation

bool createTable(const std::string& fileName, std::vector<FieldSpec> fields) {
    const std::string path = resolveCaseInsensitive(withDefaultExtension(fileName, ".DBF"));
    if (normaliseStructure(fields) != StructureProblem::None) {
        raiseError(makeError(EG_CREATE, 1020, "Create error", path, OS_NONE, false, false));
        return false;
    }
    const TableHeader header = makeHeader(fields);
    std::vector<std::uint8_t> bytes = encodeHeader(header);
    bytes.push_back(kEndOfFile);
    const bool memo = header.version == 0xF5;
    for (;;) {
        int err = 0;
        const IoResult fd = fileIo().create(path);
        if (fd.ok()) {
            const IoResult w = fileIo().writeAt(int(fd.value), bytes.data(), bytes.size(), 0);
            fileIo().close(int(fd.value));
            err = w.error;
            if (w.ok() && memo)
                MemoFile::create(resolveCaseInsensitive(replaceExtension(path, ".FPT")), err);
            if (err == 0) return true;
            fileIo().remove(path);
        } else {
            err = fd.error;
        }
        if (raiseError(makeError(EG_CREATE, 1004, "Create error", path, osCodeFromErrno(err),
                                 true, true)) != ErrorAction::Retry)
            return false;
    }
}

std::optional<StoredCount> storedCount(const std::string& fileName) {
    const std::string path = resolveCaseInsensitive(withDefaultExtension(fileName, ".DBF"));
    const IoResult fd = fileIo().open(path, OpenMode::ReadOnly);
    if (!fd.ok()) return std::nullopt;
    std::uint8_t fixed[TableHeader::kFixedSize];
    const bool read = fileIo().readAt(int(fd.value), fixed, sizeof fixed, 0).ok();
    const IoResult size = fileIo().size(int(fd.value));
    fileIo().close(int(fd.value));
    const std::optional<TableHeader> header = read ? decodeFixedHeader(fixed) : std::nullopt;
    if (!header || !size.ok() || size.value < header->headerLength) return std::nullopt;
    return StoredCount{header->recordCount, std::uint32_t((size.value - header->headerLength) /
                                                          header->recordLength)};
}

bool reindexTable(const std::string& fileName) {
    const EngineSettings settings;
    OpenOptions options;
    options.shared = false;
    options.acceptShortFile = true;
    const std::unique_ptr<WorkArea> area = WorkArea::open(fileName, options, settings, 1);
    if (!area) return false;
    const bool rebuilt = area->reindex();
    return area->close() && rebuilt;
}

}  // namespace corvane::engine
