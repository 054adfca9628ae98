// Counting the calls that cost a round trip to the file server when the data
// folder is on a network share (SMB, NFS): every lock call, read, write and
// flush on a table, index or memo file. Opening, closing and asking a file's
// size are left out, as the share's client answers them from what it holds.
//
// Benchmarks and tests install a counter with ScopedFileIo and read what an
// operation cost; the engine itself never looks at it.
#pragma once

#include "data/engine/file_io.h"

#include <cstdint>
#include <vector>

namespace corvane::engine {

struct RoundTrips {
    std::int64_t locks = 0;  // taking and releasing alike
    std::int64_t reads = 0;
    std::int64_t writes = 0;
    std::int64_t syncs = 0;

    std::int64_t total() const { return locks + reads + writes + syncs; }
    RoundTrips operator-(const RoundTrips& earlier) const {
        return {locks - earlier.locks, reads - earlier.reads, writes - earlier.writes,
                syncs - earlier.syncs};
    }
};

// Passes every call on to `through` and counts those on data files: names
// ending in .dbf, .cdx or .fpt, in any letter case.
class RoundTripCounter : public FileIo {
public:
    explicit RoundTripCounter(FileIo& through) : through_(through) {}

    const RoundTrips& counted() const { return counted_; }

    IoResult open(const std::string& path, OpenMode mode) override;
    IoResult create(const std::string& path) override;
    void close(int fd) override;
    IoResult readAt(int fd, void* buffer, std::size_t count, std::int64_t offset) override;
    IoResult writeAt(int fd, const void* buffer, std::size_t count, std::int64_t offset) override;
    IoResult size(int fd) override { return through_.size(fd); }
    IoResult truncate(int fd, std::int64_t length) override { return through_.truncate(fd, length); }
    IoResult flush(int fd) override;
    IoResult remove(const std::string& path) override { return through_.remove(path); }
    IoResult lock(int fd, std::int64_t offset, std::int64_t length, LockKind kind,
                  LockWait wait) override;
    IoResult unlock(int fd, std::int64_t offset, std::int64_t length) override;

private:
    IoResult opened(const std::string& path, IoResult result);
    bool dataFile(int fd) const;

    FileIo& through_;
    std::vector<bool> data_;  // by descriptor
    RoundTrips counted_;
};

}  // namespace corvane::engine
