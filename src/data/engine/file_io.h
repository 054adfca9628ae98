// The one thin layer through which the storage engine touches files.
//
// Every open, read, write, size query, truncation, flush and byte-range lock of
// the engine goes through the FileIo installed here, so that tests can swap in
// a layer that writes short, runs out of disk or refuses locks on demand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace corvane::engine {

// DurableWrites: read-write, created when missing (never emptied), and every
// write on disk when it returns (one write-through request on a share, not
// a write and a flush).
enum class OpenMode { ReadOnly, ReadWrite, DurableWrites };
enum class LockKind { Shared, Exclusive };
enum class LockWait { Once, UntilGranted };

// Outcome of one system call. `error` is the errno value, 0 on success.
struct IoResult {
    std::int64_t value = 0;  // bytes transferred, size, or file descriptor
    int error = 0;
    bool ok() const { return error == 0; }
};

class FileIo {
public:
    virtual ~FileIo() = default;

    virtual IoResult open(const std::string& path, OpenMode mode) = 0;
    // Creates or truncates the file for writing.
    virtual IoResult create(const std::string& path) = 0;
    virtual void close(int fd) = 0;
    // A successful result always transfers the whole count; a short transfer
    // is reported as an error (EIO for reads, ENOSPC for writes).
    virtual IoResult readAt(int fd, void* buffer, std::size_t count, std::int64_t offset) = 0;
    virtual IoResult writeAt(int fd, const void* buffer, std::size_t count,
                             std::int64_t offset) = 0;
    virtual IoResult size(int fd) = 0;
    virtual IoResult truncate(int fd, std::int64_t length) = 0;
    virtual IoResult flush(int fd) = 0;
    virtual IoResult remove(const std::string& path) = 0;

    // Byte-range locks belong to the open file (Linux open-file-description
    // locks): two descriptors of one process conflict like two processes, and
    // closing one descriptor never drops the locks of another.
    // A refused `Once` attempt answers EAGAIN.
    virtual IoResult lock(int fd, std::int64_t offset, std::int64_t length, LockKind kind,
                          LockWait wait) = 0;
    virtual IoResult unlock(int fd, std::int64_t offset, std::int64_t length) = 0;
};

// The real thing, over POSIX calls.
class PosixFileIo : public FileIo {
public:
    IoResult open(const std::string& path, OpenMode mode) override;
    IoResult create(const std::string& path) override;
    void close(int fd) override;
    IoResult readAt(int fd, void* buffer, std::size_t count, std::int64_t offset) override;
    IoResult writeAt(int fd, const void* buffer, std::size_t count, std::int64_t offset) override;
    IoResult size(int fd) override;
    IoResult truncate(int fd, std::int64_t length) override;
    IoResult flush(int fd) override;
    IoResult remove(const std::string& path) override;
    IoResult lock(int fd, std::int64_t offset, std::int64_t length, LockKind kind,
                  LockWait wait) override;
    IoResult unlock(int fd, std::int64_t offset, std::int64_t length) override;
};

// The layer in force. Defaults to a PosixFileIo.
FileIo& fileIo();

// Installs a replacement for the lifetime of the guard (tests only).
class ScopedFileIo {
public:
    explicit ScopedFileIo(FileIo& replacement);
    ~ScopedFileIo();
    ScopedFileIo(const ScopedFileIo&) = delete;
    ScopedFileIo& operator=(const ScopedFileIo&) = delete;

private:
    FileIo* previous_;
};

}  // namespace corvane::engine
