/*
 * Gathers every record's keys for each tag being built in a single pass and sorts them for
 * building trees in bulk. collectKeys makes one KeyColumn per expression, feeds each record's
 * bytes to every column, then sorts each column. A KeyColumn stores fixed-length keys back to back
 * in one char buffer, with a parallel array of record numbers, and entries hands both arrays to
 * the tree builder. Each column keeps a reference to its expression, which must outlive it.
 */
#include "data/engine/cdx/bulk_keys.h"

#include <algorithm>
#include <cstring>

namespace corvane::engine::cdx {
namespace {

// The first bytes of a key as a number that orders like them, so that most
// comparisons of the sort look at no key at all.
std::uint64_t leadingBytes(const char* key, int keyLength) {
    // Packs up to eight bytes big-endian, with zeros past keyLength: the key "AB" of length 2
    // gives 0x4142 followed by six zero bytes, so the numbers compare as memcmp compares those
    // bytes.
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = value << 8 | (i < keyLength ? std::uint8_t(key[i]) : 0);
    return value;
}

}  // namespace

KeyColumn::KeyColumn(const KeyExpression& expression, std::uint32_t records)
    : expression_(expression), keyLength_(expression.keyLength()) {
    keys_.reserve(std::size_t(records) * std::size_t(keyLength_));
    records_.reserve(records);
}

void KeyColumn::add(const std::uint8_t* record) {
    expression_.evaluate(record, scratch_);
    // Each key is padded with blanks or cut to keyLength, so key i always starts at byte i *
    // keyLength.
    scratch_.resize(std::size_t(keyLength_), ' ');
    keys_.insert(keys_.end(), scratch_.begin(), scratch_.end());
    // Record numbers count the calls, so add must be called for records 1..n in order, as
    // collectKeys does.
    records_.push_back(std::uint32_t(records_.size()) + 1);
}

void KeyColumn::sort() {
    const std::size_t length = std::size_t(keyLength_);
    struct Item {
        std::uint64_t leading;
        std::uint32_t at;  // position in the unsorted columns
    };
    std::vector<Item> items(records_.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = {leadingBytes(keys_.data() + i * length, keyLength_), std::uint32_t(i)};
    const char* keys = keys_.data();
    // The bytes past the first eight are compared only when the leading numbers tie; keys of eight
    // bytes or fewer never reach memcmp.
    const std::size_t rest = length > 8 ? length - 8 : 0;
    // Records were added in ascending order, so their positions order equal
    // keys as the index does.
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        if (a.leading != b.leading) return a.leading < b.leading;
        if (rest) {
            const int c = std::memcmp(keys + std::size_t(a.at) * length + 8,
                                      keys + std::size_t(b.at) * length + 8, rest);
            if (c != 0) return c < 0;
        }
        return a.at < b.at;
    });
    // The items give a permutation, and the keys and record numbers are copied through it into new
    // buffers.
    std::vector<char> sortedKeys(keys_.size());
    std::vector<std::uint32_t> sortedRecords(records_.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::memcpy(sortedKeys.data() + i * length, keys + std::size_t(items[i].at) * length, length);
        sortedRecords[i] = records_[items[i].at];
    }
    keys_ = std::move(sortedKeys);
    records_ = std::move(sortedRecords);
}

FlatEntries KeyColumn::entries() const {
    return {keys_.data(), records_.data(), records_.size(), keyLength_};
}

std::vector<KeyColumn> collectKeys(const std::vector<const KeyExpression*>& expressions,
                                   std::uint32_t count, const RecordReader& read) {
    std::vector<KeyColumn> columns;
    columns.reserve(expressions.size());
    for (const KeyExpression* expression : expressions) columns.emplace_back(*expression, count);
    for (std::uint32_t record = 1; record <= count; ++record) {
        const std::uint8_t* bytes = read(record);
        for (KeyColumn& column : columns) column.add(bytes);
    }
    // Sorting waits until every record has been read, so the record pass reads each record only
    // once for all columns.
    for (KeyColumn& column : columns) column.sort();
    return columns;
}

}  // namespace corvane::engine::cdx
