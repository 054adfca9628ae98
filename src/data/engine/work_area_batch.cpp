// Batches of reads and forward passes of a work area (see ReadBatch and
// ReadPass in work_area.h, and the hazards in locks.h).
#include "data/engine/work_area.h"

#include "data/engine/cdx/index_failure.h"
#include "data/engine/file_io.h"

#include <algorithm>
#include <cstring>

namespace corvane::engine {
namespace {

// The records a pass reads ahead at most, in bytes: what a few hundred
// reads of a network share bring in. A pass over a larger table reads it
// in several runs.
constexpr std::size_t kPassBytes = std::size_t(16) << 20;
// Records closer than this in the file are read with one call, the bytes
// between them read along: on a network share that costs less than a round
// trip more.
constexpr std::size_t kJoinGapBytes = std::size_t(32) << 10;
// The most one call reads.
constexpr std::size_t kRunBytes = std::size_t(1) << 20;

}  // namespace

void WorkArea::beginBatch() {
    if (batchDepth_++ == 0 && index_) {
        index_->holdReads();
        batchChanges_ = index_->changes();
    }
}

void WorkArea::endBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    batchRecords_.clear();
    if (index_) index_->releaseReads();
}

void WorkArea::beginPass() { ++passDepth_; }

void WorkArea::endPass() {
    if (passDepth_ == 0 || --passDepth_ > 0) return;
    pass_ = Pass{};
    aheadCount_ = 0;
}

void WorkArea::pauseHold() {
    if (index_) index_->pauseReads();
}

void WorkArea::dropHeldRecords() {
    aheadCount_ = 0;
    batchRecords_.clear();
    pass_.entries.clear();
    pass_.next = 0;
    pass_.records.clear();
}

const std::uint8_t* WorkArea::batchRecord(std::uint32_t n) {
    if (batchDepth_ == 0 || batchRecords_.empty()) return nullptr;
    // A key changed by another station may have moved the record: what was
    // read before no longer goes with the entries read now.
    if (index_ && index_->changes() != batchChanges_) {
        batchRecords_.clear();
        batchChanges_ = index_->changes();
        return nullptr;
    }
    return batchRecords_.find(n);
}

bool WorkArea::readRecords(const std::vector<std::uint32_t>& sorted, RecordImages& into) {
    const std::size_t length = header_.recordLength;
    std::vector<std::uint8_t> run;
    for (const RecordRun& r : planRuns(sorted, length, kJoinGapBytes, kRunBytes)) {
        run.resize(std::size_t(r.count) * length);
        if (!fileIo().readAt(fd_, run.data(), run.size(), recordOffset(r.first)).ok()) return false;
        for (auto it = std::lower_bound(sorted.begin(), sorted.end(), r.first);
             it != sorted.end() && *it < r.first + r.count; ++it)
            into.keep(*it, run.data() + std::size_t(*it - r.first) * length);
    }
    return true;
}

bool WorkArea::fillPass(Entry from, bool& failed) {
    dropHeldRecords();
    const std::size_t most =
        std::clamp<std::size_t>(kPassBytes / header_.recordLength, 64, 65536);
    // The entries under the hold of a batch: the lock is taken once for
    // many of them.
    // Up to twice as many entries are looked at as a run takes: when the
    // order ends within them, the rest is shared out evenly between the last
    // two runs, so that neither is a thin one whose records lie far apart.
    bool collected = true;
    bool more = false;
    try {
        const ReadBatch batch(this);
        Entry at = from;
        while (!(more = pass_.entries.size() == 2 * most) && currentView().next(at, at, walk_))
            pass_.entries.push_back(at);
    } catch (const cdx::IndexAbandoned&) {
        collected = false;  // the handler has seen the error already
    }
    if (pass_.entries.size() > most)
        pass_.entries.resize(more ? most : (pass_.entries.size() + 1) / 2);
    // The records are read without the lock: nobody waits on this station
    // while many of them come in.
    pauseHold();
    if (!collected) {
        failed = true;
        return false;
    }
    if (pass_.entries.empty()) return false;
    std::vector<std::uint32_t> records;
    records.reserve(pass_.entries.size());
    for (const Entry& entry : pass_.entries) records.push_back(entry.record);
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    // Records appended since the count was last taken; ones beyond the file
    // are left to the step outside the pass, which tells what is wrong.
    if (records.back() > header_.recordCount) knownCount();
    records.erase(std::upper_bound(records.begin(), records.end(), header_.recordCount),
                  records.end());
    pass_.records = RecordImages(header_.recordLength, records.size());
    if (!readRecords(records, pass_.records)) {
        dropHeldRecords();
        return false;
    }
    pass_.after = std::move(from);
    return true;
}

WorkArea::PassStep WorkArea::stepFromPass() {
    for (;;) {
        if (pass_.next >= pass_.entries.size() || !(currentEntry() == pass_.after)) {
            bool failed = false;
            if (!fillPass(currentEntry(), failed))
                return failed ? PassStep::Failed : PassStep::NotServed;
        }
        while (pass_.next < pass_.entries.size()) {
            const Entry& entry = pass_.entries[pass_.next];
            const std::uint8_t* bytes = pass_.records.find(entry.record);
            if (bytes) index_->keyOf(order_, bytes, pass_.key);
            // Read without the lock, a record may be in the middle of a
            // change of its keys: the step is taken again under the lock.
            if (!bytes || pass_.key != entry.key) {
                dropHeldRecords();
                return PassStep::NotServed;
            }
            std::memcpy(buffer_.data(), bytes, buffer_.size());
            recNo_ = entry.record;
            loaded();
            eof_ = false;
            position_ = entry;
            positioned_ = true;
            pass_.after = entry;
            ++pass_.next;
            if (visible()) return PassStep::Served;
        }
    }
}

}  // namespace corvane::engine
