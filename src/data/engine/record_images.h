// Records held in memory for a while by a work area: the ones a batch of
// reads has read (so that it reads each only once) and the ones a forward
// pass has read ahead; and the plan by which a set of records is read in as
// few reads as their places in the file allow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace corvane::engine {

// Copies of records by record number, up to a number of them.
class RecordImages {
public:
    RecordImages() = default;
    RecordImages(std::size_t recordLength, std::size_t most)
        : length_(recordLength), most_(most) {}

    // nullptr when the record is not held. Valid until the next keep() or
    // clear().
    const std::uint8_t* find(std::uint32_t record) const;
    // Holds a copy (replacing an earlier one); nothing once `most` are held.
    void keep(std::uint32_t record, const std::uint8_t* bytes);
    // Forgets every record.
    void clear();
    bool empty() const { return slots_.empty(); }

private:
    std::size_t length_ = 0;
    std::size_t most_ = 0;
    std::unordered_map<std::uint32_t, std::size_t> slots_;
    std::vector<std::uint8_t> bytes_;
};

// A stretch of consecutive records read with one call.
struct RecordRun {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// Runs covering the records asked for (in ascending order, no repeats):
// two records go into one run when fewer than `gapBytes` lie between them,
// as long as the run stays within `runBytes` (a record longer than that is
// a run of its own).
std::vector<RecordRun> planRuns(const std::vector<std::uint32_t>& records,
                                std::size_t recordLength, std::size_t gapBytes,
                                std::size_t runBytes);

}  // namespace corvane::engine
