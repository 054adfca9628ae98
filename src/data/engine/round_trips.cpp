/*
 * Wraps another FileIo: every call is passed on unchanged, and reads, writes, flushes, lock and
 * unlock calls are also counted when their descriptor belongs to a data file. A vector of flags
 * indexed by descriptor records which descriptors those are. opened() sets the flag after each
 * successful open or create, and close clears it. A descriptor counts only if it was opened
 * through this wrapper.
 */
#include "data/engine/round_trips.h"

#include "data/engine/ascii_case.h"

namespace corvane::engine {
namespace {

bool dataFileName(const std::string& path) {
    // Names shorter than four characters cannot end in a dot and three letters; the check also
    // keeps size() - 4 from wrapping below zero.
    if (path.size() < 4) return false;
    // Upper-casing the tail lets "t.Dbf" match ".DBF".
    const std::string extension = toUpperAscii(path.substr(path.size() - 4));
    return extension == ".DBF" || extension == ".CDX" || extension == ".FPT";
}

}  // namespace

IoResult RoundTripCounter::opened(const std::string& path, IoResult result) {
    // A failed open records nothing and returns the error as it came.
    if (!result.ok()) return result;
    const std::size_t fd = std::size_t(result.value);
    // Grows the vector to fd + 1 entries, with new ones false: descriptor 7 on a vector of 3
    // entries resizes it to 8.
    if (data_.size() <= fd) data_.resize(fd + 1);
    data_[fd] = dataFileName(path);
    return result;
}

bool RoundTripCounter::dataFile(int fd) const {
    // Negative descriptors, or ones never opened here, are not data files, so their calls are
    // forwarded without counting.
    return fd >= 0 && std::size_t(fd) < data_.size() && data_[std::size_t(fd)];
}

IoResult RoundTripCounter::open(const std::string& path, OpenMode mode) {
    return opened(path, through_.open(path, mode));
}

IoResult RoundTripCounter::create(const std::string& path) {
    return opened(path, through_.create(path));
}

void RoundTripCounter::close(int fd) {
    // Cleared so that a descriptor number reused for a non-data file is not counted.
    if (dataFile(fd)) data_[std::size_t(fd)] = false;
    through_.close(fd);
}

IoResult RoundTripCounter::readAt(int fd, void* buffer, std::size_t count, std::int64_t offset) {
    if (dataFile(fd)) ++counted_.reads;
    return through_.readAt(fd, buffer, count, offset);
}

IoResult RoundTripCounter::writeAt(int fd, const void* buffer, std::size_t count,
                                   std::int64_t offset) {
    if (dataFile(fd)) ++counted_.writes;
    return through_.writeAt(fd, buffer, count, offset);
}

IoResult RoundTripCounter::flush(int fd) {
    if (dataFile(fd)) ++counted_.syncs;
    return through_.flush(fd);
}

IoResult RoundTripCounter::lock(int fd, std::int64_t offset, std::int64_t length, LockKind kind,
                                LockWait wait) {
    if (dataFile(fd)) ++counted_.locks;
    return through_.lock(fd, offset, length, kind, wait);
}

IoResult RoundTripCounter::unlock(int fd, std::int64_t offset, std::int64_t length) {
    // Releasing a lock counts under locks, the same as taking one.
    if (dataFile(fd)) ++counted_.locks;
    return through_.unlock(fd, offset, length);
}

}  // namespace corvane::engine
