// Writing a work area: the pending record, appends, headers, commits, packing and closing.
#include "data/engine/work_area.h"

#include "data/engine/file_io.h"
#include "data/engine/work_area_internal.h"

namespace corvane::engine {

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

}  // namespace corvane::engine
