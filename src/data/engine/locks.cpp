/*
 * Turns a table's header and record lengths into the lock ranges that locks.h describes; the
 * layout used with the index open needs neither length.
 */
#include "data/engine/locks.h"

namespace corvane::engine {

ByteRange LockLayout::record(std::uint32_t n) const {
    if (indexOpen_) return {0x7FFFFFFELL - std::int64_t(n), 1};
    // With a header of 520 bytes and records of 100 bytes, record 3 locks byte 0x40000000 + 720.
    return {0x40000000LL + headerLength_ + std::int64_t(n - 1) * recordLength_, 1};
}

ByteRange LockLayout::wholeFile() const {
    if (indexOpen_) return {0x77FFFFFFLL, 0x07FFFFFFLL};
    return {0x40000001LL, 0x3FFFFFFDLL};
}

ByteRange LockLayout::header() const {
    if (indexOpen_) return {0x7FFFFFFELL, 1};
    return {0x40000000LL, 1};
}

}  // namespace corvane::engine
