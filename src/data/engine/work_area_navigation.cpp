// Moving through a work area: steps along an order, and the moves the screens make.
#include "data/engine/work_area.h"

#include "data/engine/file_io.h"
#include "data/engine/work_area_internal.h"

#include <algorithm>

namespace corvane::engine {

const WorkArea::Entry& WorkArea::currentEntry() {
    if (order_ != 0 && positioned_ && position_.record == recNo_) return position_;
    recordEntry_.record = recNo_;
    if (order_ == 0)
        recordEntry_.key.clear();
    else
        index_->keyOf(order_, originalBytes(), recordEntry_.key);
    return recordEntry_;
}

bool WorkArea::firstEntry(Entry& out) {
    if (order_ != 0) return currentView().first(out, walk_);
    if (header_.recordCount == 0) return false;
    out.key.clear();
    out.record = 1;
    return true;
}

bool WorkArea::lastEntry(Entry& out) {
    if (order_ != 0) return currentView().last(out, walk_);
    if (header_.recordCount == 0) return false;
    out.key.clear();
    out.record = header_.recordCount;
    return true;
}

bool WorkArea::nextEntry(const Entry& from, Entry& out) {
    if (order_ != 0) return currentView().next(from, out, walk_);
    if (from.record >= header_.recordCount) knownCount();
    if (from.record >= header_.recordCount) return false;
    out.key.clear();
    out.record = from.record + 1;
    return true;
}

bool WorkArea::previousEntry(const Entry& from, Entry& out) {
    if (order_ != 0) return currentView().previous(from, out, walk_);
    if (from.record <= 1) return false;
    out.record = std::min(from.record - 1, header_.recordCount);
    out.key.clear();
    return true;
}

bool WorkArea::seekEntry(std::string_view probe, Entry& out) {
    return currentView().seek(probe, out, walk_);
}

void WorkArea::failMissingRecord() {
    // Records reach the file before their keys reach the index, and before
    // the header counts them. A header counting more than the file holds
    // means the table lost its end; otherwise the index names a record that
    // never was.
    std::uint8_t count[4];
    const bool read = fileIo().readAt(fd_, count, sizeof count, 4).ok();
    const std::uint32_t stored = std::uint32_t(count[0]) | std::uint32_t(count[1]) << 8 |
                                 std::uint32_t(count[2]) << 16 | std::uint32_t(count[3]) << 24;
    const bool tableShort = read && stored > countFromFileSize();
    cdx::failIndex(cdx::IndexFailure::Corruption, tableShort ? path_ : index_->fileName());
}

bool WorkArea::loadEntry(const Entry& entry) {
    if (order_ == 0) return loadRecord(entry.record);
    if (entry.record > header_.recordCount) knownCount();
    if (entry.record < 1 || entry.record > header_.recordCount) failMissingRecord();
    if (!loadRecord(entry.record)) return false;
    // Read under the same shared index lock as the entry: a record that
    // holds another key than its entry is not a write in progress.
    index_->keyOf(order_, originalBytes(), recordEntry_.key);
    if (recordEntry_.key != entry.key)
        cdx::failIndex(cdx::IndexFailure::Corruption, index_->fileName());
    position_ = entry;
    positioned_ = true;
    return true;
}

bool WorkArea::settleForward(bool found) {
    while (found) {
        if (!loadEntry(step_)) return false;
        if (visible()) return true;
        found = nextEntry(step_, step_);
    }
    loadPhantom();
    return false;
}

bool WorkArea::settleBackward(bool found) {
    while (found) {
        if (!loadEntry(step_)) return false;
        if (visible()) return true;
        found = previousEntry(step_, step_);
    }
    loadPhantom();
    return false;
}

template <typename Step>
bool WorkArea::navigate(Step step) {
    const bool done = indexCall([&] {
        std::optional<cdx::IndexReadHold> hold;
        if (order_ != 0) hold.emplace(*index_);
        step();
    });
    if (!done) {
        loadPhantom();
        bof_ = false;
    }
    return done;
}

// -------------------------------------------------------------- navigation

void WorkArea::goTop() {
    writePending();
    knownCount();
    found_ = false;
    bool any = false;
    navigate([&] { any = settleForward(firstEntry(step_)); });
    if (!any) loadPhantom();
    bof_ = eof_ = !any;
}

void WorkArea::goBottom() {
    writePending();
    knownCount();
    found_ = false;
    bool any = false;
    navigate([&] { any = settleBackward(lastEntry(step_)); });
    if (!any) loadPhantom();
    bof_ = eof_ = !any;
}

void WorkArea::goTo(std::uint32_t n) {
    writePending();
    if (n > header_.recordCount) knownCount();
    found_ = false;
    bof_ = false;
    loadRecord(n);
}

void WorkArea::skip(long count) {
    writePending();
    found_ = false;
    if (count == 0) {
        if (!eof_) loadRecord(recNo_, true);
        return;
    }
    const bool wasEof = eof_;
    bof_ = eof_ = false;
    // A pass takes its steps forward from what it read ahead, as far as that
    // goes; whatever is left is taken step by step.
    if (count > 0 && passDepth_ > 0 && order_ != 0 && !wasEof) {
        for (; count > 0; --count) {
            const PassStep step = stepFromPass();
            if (step == PassStep::NotServed) break;
            if (step == PassStep::Failed) {
                loadPhantom();
                return;
            }
        }
        if (count == 0) return;
    }
    navigate([&] {
        if (count > 0) {
            // Stepping on in record order may read the records ahead.
            struct SteppingOn {
                bool& flag;
                ~SteppingOn() { flag = false; }
            } stepping{steppingOn_};
            steppingOn_ = order_ == 0;
            for (long i = 0; i < count && !eof_; ++i) {
                if (wasEof || !settleForward(nextEntry(currentEntry(), step_))) eof_ = true;
            }
            return;
        }
        for (long i = 0; i > count; --i) {
            // From the end of file a step back lands on the last record.
            const bool previous = eof_ || (wasEof && i == 0)
                                      ? lastEntry(step_)
                                      : previousEntry(currentEntry(), step_);
            if (!settleBackward(previous)) {
                // Before the first visible record: stay on it, with bof set.
                const bool any = settleForward(firstEntry(step_));
                bof_ = true;
                eof_ = !any;
                return;
            }
        }
    });
}

bool WorkArea::seek(const Value& value, bool softSeek) {
    writePending();
    found_ = false;
    bof_ = eof_ = false;
    // The count from the file size matters only for the phantom record: a
    // record found is checked against the file as it is loaded.
    if (order_ == 0) {
        raiseError(makeError(36, 1201, "Work area not indexed", path_, OS_NONE, false, true));
        knownCount();
        loadPhantom();
        return false;
    }
    const std::optional<cdx::KeyBytes> probe = index_->searchKey(order_, value);
    if (!probe) {
        raiseError(makeError(EG_DATATYPE, 1020, "Data type error", path_, OS_NONE, false, true,
                             index_->tag(order_).name));
        knownCount();
        loadPhantom();
        return false;
    }
    bool any = false;
    navigate([&] { any = settleForward(seekEntry(*probe, step_)); });
    if (any && cdx::comparePrefix(currentEntry().key, *probe) == 0) {
        found_ = true;
    } else if (!any || !softSeek) {
        knownCount();
        loadPhantom();
    }
    return found_;
}

std::int64_t WorkArea::ordKeyNo() {
    if (order_ == 0) return eof_ ? 0 : recNo_;
    if (eof_) return 0;
    std::int64_t position = 0;
    indexCall([&] { position = currentView().position(currentEntry()); });
    return position;
}

std::int64_t WorkArea::ordKeyCount() {
    if (order_ == 0) return knownCount();
    std::int64_t count = 0;
    indexCall([&] { count = currentView().count(); });
    return count;
}

bool WorkArea::ordKeyGoto(std::int64_t position) {
    writePending();
    found_ = false;
    bof_ = false;
    if (order_ == 0) {
        goTo(std::uint32_t(std::clamp<std::int64_t>(position, 0, 0xFFFFFFFF)));
        return !eof_;
    }
    knownCount();
    bool any = false;
    navigate([&] {
        any = currentView().at(position, step_, walk_) && loadEntry(step_);
    });
    if (!any) loadPhantom();
    return any;
}

}  // namespace corvane::engine
