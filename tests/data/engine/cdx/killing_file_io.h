// A file layer that kills its process (SIGKILL: nothing after it runs, as a
// station switched off or killed) right after its Nth write, counting from
// 1, or half way through it.
#pragma once

#include "data/engine/file_io.h"

#include <csignal>
#include <unistd.h>

namespace corvane::engine::cdx::test {

class KillingFileIo : public PosixFileIo {
public:
    KillingFileIo(int at, bool half) : at_(at), half_(half) {}
    IoResult writeAt(int fd, const void* buffer, std::size_t count, std::int64_t offset) override {
        if (++writes_ == at_) {
            PosixFileIo::writeAt(fd, buffer, half_ ? count / 2 : count, offset);
            ::kill(::getpid(), SIGKILL);
        }
        return PosixFileIo::writeAt(fd, buffer, count, offset);
    }

private:
    int at_;
    bool half_;
    int writes_ = 0;
};

}  // namespace corvane::engine::cdx::test
