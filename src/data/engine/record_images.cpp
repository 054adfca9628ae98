/*
 * RecordImages keeps copies of records in one flat buffer, each at its slot index times the record
 * length, and maps record numbers to slots. planRuns groups ascending record numbers into runs so
 * that each run is read with one call.
 */
#include "data/engine/record_images.h"

#include <algorithm>

namespace corvane::engine {

const std::uint8_t* RecordImages::find(std::uint32_t record) const {
    const auto it = slots_.find(record);
    // Each slot occupies length_ bytes, starting at slot index times length_.
    return it == slots_.end() ? nullptr : bytes_.data() + it->second * length_;
}

void RecordImages::keep(std::uint32_t record, const std::uint8_t* bytes) {
    auto it = slots_.find(record);
    if (it == slots_.end()) {
        // Once `most` records are held, a new record is dropped without notice, and find later
        // answers nullptr for it.
        if (slots_.size() >= most_) return;
        // The new slot index is the count before insertion, so slots stay dense from 0. The resize
        // may move the buffer, which is why earlier find() pointers stop being valid.
        it = slots_.emplace(record, slots_.size()).first;
        bytes_.resize(slots_.size() * length_);
    }
    std::copy_n(bytes, length_, bytes_.data() + it->second * length_);
}

void RecordImages::clear() {
    slots_.clear();
    // The room of a page of records is kept for the next batch; that of a
    // pass is given back.
    if (bytes_.capacity() > (std::size_t(1) << 20))
        std::vector<std::uint8_t>().swap(bytes_);
    else
        bytes_.clear();
}

std::vector<RecordRun> planRuns(const std::vector<std::uint32_t>& records,
                                std::size_t recordLength, std::size_t gapBytes,
                                std::size_t runBytes) {
    std::vector<RecordRun> runs;
    // How many whole records fit in the gap: a gap of 4096 bytes with 1000-byte records gives 4.
    const std::uint64_t joinable = gapBytes / std::max<std::size_t>(recordLength, 1);
    const std::uint64_t longest = std::max<std::uint64_t>(runBytes / std::max<std::size_t>(recordLength, 1), 1);
    for (const std::uint32_t record : records) {
        if (!runs.empty()) {
            RecordRun& last = runs.back();
            const std::uint64_t end = std::uint64_t(last.first) + last.count;  // one past
            const std::uint64_t between = record - end;
            // With joinable 4 and a run {10,1}, record 13 has end 11 and between 2, so the run
            // grows to {10,4}. The record >= end test sends a record that is not in ascending
            // order to a run of its own.
            if (record >= end && between <= joinable && record - last.first + 1 <= longest) {
                last.count = record - last.first + 1;
                continue;
            }
        }
        // The first record, and any record that cannot join the last run, starts a new run of one.
        runs.push_back({record, 1});
    }
    return runs;
}

}  // namespace corvane::engine
