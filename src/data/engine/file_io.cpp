/*
 * Implements the file layer over POSIX calls and keeps track of which layer is in force. Each
 * PosixFileIo method wraps one system call and turns its outcome into an IoResult, mostly through
 * fromCall; readAt and writeAt loop until the whole count has moved or an error stops them.
 * fileIo() answers the layer installed by the innermost ScopedFileIo, or else a single PosixFileIo
 * built on first use. Each guard restores the pointer it found, so guards must end in the reverse
 * order of their creation.
 */
#include "data/engine/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::engine {
namespace {

// A negative return means failure; errno is read at once, before any later call can change it, and
// the value is then 0.
IoResult fromCall(std::int64_t value) {
    if (value < 0) return {0, errno};
    return {value, 0};
}

// A function-local static, built on the first call to fileIo() that finds no replacement
// installed.
PosixFileIo& posix() {
    static PosixFileIo instance;
    return instance;
}

// Null means the POSIX layer is in force.
FileIo* current = nullptr;

}  // namespace

IoResult PosixFileIo::open(const std::string& path, OpenMode mode) {
    // O_DSYNC makes each write return only once its data are on disk; O_CREAT without O_TRUNC
    // keeps what an existing file holds.
    if (mode == OpenMode::DurableWrites)
        return fromCall(::open(path.c_str(), O_RDWR | O_CREAT | O_DSYNC | O_CLOEXEC, 0666));
    const int flags = (mode == OpenMode::ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    return fromCall(::open(path.c_str(), flags));
}

IoResult PosixFileIo::create(const std::string& path) {
    return fromCall(::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
}

void PosixFileIo::close(int fd) { ::close(fd); }

IoResult PosixFileIo::readAt(int fd, void* buffer, std::size_t count, std::int64_t offset) {
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        // pread may move fewer bytes than asked, so each pass continues from offset + done with
        // the rest; a call interrupted by a signal is simply tried again.
        const ssize_t n = ::pread(fd, out + done, count - done, offset + std::int64_t(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return {std::int64_t(done), errno};
        }
        // Zero bytes means the file ended before count bytes were read; the bytes already read are
        // reported together with EIO.
        if (n == 0) return {std::int64_t(done), EIO};
        done += std::size_t(n);
    }
    return {std::int64_t(done), 0};
}

IoResult PosixFileIo::writeAt(int fd, const void* buffer, std::size_t count,
                              std::int64_t offset) {
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(fd, in + done, count - done, offset + std::int64_t(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return {std::int64_t(done), errno};
        }
        // A write that moves nothing is reported as ENOSPC, with the count of bytes already
        // written.
        if (n == 0) return {std::int64_t(done), ENOSPC};
        done += std::size_t(n);
    }
    return {std::int64_t(done), 0};
}

IoResult PosixFileIo::size(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {0, errno};
    return {std::int64_t(st.st_size), 0};
}

IoResult PosixFileIo::truncate(int fd, std::int64_t length) {
    return fromCall(::ftruncate(fd, length));
}

// The data and what it takes to read them back (the length), not the
// modification time: enough to find every byte written after a crash.
IoResult PosixFileIo::flush(int fd) { return fromCall(::fdatasync(fd)); }

IoResult PosixFileIo::remove(const std::string& path) { return fromCall(::unlink(path.c_str())); }

IoResult PosixFileIo::lock(int fd, std::int64_t offset, std::int64_t length, LockKind kind,
                           LockWait wait) {
    struct flock fl {};
    fl.l_type = kind == LockKind::Shared ? F_RDLCK : F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = length;
    // UntilGranted uses the blocking command; Once makes a single attempt.
    const int command = wait == LockWait::UntilGranted ? F_OFD_SETLKW : F_OFD_SETLK;
    for (;;) {
        if (::fcntl(fd, command, &fl) == 0) return {0, 0};
        if (errno == EINTR) continue;
        // Refusals come back as EAGAIN or EACCES depending on the kernel path.
        return {0, errno == EACCES ? EAGAIN : errno};
    }
}

IoResult PosixFileIo::unlock(int fd, std::int64_t offset, std::int64_t length) {
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = length;
    // Releasing uses the non-waiting command, so unlocking never blocks.
    return fromCall(::fcntl(fd, F_OFD_SETLK, &fl));
}

FileIo& fileIo() { return current ? *current : posix(); }

// The layer in force before this guard is saved so that the destructor can put it back.
ScopedFileIo::ScopedFileIo(FileIo& replacement) : previous_(current) { current = &replacement; }
ScopedFileIo::~ScopedFileIo() { current = previous_; }

}  // namespace corvane::engine
