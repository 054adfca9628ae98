#include "data/engine/memo_file.h"

#include "data/engine/file_io.h"

#include <vector>

namespace corvane::engine {
namespace {

std::uint32_t getBigEndian(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}

void putBigEndian(std::uint8_t* p, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i, v >>= 8) p[i] = std::uint8_t(v);
}

constexpr std::uint32_t kHeaderSize = 512;
constexpr std::uint32_t kTextType = 1;

}  // namespace

bool MemoFile::create(const std::string& path, int& err) {
    const IoResult fd = fileIo().create(path);
    if (!fd.ok()) {
        err = fd.error;
        return false;
    }
    std::vector<std::uint8_t> header(kHeaderSize, 0);
    putBigEndian(header.data(), kHeaderSize / kBlockSize, 4);
    putBigEndian(header.data() + 6, kBlockSize, 2);
    const IoResult written = fileIo().writeAt(int(fd.value), header.data(), header.size(), 0);
    fileIo().close(int(fd.value));
    err = written.error;
    return written.ok();
}

MemoFile::~MemoFile() { close(); }

bool MemoFile::open(const std::string& path, bool readOnly, int& err) {
    close();
    const IoResult fd = fileIo().open(path, readOnly ? OpenMode::ReadOnly : OpenMode::ReadWrite);
    if (!fd.ok()) {
        err = fd.error;
        return false;
    }
    fd_ = int(fd.value);
    std::uint8_t header[8];
    const IoResult r = fileIo().readAt(fd_, header, sizeof header, 0);
    if (!r.ok()) {
        err = r.error;
        close();
        return false;
    }
    blockSize_ = getBigEndian(header + 6, 2);
    if (blockSize_ == 0) blockSize_ = kBlockSize;
    return true;
}

void MemoFile::close() {
    if (fd_ >= 0) fileIo().close(fd_);
    fd_ = -1;
}

std::optional<std::string> MemoFile::read(std::uint32_t block, int& err) {
    std::uint8_t head[8];
    const std::int64_t offset = std::int64_t(block) * blockSize_;
    IoResult r = fileIo().readAt(fd_, head, sizeof head, offset);
    if (!r.ok()) {
        err = r.error;
        return std::nullopt;
    }
    std::string text(getBigEndian(head + 4, 4), '\0');
    r = fileIo().readAt(fd_, text.data(), text.size(), offset + 8);
    if (!r.ok()) {
        err = r.error;
        return std::nullopt;
    }
    return text;
}

std::uint32_t MemoFile::write(const std::string& text, int& err) {
    std::uint8_t header[4];
    IoResult r = fileIo().readAt(fd_, header, sizeof header, 0);
    if (!r.ok()) {
        err = r.error;
        return 0;
    }
    const std::uint32_t block = getBigEndian(header, 4);
    std::vector<std::uint8_t> data(8 + text.size());
    putBigEndian(data.data(), kTextType, 4);
    putBigEndian(data.data() + 4, std::uint32_t(text.size()), 4);
    std::copy(text.begin(), text.end(), data.begin() + 8);
    data.resize((data.size() + blockSize_ - 1) / blockSize_ * blockSize_, 0);
    r = fileIo().writeAt(fd_, data.data(), data.size(), std::int64_t(block) * blockSize_);
    if (!r.ok()) {
        err = r.error;
        return 0;
    }
    putBigEndian(header, block + std::uint32_t(data.size() / blockSize_), 4);
    r = fileIo().writeAt(fd_, header, sizeof header, 0);
    if (!r.ok()) {
        err = r.error;
        return 0;
    }
    return block;
}

}  // namespace corvane::engine
