#include "data/engine/work_area.h"

#include "data/engine/ascii_case.h"
#include "data/engine/cdx/index_failure.h"
#include "data/engine/error.h"
#include "data/engine/file_io.h"
#include "data/engine/file_names.h"
#include "data/engine/text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <cmath>
#include <cstring>

namespace corvane::engine {
namespace {

constexpr std::uint8_t kEndOfFile = 0x1A;
// The most records one batch of reads keeps: far more than any screen
// shows.
constexpr std::size_t kBatchRecords = 4096;

EngineError makeError(int generalCode, int subCode, const char* description,
                      const std::string& fileName, int osCode, bool canRetry, bool canDefault,
                      std::string_view operation = {}) {
    EngineError e;
    e.generalCode = generalCode;
    e.subCode = subCode;
    e.description = description;
    // Field errors name the field instead of the file.
    if (operation.empty()) e.fileName = fileName;
    e.osCode = osCode;
    e.canRetry = canRetry;
    e.canDefault = canDefault;
    e.operation = std::string(operation);
    return e;
}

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

// ------------------------------------------------------------------ index

template <typename Operation>
bool WorkArea::indexCall(Operation operation) {
    try {
        operation();
        return true;
    } catch (const cdx::IndexAbandoned&) {
        return false;  // the handler has seen the error already
    }
}

bool WorkArea::openIndex() {
    const std::string path = resolveCaseInsensitive(replaceExtension(path_, ".cdx"));
    if (!fileExists(path)) return true;
    for (;;) {
        try {
            index_ = cdx::CompoundIndex::open(path, header_.fields, shared_, readOnly_,
                                              recordSource());
            scopes_.assign(std::size_t(index_->tagCount()), {});
            return true;
        } catch (const cdx::IndexAbandoned&) {
            return false;
        } catch (const std::invalid_argument&) {
            // A tag whose expression does not fit this table's fields.
            if (raiseError(makeError(EG_CORRUPTION, 1012, "Corruption detected", path, OS_NONE,
                                     true, true)) != ErrorAction::Retry)
                return false;
        }
    }
}

cdx::CompoundIndex::RecordSource WorkArea::recordSource() {
    // Finishing another station's write reads its record as the file holds
    // it, whatever this area holds.
    return [this](std::uint32_t n, std::vector<std::uint8_t>& out) {
        if (n < 1 || n > countFromFileSize()) return false;
        out.resize(header_.recordLength);
        return fileIo().readAt(fd_, out.data(), out.size(), recordOffset(n)).ok();
    };
}

void WorkArea::healAbandonedAppends() {
    if (!shared_ || !index_ || !writableFd_ || !index_->writable()) return;
    const std::uint32_t count = countFromFileSize();
    if (count == 0) return;
    const std::uint32_t span = std::min<std::uint32_t>(
        count, std::max<std::uint32_t>(1, std::uint32_t(kAppendTailBytes / header_.recordLength)));
    const std::uint32_t first = count - span + 1;
    std::vector<std::uint8_t> tail(std::size_t(span) * header_.recordLength);
    if (!fileIo().readAt(fd_, tail.data(), tail.size(), recordOffset(first)).ok()) return;
    std::vector<std::uint8_t> placeholder(header_.recordLength, ' ');
    placeholder[0] = '*';
    for (std::uint32_t i = 0; i < span; ++i) {
        const std::uint8_t* record = tail.data() + std::size_t(i) * header_.recordLength;
        if (!std::equal(placeholder.begin(), placeholder.end(), record)) continue;
        // Its appender still holds the lock while it lives; one granted to
        // us names an append whose station died before its first write.
        const ByteRange lock = layout().record(first + i);
        if (!fileIo().lock(fd_, lock.offset, lock.length, LockKind::Exclusive, LockWait::Once).ok())
            continue;
        // Read again under the lock: its station may have written it and
        // let it go since the tail was read, and then its keys are in place.
        std::vector<std::uint8_t> now(header_.recordLength);
        if (fileIo().readAt(fd_, now.data(), now.size(), recordOffset(first + i)).ok() &&
            now == placeholder)
            indexCall([&] { index_->addRecord(first + i, placeholder.data()); });
        fileIo().unlock(fd_, lock.offset, lock.length);
    }
}

cdx::RecordReader WorkArea::recordReader() {
    // Records are asked for in order, all of them: read a block of them at a
    // time, never beyond the count the caller was given.
    constexpr std::size_t kBlockBytes = std::size_t(1) << 20;
    const std::uint32_t perBlock =
        std::max<std::uint32_t>(1, std::uint32_t(kBlockBytes / header_.recordLength));
    return [this, perBlock, first = std::uint32_t(0), held = std::uint32_t(0),
            block = std::vector<std::uint8_t>()](std::uint32_t n) mutable -> const std::uint8_t* {
        const std::size_t length = header_.recordLength;
        if (n < first || n >= first + held) {
            held = n <= header_.recordCount ? std::min(perBlock, header_.recordCount - n + 1) : 1;
            first = n;
            block.resize(std::size_t(held) * length);
            const IoResult r = fileIo().readAt(fd_, block.data(), block.size(), recordOffset(n));
            if (!r.ok()) {
                held = 0;
                cdx::failIndex(cdx::IndexFailure::Read, path_, r.error);
            }
        }
        return block.data() + std::size_t(n - first) * length;
    };
}

int WorkArea::orderCount() const { return index_ ? index_->tagCount() : 0; }

const cdx::TagInfo* WorkArea::orderInfo(int order) const {
    if (order < 1 || order > orderCount()) return nullptr;
    return &index_->tag(order);
}

int WorkArea::orderByName(std::string_view tagName) const {
    return index_ ? index_->findTag(tagName) : 0;
}

bool WorkArea::setOrder(int order) {
    if (order < 0 || order > orderCount()) return false;
    order_ = order;
    if (scopes_.size() < std::size_t(orderCount())) scopes_.resize(std::size_t(orderCount()));
    pass_.entries.clear();  // read ahead in another order
    return true;
}

bool WorkArea::ordCreate(const std::string& tagName, const std::string& expression,
                         bool descending) {
    return ordCreate(std::vector<NewTag>{{tagName, expression, descending}});
}

bool WorkArea::ordCreate(const std::vector<NewTag>& tags) {
    if (tags.empty()) return true;
    if (readOnly_) {
        raiseError(
            makeError(EG_READONLY, 1025, "Write not allowed", path_, OS_NONE, false, false));
        return false;
    }
    if (!writePending()) return false;
    const std::uint32_t count = knownCount();
    int order = 0;
    const bool ok = indexCall([&] {
        if (!index_) {
            // Files the program makes have upper-case extensions, as the
            // data folders of other stations hold them.
            const std::string path = replaceExtension(path_, ".CDX");
            index_ = cdx::CompoundIndex::create(path, header_.fields, shared_);
            index_->setRecordSource(recordSource());
        }
        order = index_->createTags(tags, count, recordReader());
    });
    if (!ok) return false;
    setOrder(order);
    if (!(header_.flags & TableHeader::kHasIndexFlag)) {
        header_.flags |= TableHeader::kHasIndexFlag;
        headerDirty_ = true;
        writeHeader();
    }
    return true;
}

bool WorkArea::ordScope(int which, const std::optional<Value>& value) {
    if (order_ == 0 || (which != 0 && which != 1)) return false;
    std::optional<cdx::KeyBytes> key;
    if (value) {
        key = index_->searchKey(order_, *value);
        if (!key) {
            raiseError(makeError(EG_DATATYPE, 1020, "Data type error", path_, OS_NONE, false,
                                 true, index_->tag(order_).name));
            return false;
        }
    }
    cdx::Scope& scope = scopes_[std::size_t(order_ - 1)];
    (which == 0 ? scope.top : scope.bottom) = std::move(key);
    pass_.entries.clear();  // read ahead within other bounds
    return true;
}

std::vector<cdx::IndexProblem> WorkArea::verifyIndex() {
    std::vector<cdx::IndexProblem> problems;
    // Under one shared index lock, records and keys are those of one moment
    // even while other stations write.
    if (index_ && writePending())
        indexCall([&] {
            const cdx::IndexReadHold hold(*index_);
            problems = index_->verify(knownCount(), recordReader());
        });
    return problems;
}

std::vector<MemoProblem> WorkArea::verifyMemos() {
    struct Use {
        MemoExtent extent;
        std::uint32_t record;
        std::string field;
    };
    std::vector<MemoProblem> problems;
    std::vector<const FieldDescriptor*> memoFields;
    for (const FieldDescriptor& f : header_.fields)
        if (f.type == 'M') memoFields.push_back(&f);
    if (memoFields.empty() || !writePending()) return problems;
    std::vector<Use> uses;
    std::vector<std::uint8_t> record(header_.recordLength);
    const std::uint32_t count = knownCount();
    for (std::uint32_t n = 1; n <= count; ++n) {
        const IoResult r = fileIo().readAt(fd_, record.data(), record.size(), recordOffset(n));
        if (!r.ok()) {
            raiseIo(EG_READ, 1010, "Read error", r.error);
            return problems;
        }
        for (const FieldDescriptor* f : memoFields) {
            const std::string_view stored(reinterpret_cast<const char*>(record.data() + f->offset),
                                          std::size_t(f->length));
            if (stored.find_first_not_of(' ') == std::string_view::npos) continue;
            const double block = parseNumber(stored);
            std::optional<MemoExtent> extent;
            if (memo_.isOpen() && block >= 1 && block <= 0xFFFFFFFF && block == std::floor(block))
                extent = memo_.extent(std::uint32_t(block));
            if (extent)
                uses.push_back({*extent, n, f->name});
            else
                problems.push_back({MemoProblem::Kind::Outside, n, f->name});
        }
    }
    std::sort(uses.begin(), uses.end(),
              [](const Use& a, const Use& b) { return a.extent.begin < b.extent.begin; });
    const Use* furthest = nullptr;  // of the memos before, the one that ends last
    for (const Use& use : uses) {
        if (furthest && use.extent.begin == furthest->extent.begin)
            problems.push_back({MemoProblem::Kind::Shared, use.record, use.field, furthest->record});
        else if (furthest && use.extent.begin < furthest->extent.end)
            problems.push_back(
                {MemoProblem::Kind::Overlapping, use.record, use.field, furthest->record});
        if (!furthest || use.extent.end > furthest->extent.end) furthest = &use;
    }
    return problems;
}

bool WorkArea::rewritable() {
    if (shared_) {
        raiseError(
            makeError(EG_SHARED, 1023, "Exclusive required", path_, OS_NONE, false, false));
        return false;
    }
    if (readOnly_) {
        raiseError(
            makeError(EG_READONLY, 1025, "Write not allowed", path_, OS_NONE, false, false));
        return false;
    }
    return writePending();
}

bool WorkArea::reindex() {
    if (!rewritable()) return false;
    if (index_ && !indexCall([&] { index_->rebuild(knownCount(), recordReader()); }))
        return false;
    goTop();
    return true;
}

cdx::TagView WorkArea::currentView() {
    return index_->viewWithin(order_, scopes_[std::size_t(order_ - 1)]);
}

// ------------------------------------------------------------ order steps

const WorkArea::Entry& WorkArea::currentEntry() {
    if (order_ != 0 && positioned_ && position_.record == recNo_) return position_;
    recordEntry_.record = recNo_;
    if (order_ == 0)
        recordEntry_.key.clear();
    else
        index_->keyOf(order_, originalBytes(), recordEntry_.key);
    return recordEntry_;
}

bool WorkArea::firstEntry(Entry& out) {
    if (order_ != 0) return currentView().first(out, walk_);
    if (header_.recordCount == 0) return false;
    out.key.clear();
    out.record = 1;
    return true;
}

bool WorkArea::lastEntry(Entry& out) {
    if (order_ != 0) return currentView().last(out, walk_);
    if (header_.recordCount == 0) return false;
    out.key.clear();
    out.record = header_.recordCount;
    return true;
}

bool WorkArea::nextEntry(const Entry& from, Entry& out) {
    if (order_ != 0) return currentView().next(from, out, walk_);
    if (from.record >= header_.recordCount) knownCount();
    if (from.record >= header_.recordCount) return false;
    out.key.clear();
    out.record = from.record + 1;
    return true;
}

bool WorkArea::previousEntry(const Entry& from, Entry& out) {
    if (order_ != 0) return currentView().previous(from, out, walk_);
    if (from.record <= 1) return false;
    out.record = std::min(from.record - 1, header_.recordCount);
    out.key.clear();
    return true;
}

bool WorkArea::seekEntry(std::string_view probe, Entry& out) {
    return currentView().seek(probe, out, walk_);
}

void WorkArea::failMissingRecord() {
    // Records reach the file before their keys reach the index, and before
    // the header counts them. A header counting more than the file holds
    // means the table lost its end; otherwise the index names a record that
    // never was.
    std::uint8_t count[4];
    const bool read = fileIo().readAt(fd_, count, sizeof count, 4).ok();
    const std::uint32_t stored = std::uint32_t(count[0]) | std::uint32_t(count[1]) << 8 |
                                 std::uint32_t(count[2]) << 16 | std::uint32_t(count[3]) << 24;
    const bool tableShort = read && stored > countFromFileSize();
    cdx::failIndex(cdx::IndexFailure::Corruption, tableShort ? path_ : index_->fileName());
}

bool WorkArea::loadEntry(const Entry& entry) {
    if (order_ == 0) return loadRecord(entry.record);
    if (entry.record > header_.recordCount) knownCount();
    if (entry.record < 1 || entry.record > header_.recordCount) failMissingRecord();
    if (!loadRecord(entry.record)) return false;
    // Read under the same shared index lock as the entry: a record that
    // holds another key than its entry is not a write in progress.
    index_->keyOf(order_, originalBytes(), recordEntry_.key);
    if (recordEntry_.key != entry.key)
        cdx::failIndex(cdx::IndexFailure::Corruption, index_->fileName());
    position_ = entry;
    positioned_ = true;
    return true;
}

bool WorkArea::settleForward(bool found) {
    while (found) {
        if (!loadEntry(step_)) return false;
        if (visible()) return true;
        found = nextEntry(step_, step_);
    }
    loadPhantom();
    return false;
}

bool WorkArea::settleBackward(bool found) {
    while (found) {
        if (!loadEntry(step_)) return false;
        if (visible()) return true;
        found = previousEntry(step_, step_);
    }
    loadPhantom();
    return false;
}

template <typename Step>
bool WorkArea::navigate(Step step) {
    const bool done = indexCall([&] {
        std::optional<cdx::IndexReadHold> hold;
        if (order_ != 0) hold.emplace(*index_);
        step();
    });
    if (!done) {
        loadPhantom();
        bof_ = false;
    }
    return done;
}

// -------------------------------------------------------------- navigation

void WorkArea::goTop() {
    writePending();
    knownCount();
    found_ = false;
    bool any = false;
    navigate([&] { any = settleForward(firstEntry(step_)); });
    if (!any) loadPhantom();
    bof_ = eof_ = !any;
}

void WorkArea::goBottom() {
    writePending();
    knownCount();
    found_ = false;
    bool any = false;
    navigate([&] { any = settleBackward(lastEntry(step_)); });
    if (!any) loadPhantom();
    bof_ = eof_ = !any;
}

void WorkArea::goTo(std::uint32_t n) {
    writePending();
    if (n > header_.recordCount) knownCount();
    found_ = false;
    bof_ = false;
    loadRecord(n);
}

void WorkArea::skip(long count) {
    writePending();
    found_ = false;
    if (count == 0) {
        if (!eof_) loadRecord(recNo_, true);
        return;
    }
    const bool wasEof = eof_;
    bof_ = eof_ = false;
    // A pass takes its steps forward from what it read ahead, as far as that
    // goes; whatever is left is taken step by step.
    if (count > 0 && passDepth_ > 0 && order_ != 0 && !wasEof) {
        for (; count > 0; --count) {
            const PassStep step = stepFromPass();
            if (step == PassStep::NotServed) break;
            if (step == PassStep::Failed) {
                loadPhantom();
                return;
            }
        }
        if (count == 0) return;
    }
    navigate([&] {
        if (count > 0) {
            // Stepping on in record order may read the records ahead.
            struct SteppingOn {
                bool& flag;
                ~SteppingOn() { flag = false; }
            } stepping{steppingOn_};
            steppingOn_ = order_ == 0;
            for (long i = 0; i < count && !eof_; ++i) {
                if (wasEof || !settleForward(nextEntry(currentEntry(), step_))) eof_ = true;
            }
            return;
        }
        for (long i = 0; i > count; --i) {
            // From the end of file a step back lands on the last record.
            const bool previous = eof_ || (wasEof && i == 0)
                                      ? lastEntry(step_)
                                      : previousEntry(currentEntry(), step_);
            if (!settleBackward(previous)) {
                // Before the first visible record: stay on it, with bof set.
                const bool any = settleForward(firstEntry(step_));
                bof_ = true;
                eof_ = !any;
                return;
            }
        }
    });
}

bool WorkArea::seek(const Value& value, bool softSeek) {
    writePending();
    found_ = false;
    bof_ = eof_ = false;
    // The count from the file size matters only for the phantom record: a
    // record found is checked against the file as it is loaded.
    if (order_ == 0) {
        raiseError(makeError(36, 1201, "Work area not indexed", path_, OS_NONE, false, true));
        knownCount();
        loadPhantom();
        return false;
    }
    const std::optional<cdx::KeyBytes> probe = index_->searchKey(order_, value);
    if (!probe) {
        raiseError(makeError(EG_DATATYPE, 1020, "Data type error", path_, OS_NONE, false, true,
                             index_->tag(order_).name));
        knownCount();
        loadPhantom();
        return false;
    }
    bool any = false;
    navigate([&] { any = settleForward(seekEntry(*probe, step_)); });
    if (any && cdx::comparePrefix(currentEntry().key, *probe) == 0) {
        found_ = true;
    } else if (!any || !softSeek) {
        knownCount();
        loadPhantom();
    }
    return found_;
}

std::int64_t WorkArea::ordKeyNo() {
    if (order_ == 0) return eof_ ? 0 : recNo_;
    if (eof_) return 0;
    std::int64_t position = 0;
    indexCall([&] { position = currentView().position(currentEntry()); });
    return position;
}

std::int64_t WorkArea::ordKeyCount() {
    if (order_ == 0) return knownCount();
    std::int64_t count = 0;
    indexCall([&] { count = currentView().count(); });
    return count;
}

bool WorkArea::ordKeyGoto(std::int64_t position) {
    writePending();
    found_ = false;
    bof_ = false;
    if (order_ == 0) {
        goTo(std::uint32_t(std::clamp<std::int64_t>(position, 0, 0xFFFFFFFF)));
        return !eof_;
    }
    knownCount();
    bool any = false;
    navigate([&] {
        any = currentView().at(position, step_, walk_) && loadEntry(step_);
    });
    if (!any) loadPhantom();
    return any;
}

// ------------------------------------------------------------------ fields

const FieldDescriptor* WorkArea::fieldOrRaise(std::string_view name) {
    const int position = fieldByName_.find(name);
    const FieldDescriptor* f = position < 0 ? nullptr : &header_.fields[std::size_t(position)];
    if (!f) {
        EngineError e = makeError(14, 1003, "Variable does not exist", path_, OS_NONE, false, true,
                                  name);
        e.subsystem = kLanguageCore;
        raiseError(e);
    }
    return f;
}

bool WorkArea::raiseMemo(MemoStatus status, int err, int generalCode) {
    const std::string& file = memo_.path();
    if (status == MemoStatus::Damaged)
        return raiseError(makeError(EG_CORRUPTION, 1012, "Corruption detected", file, OS_NONE,
                                    false, true)) == ErrorAction::Retry;
    const bool reading = generalCode == EG_READ;
    return raiseError(makeError(generalCode, reading ? 1010 : 1011,
                                reading ? "Read error" : "Write error", file,
                                osCodeFromErrno(err), reading, false)) == ErrorAction::Retry;
}

std::optional<std::string> WorkArea::readMemo(const FieldDescriptor& field) {
    const std::string_view stored(reinterpret_cast<const char*>(buffer_.data() + field.offset),
                                  std::size_t(field.length));
    if (stored.find_first_not_of(' ') == std::string_view::npos) return std::string();
    const double block = parseNumber(stored);
    for (;;) {
        MemoText memo{memoOpen_, memoOpenError_, {}};
        if (memoOpen_ == MemoStatus::Ok) {
            // A pointer that is no block number points nowhere in the file.
            const bool number = block >= 1 && block <= 0xFFFFFFFF && block == std::floor(block);
            memo = number ? memo_.read(std::uint32_t(block))
                          : MemoText{MemoStatus::Damaged, 0, {}};
        }
        if (memo.status == MemoStatus::Ok) return std::move(memo.text);
        if (!raiseMemo(memo.status, memo.error, EG_READ)) return std::nullopt;
    }
}

Value WorkArea::get(std::string_view name) {
    const FieldDescriptor* f = fieldOrRaise(name);
    if (!f) return std::string();
    if (f->type == 'M') {
        const auto pending = pendingMemos_.find(int(f - header_.fields.data()));
        if (pending != pendingMemos_.end()) return pending->second;
        return readMemo(*f).value_or(std::string());
    }
    return decodeField(*f, buffer_.data());
}

bool WorkArea::raiseIo(int generalCode, int subCode, const char* description, int err,
                       std::string_view operation) {
    const bool retry = generalCode == EG_READ;
    return raiseError(makeError(generalCode, subCode, description, path_, osCodeFromErrno(err),
                                retry, false, operation)) == ErrorAction::Retry;
}

bool WorkArea::mayChange(std::string_view operation) {
    if (readOnly_) {
        raiseError(makeError(EG_READONLY, 1025, "Write not allowed", path_, OS_NONE, false, false,
                             operation));
        return false;
    }
    if (shared_ && !fileLock_ && !holdsRecordLock(recNo_)) {
        raiseError(makeError(EG_UNLOCKED, 1022, "Lock required", path_, OS_NONE, false, false,
                             operation));
        return false;
    }
    return !eof_;
}

bool WorkArea::put(std::string_view name, const Value& value) {
    const FieldDescriptor* f = fieldOrRaise(name);
    if (!f || !mayChange(f->name)) return false;
    if (f->type == 'M') {
        const auto* text = std::get_if<std::string>(&value);
        if (!text) {
            raiseError(makeError(EG_DATATYPE, 1020, "Data type error", path_, OS_NONE, false,
                                 true, f->name));
            return false;
        }
        beginChange();
        pendingMemos_[int(f - header_.fields.data())] = *text;
        changed_ = true;
        return true;
    }
    beginChange();
    switch (encodeField(*f, value, buffer_.data())) {
        case EncodeResult::Ok: changed_ = true; return true;
        case EncodeResult::WrongType:
            raiseError(makeError(EG_DATATYPE, 1020, "Data type error", path_, OS_NONE, false,
                                 true, f->name));
            return false;
        case EncodeResult::TooWide:
            changed_ = true;
            raiseError(makeError(EG_DATAWIDTH, 1021, "Data width error", path_, OS_NONE, false,
                                 true, f->name));
            return false;
    }
    return false;
}

std::string WorkArea::stored(std::string_view name) {
    const FieldDescriptor* f = fieldOrRaise(name);
    if (!f) return {};
    return std::string(reinterpret_cast<const char*>(buffer_.data() + f->offset),
                       std::size_t(f->length));
}

std::string WorkArea::text(std::string_view name) {
    const Value v = get(name);
    const auto* bytes = std::get_if<std::string>(&v);
    return bytes ? utf8FromCp1252(trimRight(*bytes)) : std::string();
}

bool WorkArea::putText(std::string_view name, std::string_view utf8) {
    return put(name, cp1252FromUtf8(utf8));
}

double WorkArea::number(std::string_view name) {
    const Value v = get(name);
    const auto* n = std::get_if<double>(&v);
    return n ? *n : 0;
}

Date WorkArea::date(std::string_view name) {
    const Value v = get(name);
    const auto* d = std::get_if<Date>(&v);
    return d ? *d : Date();
}

bool WorkArea::logical(std::string_view name) {
    const Value v = get(name);
    const auto* b = std::get_if<bool>(&v);
    return b && *b;
}

bool WorkArea::deleteRecord() {
    if (!mayChange("DELETE")) return false;
    beginChange();
    buffer_[0] = '*';
    changed_ = true;
    return true;
}

// ---------------------------------------------------------------- writing

bool WorkArea::writeMemos() {
    for (auto it = pendingMemos_.begin(); it != pendingMemos_.end();) {
        const FieldDescriptor& field = header_.fields[std::size_t(it->first)];
        std::uint32_t block = 0;
        if (!it->second.empty()) {
            MemoBlock written{memoOpen_, memoOpenError_, 0};
            if (memoOpen_ == MemoStatus::Ok) written = memo_.write(it->second);
            // A memo file missing or damaged is no place to write to either.
            if (written.status != MemoStatus::Ok) {
                if (!raiseMemo(written.status, written.error, EG_WRITE)) return false;
                continue;
            }
            block = written.block;
        }
        encodeField(field, block == 0 ? std::string() : *formatNumber(block, 10, 0),
                    buffer_.data());
        it = pendingMemos_.erase(it);
    }
    return true;
}

IoResult WorkArea::writeTable(const void* bytes, std::size_t count, std::int64_t offset) {
    dropHeldRecords();
    const IoResult r = fileIo().writeAt(fd_, bytes, count, offset);
    unflushed_ = true;
    return r;
}

bool WorkArea::writeRecordBytes(const std::vector<std::uint8_t>& bytes) {
    for (;;) {
        const IoResult r = writeTable(bytes.data(), bytes.size(), recordOffset(recNo_));
        if (r.ok()) return true;
        if (!raiseIo(EG_WRITE, 1011, "Write error", r.error)) return false;
    }
}

// The memos first, then the record with its keys, in the index's write
// session: the record is written once the index's intent record is durable
// and its counter marks the write under way (see cdx/page_file.h), so that a
// station killed between the two is finished by whoever comes next. A
// failure at any step leaves the record on file and in the index as it
// was, and pending here.
bool WorkArea::writePending() {
    if (!changed_) return true;
    pauseHold();
    if (!writeMemos()) return false;
    bool keysChange = false;
    if (index_ && !newRecord_ && !indexCall([&] {
            keysChange = index_->keysDiffer(original_.data(), buffer_.data());
        }))
        return false;
    if (!index_ || !(newRecord_ || keysChange)) {
        // No key moves: the index has no part in it, and its lock is not
        // taken (a batch of reads through another area may hold it).
        if (!writeRecordBytes(buffer_)) return false;
        changed_ = false;
        newRecord_ = false;
        positioned_ = false;
        return true;
    }
    struct RecordNotWritten {};
    bool indexed = false;
    try {
        indexed = indexCall([&] {
            // Record and keys change together under the exclusive index
            // lock, so that readers never see the one without the other.
            cdx::IndexWriteBatch batch(*index_);
            catchUpWithFinishedWrite();
            if (newRecord_)
                index_->addRecord(recNo_, buffer_.data());
            else
                index_->replaceRecord(recNo_, original_.data(), buffer_.data());
            try {
                batch.commit([&] {
                    if (!writeRecordBytes(buffer_)) throw RecordNotWritten{};
                });
            } catch (...) {
                // Put back before the batch takes the index back, which
                // reads the record as the file then holds it.
                writeTable(original_.data(), original_.size(), recordOffset(recNo_));
                throw;
            }
        });
    } catch (const RecordNotWritten&) {
    }
    if (!indexed) {
        catchUpWithFinishedWrite();
        return false;
    }
    changed_ = false;
    newRecord_ = false;
    positioned_ = false;
    return true;
}

void WorkArea::catchUpWithFinishedWrite() {
    // A write of this record taken back and finished from the table (this
    // area's own, failed half way) leaves its keys as its bytes on file say,
    // which this area then goes on from: a record it appended may be in the
    // index already, as the blank record.
    if (!changed_ || !index_->finished(recNo_) || recNo_ > countFromFileSize()) return;
    std::vector<std::uint8_t> onFile(header_.recordLength);
    if (!fileIo().readAt(fd_, onFile.data(), onFile.size(), recordOffset(recNo_)).ok()) return;
    original_ = std::move(onFile);
    newRecord_ = false;
}

void WorkArea::discardChanges() {
    pendingMemos_.clear();
    if (newRecord_) {
        withdrawAppended();
        return;
    }
    if (changed_) buffer_ = original_;
    changed_ = false;
}

void WorkArea::withdrawAppended() {
    pauseHold();
    const ByteRange headerLock = layout().header();
    lockRange(headerLock, LockWait::UntilGranted);
    // Only the last record can go; one that others appended after stays, as
    // the deleted record the file already holds, with its keys.
    const bool last = knownCount() == recNo_;
    if (last && !readOnly_) {
        // The header first: a station killed in between leaves a header that
        // counts fewer records than the file holds, which every reader
        // takes, never one that counts a record the file lost.
        header_.recordCount = recNo_ - 1;
        IoResult r = writeFixedHeader();
        // The file ends as before the append: with its end-of-file byte when
        // the record was written over one.
        const std::int64_t end = recordOffset(recNo_);
        const bool endByte = endByteOverwritten_ || !shared_;
        if (r.ok() && endByte) r = writeTable(&kEndOfFile, 1, end);
        if (r.ok()) r = fileIo().truncate(fd_, endByte ? end + 1 : end);
        unflushed_ = true;
        if (!r.ok()) knownCount();
    }
    unlockRange(headerLock);
    if (!last && index_ && !readOnly_)
        indexCall([&] { index_->addRecord(recNo_, original_.data()); });
    if (!fileLock_) releaseRecordLocks();
    newRecord_ = false;
    changed_ = false;
    loadPhantom();
}

IoResult WorkArea::writeFixedHeader() {
    const Date today = Date::today();
    header_.year = today.year();
    header_.month = today.month();
    header_.day = today.day();
    std::uint8_t fixed[TableHeader::kFixedSize];
    encodeFixedHeader(header_, fixed);
    return writeTable(fixed, sizeof fixed, 0);
}

bool WorkArea::writeHeader() {
    pauseHold();
    lockRange(layout().header(), LockWait::UntilGranted);
    knownCount();
    const IoResult r = writeFixedHeader();
    unlockRange(layout().header());
    if (!r.ok()) {
        raiseIo(EG_WRITE, 1011, "Write error", r.error);
        return false;
    }
    headerDirty_ = false;
    return true;
}

bool WorkArea::append(bool unlockAll) {
    setNetworkError(false);
    if (!writePending()) return false;
    if (readOnly_) {
        raiseError(
            makeError(EG_READONLY, 1025, "Write not allowed", path_, OS_NONE, false, false));
        return false;
    }
    const std::uint32_t previous = recNo_;
    const bool previousEof = eof_;
    pauseHold();
    const ByteRange headerLock = layout().header();
    lockRange(headerLock, LockWait::UntilGranted);
    const std::uint32_t count = knownCount();
    const std::uint32_t added = count + 1;
    if (unlockAll) releaseRecordLocks();
    const bool alreadyLocked = fileLock_ || holdsRecordLock(added);
    if (!alreadyLocked && !lockRange(layout().record(added), LockWait::Once)) {
        unlockRange(headerLock);
        releaseRecordLocks();
        raiseError(makeError(EG_APPENDLOCK, 1024, "Append lock failed", path_, OS_NONE, false,
                             true));
        return false;
    }

    // The record goes to the file at once (over the end-of-file byte): other
    // stations derive the count from the file size, so the new number is
    // taken as soon as the header lock is released. Its values come later,
    // so until then the file holds it marked deleted: whatever happens to
    // this station in between, no reader ever shows a blank record.
    std::vector<std::uint8_t> placeholder(header_.recordLength, ' ');
    placeholder[0] = '*';
    // The size says whether a byte follows the last record (shared appends
    // leave none), so that only then it costs a read.
    std::uint8_t end = 0;
    const IoResult size = fileIo().size(fd_);
    endByteOverwritten_ = size.ok() && size.value == recordOffset(added) + 1 &&
                          fileIo().readAt(fd_, &end, 1, recordOffset(added)).ok() &&
                          end == kEndOfFile;
    IoResult r = writeTable(placeholder.data(), placeholder.size(), recordOffset(added));
    if (r.ok()) {
        header_.recordCount = added;
        r = writeFixedHeader();
    }
    unlockRange(headerLock);
    if (!r.ok()) {
        // A partial record at the end is never counted (the count rounds
        // down), and the next append writes over it.
        if (!alreadyLocked) unlockRange(layout().record(added));
        knownCount();
        if (previousEof)
            loadPhantom();
        else
            loadRecord(previous);
        raiseIo(EG_WRITE, 1011, "Write error", r.error);
        return false;
    }
    if (!alreadyLocked && !fileLock_) locks_.push_back(added);
    // Its keys go into the index with its first write, so other stations'
    // ordered views never show a blank row for a record being typed in.
    newRecord_ = true;
    original_ = std::move(placeholder);
    buffer_.assign(header_.recordLength, ' ');
    changed_ = true;
    recNo_ = added;
    positioned_ = false;
    eof_ = bof_ = found_ = false;
    return true;
}

bool WorkArea::flushFiles(bool reportTable) {
    bool ok = true;
    const auto table = [&] {
        if (!unflushed_) return;
        const IoResult r = fileIo().flush(fd_);
        unflushed_ = false;
        if (!r.ok() && reportTable) ok = raiseIo(EG_WRITE, 1011, "Write error", r.error);
    };
    // A commit waits for the disk once for both files, not once for each.
    if (index_)
        index_->flushToDisk(table);
    else
        table();
    return ok;
}

bool WorkArea::commit() {
    bool ok = writePending();
    if (headerDirty_ && !readOnly_) ok = writeHeader() && ok;
    return flushFiles(true) && ok;
}

bool WorkArea::pack() {
    if (!rewritable()) return false;
    std::vector<std::uint8_t> record(header_.recordLength);
    std::uint32_t kept = 0;
    for (std::uint32_t n = 1; n <= header_.recordCount; ++n) {
        IoResult r = fileIo().readAt(fd_, record.data(), record.size(), recordOffset(n));
        if (!r.ok()) return raiseIo(EG_READ, 1010, "Read error", r.error), false;
        if (record[0] == '*') continue;
        ++kept;
        if (kept != n) {
            r = writeTable(record.data(), record.size(), recordOffset(kept));
            if (!r.ok()) return raiseIo(EG_WRITE, 1011, "Write error", r.error), false;
        }
    }
    header_.recordCount = kept;
    const std::int64_t end = recordOffset(kept + 1);
    IoResult r = writeTable(&kEndOfFile, 1, end);
    if (r.ok()) r = fileIo().truncate(fd_, end + 1);
    if (!r.ok()) return raiseIo(EG_WRITE, 1011, "Write error", r.error), false;
    writeHeader();
    if (index_ && !indexCall([&] { index_->rebuild(kept, recordReader()); })) return false;
    goTop();
    return true;
}

bool WorkArea::endFile() {
    const std::int64_t end = recordOffset(header_.recordCount + 1);
    const IoResult size = fileIo().size(fd_);
    std::uint8_t last = 0;
    if (size.ok() && size.value == end + 1 && fileIo().readAt(fd_, &last, 1, end).ok() &&
        last == kEndOfFile)
        return true;
    IoResult r = writeTable(&kEndOfFile, 1, end);
    if (r.ok()) r = fileIo().truncate(fd_, end + 1);
    if (!r.ok()) return raiseIo(EG_WRITE, 1011, "Write error", r.error), false;
    return true;
}

bool WorkArea::close() {
    if (fd_ < 0) return true;
    bool ok = writePending();
    // What could not be written is dropped whole, never written in part.
    if (!ok) discardChanges();
    if (!readOnly_) {
        if (headerDirty_) ok = writeHeader() && ok;
        // Only the sole opener may put the end-of-file byte back and cut the
        // file after the last record.
        if (!shared_) ok = endFile() && ok;
    }
    flushFiles(false);
    releaseRecordLocks();
    if (fileLock_) unlockRange(layout().wholeFile());
    fileLock_ = false;
    memo_.close();
    index_.reset();
    fileIo().close(fd_);  // drops the open-mode lock with the descriptor
    fd_ = -1;
    return ok;
}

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
