// A file layer that fails on demand in the ways the index must survive:
// full disks, lock calls that fail or are refused, and failed reads.
#pragma once

#include "data/engine/file_io.h"

#include <cerrno>
#include <cstring>

namespace corvane::engine::cdx::test {

class FailingFileIo : public PosixFileIo {
public:
    // Writes that succeed before one is cut short (half written, then "disk
    // full"); negative: none fails. Only that one write fails.
    int writesBeforeShortWrite = -1;
    int lockError = 0;     // errno answered by every lock call, 0 for none
    int refusalsFirst = 0; // lock calls answered EAGAIN before the real one
    int readError = 0;     // errno answered by every read, 0 for none
    int writes = 0;

    IoResult writeAt(int fd, const void* buffer, std::size_t count, std::int64_t offset) override {
        ++writes;
        if (writesBeforeShortWrite == 0) {
            writesBeforeShortWrite = -1;
            const IoResult half = PosixFileIo::writeAt(fd, buffer, count / 2, offset);
            return {half.value, ENOSPC};
        }
        if (writesBeforeShortWrite > 0) --writesBeforeShortWrite;
        return PosixFileIo::writeAt(fd, buffer, count, offset);
    }
    IoResult readAt(int fd, void* buffer, std::size_t count, std::int64_t offset) override {
        if (readError) return {0, readError};
        return PosixFileIo::readAt(fd, buffer, count, offset);
    }
    IoResult lock(int fd, std::int64_t offset, std::int64_t length, LockKind kind,
                  LockWait wait) override {
        if (lockError) return {0, lockError};
        if (refusalsFirst > 0) {
            --refusalsFirst;
            return {0, EAGAIN};
        }
        return PosixFileIo::lock(fd, offset, length, kind, wait);
    }
};

}  // namespace corvane::engine::cdx::test
