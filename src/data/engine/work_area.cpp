#include "data/engine/work_area.h"

#include "data/engine/error.h"
#include "data/engine/file_io.h"
#include "data/engine/file_names.h"
#include "data/engine/text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace corvane::engine {
namespace {

constexpr std::uint8_t kEndOfFile = 0x1A;

std::string upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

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
    area->path_ = resolveCaseInsensitive(withDefaultExtension(fileName, ".dbf"));
    area->alias_ = upper(options.alias.empty() ? baseName(area->path_) : options.alias);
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
            std::vector<std::uint8_t> rest(header->headerLength - TableHeader::kFixedSize);
            r = io.readAt(area->fd_, rest.data(), rest.size(), TableHeader::kFixedSize);
            if (r.ok() && decodeDescriptors(*header, rest.data(), rest.size())) {
                area->header_ = std::move(*header);
                break;
            }
        }
        const int os = r.ok() ? OS_NONE : osCodeFromErrno(r.error);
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
        const std::string memoPath = resolveCaseInsensitive(replaceExtension(area->path_, ".fpt"));
        int err = 0;
        // A missing memo file only matters when a memo is read; that read
        // raises the error then.
        area->memo_.open(memoPath, area->readOnly_, err);
    }

    for (std::size_t i = 0; i < area->header_.fields.size(); ++i)
        area->fieldByName_.emplace(area->header_.fields[i].name, int(i));
    area->buffer_.assign(area->header_.recordLength, ' ');
    area->goTop();
    return area;
}

// ---------------------------------------------------------------- locking

LockLayout WorkArea::layout() const {
    return LockLayout(indexOpen_, header_.headerLength, header_.recordLength);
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
    if (shared_ && recNo_ <= countFromFileSize()) loadRecord(recNo_);
    return true;
}

bool WorkArea::flock() {
    if (fileLock_) return true;
    writePending();
    releaseRecordLocks();
    if (!lockRange(layout().wholeFile(), LockWait::Once)) return false;
    fileLock_ = true;
    if (shared_ && !eof_) loadRecord(recNo_);
    return true;
}

void WorkArea::unlock() {
    writePending();
    releaseRecordLocks();
    if (fileLock_) unlockRange(layout().wholeFile());
    fileLock_ = false;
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
    eof_ = true;
}

bool WorkArea::loadRecord(std::uint32_t n) {
    if (n < 1 || n > header_.recordCount) {
        loadPhantom();
        return false;
    }
    for (;;) {
        const IoResult r = fileIo().readAt(fd_, buffer_.data(), buffer_.size(), recordOffset(n));
        if (r.ok()) break;
        if (raiseIo(EG_READ, 1010, "Read error", r.error) == false) {
            loadPhantom();
            return false;
        }
    }
    recNo_ = n;
    eof_ = false;
    return true;
}

bool WorkArea::visible() const { return !(settings_.deletedHidden && deleted()); }

bool WorkArea::seekVisibleForward(std::uint32_t from) {
    for (std::uint32_t n = from; n <= header_.recordCount; ++n) {
        if (!loadRecord(n)) return false;
        if (visible()) return true;
    }
    loadPhantom();
    return false;
}

bool WorkArea::seekVisibleBackward(std::uint32_t from) {
    for (std::uint32_t n = std::min(from, header_.recordCount); n >= 1; --n) {
        if (!loadRecord(n)) return false;
        if (visible()) return true;
    }
    loadPhantom();
    return false;
}

// -------------------------------------------------------------- navigation

void WorkArea::goTop() {
    writePending();
    knownCount();
    found_ = false;
    const bool any = seekVisibleForward(1);
    bof_ = eof_ = !any;
}

void WorkArea::goBottom() {
    writePending();
    knownCount();
    found_ = false;
    const bool any = seekVisibleBackward(header_.recordCount);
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
        if (!eof_) loadRecord(recNo_);
        return;
    }
    bof_ = eof_ = false;
    if (count > 0) {
        for (long i = 0; i < count; ++i) {
            if (recNo_ >= header_.recordCount) knownCount();
            if (!seekVisibleForward(recNo_ + 1)) {
                eof_ = true;
                return;
            }
        }
        return;
    }
    for (long i = 0; i > count; --i) {
        if (recNo_ <= 1 || !seekVisibleBackward(recNo_ - 1)) {
            // Before the first visible record: stay on it, with bof set.
            const bool any = seekVisibleForward(1);
            bof_ = true;
            eof_ = !any;
            return;
        }
    }
}

// ------------------------------------------------------------------ fields

const FieldDescriptor* WorkArea::fieldOrRaise(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = char(std::toupper(static_cast<unsigned char>(c)));
    const auto it = fieldByName_.find(key);
    const FieldDescriptor* f = it == fieldByName_.end() ? nullptr : &header_.fields[std::size_t(it->second)];
    if (!f)
        raiseError(makeError(14, 1003, "Variable does not exist", path_, OS_NONE, false, true,
                             name));
    return f;
}

std::optional<std::string> WorkArea::readMemo(const FieldDescriptor& field) {
    const double block = parseNumber(std::string_view(
        reinterpret_cast<const char*>(buffer_.data() + field.offset), std::size_t(field.length)));
    if (block <= 0) return std::string();
    int err = EBADF;
    if (memo_.isOpen()) {
        if (auto text = memo_.read(std::uint32_t(block), err)) return text;
    }
    raiseIo(EG_READ, 1010, "Read error", err, field.name);
    return std::nullopt;
}

