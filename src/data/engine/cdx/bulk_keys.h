// The keys of every record for building tags in bulk: evaluated side by side
// in one pass over the records for all the tags being built, then sorted
// into index order without a string per key.
#pragma once

#include "data/engine/cdx/key_expression.h"
#include "data/engine/cdx/page_format.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace corvane::engine::cdx {

// Answers the raw bytes of a table record (1-based number), deletion flag at
// byte 0; the bytes need to stay valid only until the next call.
using RecordReader = std::function<const std::uint8_t*(std::uint32_t record)>;

// The keys of one tag for records 1..n, in index order once sorted.
class KeyColumn {
public:
    KeyColumn(const KeyExpression& expression, std::uint32_t records);

    void add(const std::uint8_t* record);
    // Into index order: key bytes, then record number.
    void sort();
    FlatEntries entries() const;

private:
    const KeyExpression& expression_;
    int keyLength_;
    std::vector<char> keys_;
    std::vector<std::uint32_t> records_;
    KeyBytes scratch_;
};

// The keys of each expression for records 1..count, read once each, in
// index order.
std::vector<KeyColumn> collectKeys(const std::vector<const KeyExpression*>& expressions,
                                   std::uint32_t count, const RecordReader& read);

}  // namespace corvane::engine::cdx
