/*
 * Reads and appends memos in the .FPT file through the installed file layer. open takes the block
 * size from the header. read and extent find a memo by its block number and check its head and
 * length against the current file size before using them. write pads the memo to whole blocks,
 * places it after the file's last block (under the allocation lock when the file is shared) and
 * then updates the header's next-free pointer. create writes the first header on a descriptor of
 * its own and closes it; every other method needs a successful open first.
 */
#include "data/engine/memo_file.h"

#include "data/engine/file_io.h"
#include "data/engine/locks.h"

#include <algorithm>
#include <cerrno>
#include <vector>

namespace corvane::engine {
namespace {

// Most significant byte first: bytes 00 00 02 00 read as 4 bytes give 512.
std::uint32_t getBigEndian(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}

// Filled from the last byte backwards while v shifts right: 512 in 2 bytes gives 02 00.
void putBigEndian(std::uint8_t* p, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i, v >>= 8) p[i] = std::uint8_t(v);
}

constexpr std::uint32_t kHeaderSize = 512;
constexpr std::uint32_t kTextType = 1;
// A 4-byte type followed by a 4-byte length.
constexpr std::int64_t kMemoHead = 8;  // type and length before the text

// Holds the memo allocation lock for its scope (shared opens only).
class AllocationLock {
public:
    // Taken exclusively and waited for, but only on shared opens; on other opens error_ stays 0
    // and no lock is held.
    AllocationLock(int fd, bool shared) : fd_(fd), shared_(shared) {
        if (shared_)
            error_ = fileIo()
                         .lock(fd_, kMemoAllocationLock.offset, kMemoAllocationLock.length,
                               LockKind::Exclusive, LockWait::UntilGranted)
                         .error;
    }
    // Releases only a lock that was actually granted.
    ~AllocationLock() {
        if (shared_ && error_ == 0)
            fileIo().unlock(fd_, kMemoAllocationLock.offset, kMemoAllocationLock.length);
    }
    AllocationLock(const AllocationLock&) = delete;
    AllocationLock& operator=(const AllocationLock&) = delete;
    int error() const { return error_; }

private:
    int fd_;
    bool shared_;
    int error_ = 0;
};

}  // namespace

bool MemoFile::create(const std::string& path, int& err) {
    const IoResult fd = fileIo().create(path);
    if (!fd.ok()) {
        err = fd.error;
        return false;
    }
    std::vector<std::uint8_t> header(kHeaderSize, 0);
    // The next free block is 512 / 64 = 8, the first block after the header; the block size goes
    // at offset 6, in two bytes.
    putBigEndian(header.data(), kHeaderSize / kBlockSize, 4);
    putBigEndian(header.data() + 6, kBlockSize, 2);
    const IoResult written = fileIo().writeAt(int(fd.value), header.data(), header.size(), 0);
    // The descriptor is closed whether or not the write worked; the write's error is reported
    // afterwards.
    fileIo().close(int(fd.value));
    err = written.error;
    return written.ok();
}

MemoFile::~MemoFile() { close(); }

MemoStatus MemoFile::open(const std::string& path, bool readOnly, bool shared, int& err) {
    close();
    path_ = path;
    shared_ = shared;
    const IoResult fd = fileIo().open(path, readOnly ? OpenMode::ReadOnly : OpenMode::ReadWrite);
    if (!fd.ok()) {
        err = fd.error;
        return MemoStatus::IoError;
    }
    fd_ = int(fd.value);
    const IoResult size = fileIo().size(fd_);
    std::uint8_t header[8];
    IoResult r = size;
    // The header is read only when the file holds at least 512 bytes; a shorter file, with no I/O
    // error, counts as Damaged.
    if (r.ok() && size.value >= kHeaderSize) r = fileIo().readAt(fd_, header, sizeof header, 0);
    if (!r.ok() || size.value < kHeaderSize) {
        err = r.error;
        close();
        return r.ok() ? MemoStatus::Damaged : MemoStatus::IoError;
    }
    blockSize_ = getBigEndian(header + 6, 2);
    // A block size of 0 would make every later division fail, so it falls back to 64.
    if (blockSize_ == 0) blockSize_ = kBlockSize;
    return MemoStatus::Ok;
}

void MemoFile::close() {
    if (fd_ >= 0) fileIo().close(fd_);
    fd_ = -1;
}

std::uint32_t MemoFile::firstDataBlock() const {
    // Skips every block that the 512-byte header fully or partly covers: 64-byte blocks give 8,
    // 100-byte blocks give 6, so data start at byte 600.
    return (kHeaderSize + blockSize_ - 1) / blockSize_;
}