Value WorkArea::get(std::string_view name) {
    const FieldDescriptor* f = fieldOrRaise(name);
    if (!f) return std::string();
    if (f->type == 'M') return readMemo(*f).value_or(std::string());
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
        int err = EBADF;
        const std::uint32_t block = text->empty() ? 0 : memo_.isOpen() ? memo_.write(*text, err) : 0;
        if (!text->empty() && block == 0) {
            raiseIo(EG_WRITE, 1011, "Write error", err, f->name);
            return false;
        }
        encodeField(*f, block == 0 ? std::string() : std::string(*formatNumber(block, 10, 0)),
                    buffer_.data());
        changed_ = true;
        return true;
    }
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
    buffer_[0] = '*';
    changed_ = true;
    return true;
}

// ---------------------------------------------------------------- writing

bool WorkArea::writePending() {
    while (changed_) {
        const IoResult r =
            fileIo().writeAt(fd_, buffer_.data(), buffer_.size(), recordOffset(recNo_));
        if (r.ok()) {
            changed_ = false;
            headerDirty_ = true;
            return true;
        }
        if (!raiseIo(EG_WRITE, 1011, "Write error", r.error)) return false;
    }
    return true;
}

bool WorkArea::writeHeader() {
    const bool lockHere = shared_;
    if (lockHere) lockRange(layout().header(), LockWait::UntilGranted);
    knownCount();
    const Date today = Date::today();
    header_.year = today.year();
    header_.month = today.month();
    header_.day = today.day();
    std::uint8_t fixed[TableHeader::kFixedSize];
    encodeFixedHeader(header_, fixed);
    const IoResult r = fileIo().writeAt(fd_, fixed, sizeof fixed, 0);
    if (lockHere) unlockRange(layout().header());
    if (!r.ok()) {
        raiseIo(EG_WRITE, 1011, "Write error", r.error);
        return false;
    }
    headerDirty_ = false;
    return true;
}

bool WorkArea::append(bool unlockAll) {
    if (!writePending()) return false;
    if (readOnly_) {
        raiseError(
            makeError(EG_READONLY, 1025, "Write not allowed", path_, OS_NONE, false, false));
        return false;
    }
    const std::uint32_t previous = recNo_;
    const bool previousEof = eof_;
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

    std::vector<std::uint8_t> blank(header_.recordLength, ' ');
    // The blank record goes to the file at once (over the end-of-file byte):
    // other stations derive the count from the file size, so the new number
    // is taken as soon as the header lock is released.
    IoResult r = fileIo().writeAt(fd_, blank.data(), blank.size(), recordOffset(added));
    if (r.ok()) {
        header_.recordCount = added;
        const Date today = Date::today();
        header_.year = today.year();
        header_.month = today.month();
        header_.day = today.day();
        std::uint8_t fixed[TableHeader::kFixedSize];
        encodeFixedHeader(header_, fixed);
        r = fileIo().writeAt(fd_, fixed, sizeof fixed, 0);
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
    buffer_ = std::move(blank);
    recNo_ = added;
    eof_ = bof_ = found_ = false;
    headerDirty_ = !shared_;
    return true;
}

bool WorkArea::commit() {
    bool ok = writePending();
    if (headerDirty_ && !readOnly_) ok = writeHeader() && ok;
    const IoResult r = fileIo().flush(fd_);
    if (!r.ok()) ok = raiseIo(EG_WRITE, 1011, "Write error", r.error) && ok;
    return ok;
}

bool WorkArea::pack() {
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
    if (!writePending()) return false;
    std::vector<std::uint8_t> record(header_.recordLength);
    std::uint32_t kept = 0;
    for (std::uint32_t n = 1; n <= header_.recordCount; ++n) {
        IoResult r = fileIo().readAt(fd_, record.data(), record.size(), recordOffset(n));
        if (!r.ok()) return raiseIo(EG_READ, 1010, "Read error", r.error), false;
        if (record[0] == '*') continue;
        ++kept;
        if (kept != n) {
            r = fileIo().writeAt(fd_, record.data(), record.size(), recordOffset(kept));
            if (!r.ok()) return raiseIo(EG_WRITE, 1011, "Write error", r.error), false;
        }
    }
    header_.recordCount = kept;
    const std::int64_t end = recordOffset(kept + 1);
    IoResult r = fileIo().writeAt(fd_, &kEndOfFile, 1, end);
    if (r.ok()) r = fileIo().truncate(fd_, end + 1);
    if (!r.ok()) return raiseIo(EG_WRITE, 1011, "Write error", r.error), false;
    writeHeader();
    goTop();
    return true;
}

bool WorkArea::close() {
    if (fd_ < 0) return true;
    bool ok = writePending();
    if (!readOnly_ && headerDirty_) {
        ok = writeHeader() && ok;
        if (!shared_) {
            // Only the sole opener may put the end-of-file byte back and cut
            // the file after the last record.
            const std::int64_t end = recordOffset(header_.recordCount + 1);
            IoResult r = fileIo().writeAt(fd_, &kEndOfFile, 1, end);
            if (r.ok()) r = fileIo().truncate(fd_, end + 1);
            if (!r.ok()) ok = raiseIo(EG_WRITE, 1011, "Write error", r.error) && ok;
        }
        fileIo().flush(fd_);
    }
    releaseRecordLocks();
    if (fileLock_) unlockRange(layout().wholeFile());
    fileLock_ = false;
    memo_.close();
    fileIo().close(fd_);  // drops the open-mode lock with the descriptor
    fd_ = -1;
    return ok;
}

// ---------------------------------------------------------------- creation

bool createTable(const std::string& fileName, std::vector<FieldSpec> fields) {
    const std::string path = resolveCaseInsensitive(withDefaultExtension(fileName, ".dbf"));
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
                MemoFile::create(resolveCaseInsensitive(replaceExtension(path, ".fpt")), err);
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

}  // namespace corvane::engine
