// A file layer that passes everything to the real one until told to fail:
// short writes as on a full disk, or refused locks.
#pragma once

#include "data/engine/file_io.h"

#include <cerrno>
#include <functional>

namespace corvane::test {

class FaultyFileIo : public engine::PosixFileIo {
public:
    // Writes after this many more succeed are cut in half and fail with
    // ENOSPC; negative: never.
    int writesBeforeFull = -1;
    // Lock requests for which this answers true are refused.
    std::function<bool(std::int64_t offset, std::int64_t length)> refuseLock;

    engine::IoResult writeAt(int fd, const void* buffer, std::size_t count,
                             std::int64_t offset) override {
        if (writesBeforeFull == 0) {
            const std::size_t half = count / 2;
            engine::PosixFileIo::writeAt(fd, buffer, half, offset);
            return {std::int64_t(half), ENOSPC};
        }
        if (writesBeforeFull > 0) --writesBeforeFull;
        return engine::PosixFileIo::writeAt(fd, buffer, count, offset);
    }

    engine::IoResult lock(int fd, std::int64_t offset, std::int64_t length, engine::LockKind kind,
                          engine::LockWait wait) override {
        if (refuseLock && refuseLock(offset, length)) return {0, EAGAIN};
        return engine::PosixFileIo::lock(fd, offset, length, kind, wait);
    }

private:
    engine::ScopedFileIo install_{*this};
};

}  // namespace corvane::test
