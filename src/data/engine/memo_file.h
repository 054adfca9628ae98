// The memo side file (.fpt) of a table with memo fields: a 512-byte header
// (next free block and block size, most significant byte first) and blocks
// that each start with the memo's type and length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvane::engine {

class MemoFile {
public:
    static constexpr std::uint32_t kBlockSize = 64;

    // Creates an empty memo file; false with errno set on failure.
    static bool create(const std::string& path, int& err);

    MemoFile() = default;
    MemoFile(const MemoFile&) = delete;
    MemoFile& operator=(const MemoFile&) = delete;
    ~MemoFile();

    bool open(const std::string& path, bool readOnly, int& err);
    bool isOpen() const { return fd_ >= 0; }
    void close();

    // The text stored at this block; nullopt when it cannot be read.
    std::optional<std::string> read(std::uint32_t block, int& err);
    // Stores the text in new blocks at the end of the file; 0 on failure.
    std::uint32_t write(const std::string& text, int& err);

private:
    int fd_ = -1;
    std::uint32_t blockSize_ = kBlockSize;
};

}  // namespace corvane::engine
