// The memo side file (.FPT) of a table with memo fields: a 512-byte header
// (next free block and block size, most significant byte first) and blocks
// that each start with the memo's type and length.
//
// Everything read from the file is checked against the file's size before it
// is used, so a damaged file is reported as damaged, never trusted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvane::engine {

enum class MemoStatus { Ok, IoError, Damaged };

struct MemoText {
    MemoStatus status = MemoStatus::Ok;
    int error = 0;  // errno for IoError
    std::string text;
};

struct MemoBlock {
    MemoStatus status = MemoStatus::Ok;
    int error = 0;
    std::uint32_t block = 0;
};

// Where one memo lies in the file: bytes [begin, end).
struct MemoExtent {
    std::int64_t begin = 0;
    std::int64_t end = 0;
};

class MemoFile {
public:
    static constexpr std::uint32_t kBlockSize = 64;

    // Creates an empty memo file; false with errno set on failure.
    static bool create(const std::string& path, int& err);

    MemoFile() = default;
    MemoFile(const MemoFile&) = delete;
    MemoFile& operator=(const MemoFile&) = delete;
    ~MemoFile();

    // `shared`: other stations may write too, so allocation takes the memo
    // lock (see locks.h).
    MemoStatus open(const std::string& path, bool readOnly, bool shared, int& err);
    bool isOpen() const { return fd_ >= 0; }
    void close();
    const std::string& path() const { return path_; }

    MemoText read(std::uint32_t block);
    // Stores the text in new blocks after every block in use; answers the
    // first of them.
    MemoBlock write(const std::string& text);
    // Nullopt when the block does not start a memo that lies wholly inside
    // the file.
    std::optional<MemoExtent> extent(std::uint32_t block);

private:
    std::optional<MemoExtent> extentIn(std::uint32_t block, std::int64_t fileSize, int& err);
    std::uint32_t firstDataBlock() const;

    int fd_ = -1;
    std::string path_;
    bool shared_ = false;
    std::uint32_t blockSize_ = kBlockSize;
};

}  // namespace corvane::engine