std::optional<MemoExtent> MemoFile::extentIn(std::uint32_t block, std::int64_t fileSize,
                                             int& err) {
    const std::int64_t offset = std::int64_t(block) * blockSize_;
    // A block inside the header, or one whose 8-byte head would run past the file's end, is
    // refused without setting err.
    if (block < firstDataBlock() || offset + kMemoHead > fileSize) return std::nullopt;
    std::uint8_t head[kMemoHead];
    const IoResult r = fileIo().readAt(fd_, head, sizeof head, offset);
    if (!r.ok()) {
        err = r.error;
        return std::nullopt;
    }
    // The length comes from bytes 4 to 7 and the type is not checked; a length that would run past
    // the end is refused below.
    const std::int64_t end = offset + kMemoHead + getBigEndian(head + 4, 4);
    if (end > fileSize) return std::nullopt;
    return MemoExtent{offset, end};
}

std::optional<MemoExtent> MemoFile::extent(std::uint32_t block) {
    const IoResult size = fileIo().size(fd_);
    int err = size.error;
    if (!size.ok()) return std::nullopt;
    return extentIn(block, size.value, err);
}

MemoText MemoFile::read(std::uint32_t block) {
    MemoText result;
    const IoResult size = fileIo().size(fd_);
    if (!size.ok()) return {MemoStatus::IoError, size.error, {}};
    // extentIn sets an error only when its read fails, so a nonzero error marks IoError and a
    // refusal without one marks Damaged.
    const auto where = extentIn(block, size.value, result.error);
    if (!where) {
        result.status = result.error ? MemoStatus::IoError : MemoStatus::Damaged;
        return result;
    }
    // The text is the extent less its 8-byte head.
    result.text.assign(std::size_t(where->end - where->begin - kMemoHead), '\0');
    const IoResult r =
        fileIo().readAt(fd_, result.text.data(), result.text.size(), where->begin + kMemoHead);
    if (!r.ok()) return {MemoStatus::IoError, r.error, {}};
    return result;
}

MemoBlock MemoFile::write(const std::string& text) {
    std::vector<std::uint8_t> data(std::size_t(kMemoHead) + text.size());
    putBigEndian(data.data(), kTextType, 4);
    putBigEndian(data.data() + 4, std::uint32_t(text.size()), 4);
    std::copy(text.begin(), text.end(), data.begin() + kMemoHead);
    // Zeros pad the memo to whole blocks: 100 bytes of text plus the 8-byte head make 108, rounded
    // up to 128, which is two 64-byte blocks.
    data.resize((data.size() + blockSize_ - 1) / blockSize_ * blockSize_, 0);

    // The next free block is found, used and advanced by one station at a
    // time; without the lock two stations write their memos into the same
    // blocks. It is taken from the file's end, read under the lock: the
    // pointer in the header says the same when it is right, but one left
    // behind or damaged would hand out blocks that hold someone's memo (or
    // lie far beyond the file). The pointer is still kept up for other
    // programs.
    const AllocationLock lock(fd_, shared_);
    if (lock.error()) return {MemoStatus::IoError, lock.error(), 0};
    const IoResult size = fileIo().size(fd_);
    if (!size.ok()) return {MemoStatus::IoError, size.error, 0};
    // The file size is rounded up to a block: 1000 bytes with 64-byte blocks give block 16 (byte
    // 1024). The first data block is the lower bound, so a new 512-byte file gives block 8.
    const std::int64_t block = std::max((size.value + blockSize_ - 1) / blockSize_,
                                        std::int64_t(firstDataBlock()));
    const std::int64_t next = block + std::int64_t(data.size() / blockSize_);
    // Block numbers are stored in 32 bits, so a memo whose end would pass that range is refused
    // with EFBIG.
    if (next > 0xFFFFFFFFLL) return {MemoStatus::IoError, EFBIG, 0};
    IoResult r = fileIo().writeAt(fd_, data.data(), data.size(), block * blockSize_);
    if (r.ok()) {
        std::uint8_t header[4];
        putBigEndian(header, std::uint32_t(next), 4);
        // The pointer is written only after the memo itself; if the memo's write fails, the
        // pointer stays as it was.
        r = fileIo().writeAt(fd_, header, sizeof header, 0);
    }
    if (!r.ok()) return {MemoStatus::IoError, r.error, 0};
    return {MemoStatus::Ok, 0, std::uint32_t(block)};
}

}  // namespace corvane::engine
