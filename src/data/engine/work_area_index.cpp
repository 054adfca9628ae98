// The work area and its index file: opening it, orders, scopes, checks and rebuilds.
#include "data/engine/work_area.h"

#include "data/engine/file_io.h"
#include "data/engine/file_names.h"
#include "data/engine/work_area_internal.h"

#include <algorithm>
#include <cmath>

namespace corvane::engine {

// The index file is the table's path with a .cdx extension, matched case-insensitively; having
// none is no error and leaves index_ as it was. An abandoned open returns false at once, since its
// handler has already seen the error. A tag that does not fit the fields is retried as long as the
// handler answers Retry.
bool WorkArea::openIndex() {
    const std::string path = resolveCaseInsensitive(replaceExtension(path_, ".cdx"));
    if (!fileExists(path)) return true;
    for (;;) {
        try {
            index_ = cdx::CompoundIndex::open(path, header_.fields, shared_, readOnly_,
                                              recordSource());
            // One empty scope per tag; ordScope and currentView find it at order_ - 1.
            scopes_.assign(std::size_t(index_->tagCount()), {});
            return true;
        } catch (const cdx::IndexAbandoned&) {
            return false;
        } catch (const std::invalid_argument&) {
            // A tag whose expression does not fit this table's fields.
            if (raiseError(makeError(EG_CORRUPTION, 1012, "Corruption detected", path, OS_NONE,
                                     true, true)) != ErrorAction::Retry)
                return false;
        }
    }
}

cdx::CompoundIndex::RecordSource WorkArea::recordSource() {
    // Finishing another station's write reads its record as the file holds
    // it, whatever this area holds.
    return [this](std::uint32_t n, std::vector<std::uint8_t>& out) {
        // Record numbers outside 1 to the count derived from the file size give false instead of a
        // read.
        if (n < 1 || n > countFromFileSize()) return false;
        out.resize(header_.recordLength);
        return fileIo().readAt(fd_, out.data(), out.size(), recordOffset(n)).ok();
    };
}

void WorkArea::healAbandonedAppends() {
    // Only a shared table with a writable descriptor and a writable index is checked, and only its
    // last span records. For example, 500 records and a span of 40 give records 461 to 500. A
    // record still equal to append's placeholder whose lock is granted at once gets the
    // placeholder's keys.
    if (!shared_ || !index_ || !writableFd_ || !index_->writable()) return;
    const std::uint32_t count = countFromFileSize();
    if (count == 0) return;
    // Takes at least one record even when a record is longer than kAppendTailBytes, and never more
    // records than the file holds.
    const std::uint32_t span = std::min<std::uint32_t>(
        count, std::max<std::uint32_t>(1, std::uint32_t(kAppendTailBytes / header_.recordLength)));
    const std::uint32_t first = count - span + 1;
    std::vector<std::uint8_t> tail(std::size_t(span) * header_.recordLength);
    if (!fileIo().readAt(fd_, tail.data(), tail.size(), recordOffset(first)).ok()) return;
    std::vector<std::uint8_t> placeholder(header_.recordLength, ' ');
    placeholder[0] = '*';
    for (std::uint32_t i = 0; i < span; ++i) {
        const std::uint8_t* record = tail.data() + std::size_t(i) * header_.recordLength;
        if (!std::equal(placeholder.begin(), placeholder.end(), record)) continue;
        // Its appender still holds the lock while it lives; one granted to
        // us names an append whose station died before its first write.
        const ByteRange lock = layout().record(first + i);
        // A lock refused now means its appender is alive, so the record is left to it.
        if (!fileIo().lock(fd_, lock.offset, lock.length, LockKind::Exclusive, LockWait::Once).ok())
            continue;
        // Read again under the lock: its station may have written it and
        // let it go since the tail was read, and then its keys are in place.
        std::vector<std::uint8_t> now(header_.recordLength);
        if (fileIo().readAt(fd_, now.data(), now.size(), recordOffset(first + i)).ok() &&
            now == placeholder)
            indexCall([&] { index_->addRecord(first + i, placeholder.data()); });
        // The lock is released whether or not the keys were added.
        fileIo().unlock(fd_, lock.offset, lock.length);
    }
}

// The pointer returned stays valid only until a call for a record outside the block held. With a
// record length of 200, a block holds 5242 records, so a call for record 9000 of 10000 reads
// records 9000 to 10000 in one read. A record beyond recordCount is read alone, and a failed read
// empties the block and reports an index read failure.
cdx::RecordReader WorkArea::recordReader() {
    // Records are asked for in order, all of them: read a block of them at a
    // time, never beyond the count the caller was given.
    constexpr std::size_t kBlockBytes = std::size_t(1) << 20;
    const std::uint32_t perBlock =
        std::max<std::uint32_t>(1, std::uint32_t(kBlockBytes / header_.recordLength));
    return [this, perBlock, first = std::uint32_t(0), held = std::uint32_t(0),
            block = std::vector<std::uint8_t>()](std::uint32_t n) mutable -> const std::uint8_t* {
        const std::size_t length = header_.recordLength;
        if (n < first || n >= first + held) {
            held = n <= header_.recordCount ? std::min(perBlock, header_.recordCount - n + 1) : 1;
            first = n;
            block.resize(std::size_t(held) * length);
            const IoResult r = fileIo().readAt(fd_, block.data(), block.size(), recordOffset(n));
            if (!r.ok()) {
                held = 0;
                cdx::failIndex(cdx::IndexFailure::Read, path_, r.error);
            }
        }
        return block.data() + std::size_t(n - first) * length;
    };
}

int WorkArea::orderCount() const { return index_ ? index_->tagCount() : 0; }

// Orders are numbered from 1; 0, or a number past the tag count, gives null.
const cdx::TagInfo* WorkArea::orderInfo(int order) const {
    if (order < 1 || order > orderCount()) return nullptr;
    return &index_->tag(order);
}

int WorkArea::orderByName(std::string_view tagName) const {
    return index_ ? index_->findTag(tagName) : 0;
}

// Order 0 is record order. scopes_ grows when tags were added after it was sized, so each order
// keeps its own bounds.
bool WorkArea::setOrder(int order) {
    if (order < 0 || order > orderCount()) return false;
    order_ = order;
    if (scopes_.size() < std::size_t(orderCount())) scopes_.resize(std::size_t(orderCount()));
    pass_.entries.clear();  // read ahead in another order
    return true;
}

bool WorkArea::ordCreate(const std::string& tagName, const std::string& expression,
                         bool descending) {
    return ordCreate(std::vector<NewTag>{{tagName, expression, descending}});
}

// Pending changes are written first, so the tags are built from records as the file holds them, up
// to knownCount. Without an index, a new file is created and given the record source. The order
// that createTags returns becomes current, and the table header gets its has-index flag once.
bool WorkArea::ordCreate(const std::vector<NewTag>& tags) {
    if (tags.empty()) return true;
    if (readOnly_) {
        raiseError(
            makeError(EG_READONLY, 1025, "Write not allowed", path_, OS_NONE, false, false));
        return false;
    }
    if (!writePending()) return false;
    const std::uint32_t count = knownCount();
    int order = 0;
    const bool ok = indexCall([&] {
        if (!index_) {
            // Files the program makes have upper-case extensions, as the
            // data folders of other stations hold them.
            const std::string path = replaceExtension(path_, ".CDX");
            index_ = cdx::CompoundIndex::create(path, header_.fields, shared_);
            index_->setRecordSource(recordSource());
        }
        order = index_->createTags(tags, count, recordReader());
    });
    if (!ok) return false;
    setOrder(order);
    if (!(header_.flags & TableHeader::kHasIndexFlag)) {
        header_.flags |= TableHeader::kHasIndexFlag;
        headerDirty_ = true;
        writeHeader();
    }
    return true;
}

// A which of 0 sets the top bound and 1 sets the bottom, while no value clears the bound. A
// current order is needed, and a value that yields no search key for its tag raises a data type
// error and leaves the scope as it was.
bool WorkArea::ordScope(int which, const std::optional<Value>& value) {
    if (order_ == 0 || (which != 0 && which != 1)) return false;
    std::optional<cdx::KeyBytes> key;
    if (value) {
        key = index_->searchKey(order_, *value);
        if (!key) {
            raiseError(makeError(EG_DATATYPE, 1020, "Data type error", path_, OS_NONE, false,
                                 true, index_->tag(order_).name));
            return false;
        }
    }
    cdx::Scope& scope = scopes_[std::size_t(order_ - 1)];
    (which == 0 ? scope.top : scope.bottom) = std::move(key);
    pass_.entries.clear();  // read ahead within other bounds
    return true;
}

std::vector<cdx::IndexProblem> WorkArea::verifyIndex() {
    std::vector<cdx::IndexProblem> problems;
    // Under one shared index lock, records and keys are those of one moment
    // even while other stations write.
    if (index_ && writePending())
        indexCall([&] {
            const cdx::IndexReadHold hold(*index_);
            problems = index_->verify(knownCount(), recordReader());
        });
    return problems;
}

// Reads each record from the file, not from buffer_, after writing pending changes. A non-blank
// memo pointer that is no valid block, or whose extent the memo file does not give, is reported as
// Outside. The rest are sorted by start and swept once.
std::vector<MemoProblem> WorkArea::verifyMemos() {
    struct Use {
        MemoExtent extent;
        std::uint32_t record;
        std::string field;
    };
    std::vector<MemoProblem> problems;
    std::vector<const FieldDescriptor*> memoFields;
    for (const FieldDescriptor& f : header_.fields)
        if (f.type == 'M') memoFields.push_back(&f);
    if (memoFields.empty() || !writePending()) return problems;
    std::vector<Use> uses;
    std::vector<std::uint8_t> record(header_.recordLength);
    const std::uint32_t count = knownCount();
    for (std::uint32_t n = 1; n <= count; ++n) {
        const IoResult r = fileIo().readAt(fd_, record.data(), record.size(), recordOffset(n));
        if (!r.ok()) {
            raiseIo(EG_READ, 1010, "Read error", r.error);
            return problems;
        }
        for (const FieldDescriptor* f : memoFields) {
            const std::string_view stored(reinterpret_cast<const char*>(record.data() + f->offset),
                                          std::size_t(f->length));
            if (stored.find_first_not_of(' ') == std::string_view::npos) continue;
            const double block = parseNumber(stored);
            std::optional<MemoExtent> extent;
            if (memo_.isOpen() && block >= 1 && block <= 0xFFFFFFFF && block == std::floor(block))
                extent = memo_.extent(std::uint32_t(block));
            if (extent)
                uses.push_back({*extent, n, f->name});
            else
                problems.push_back({MemoProblem::Kind::Outside, n, f->name});
        }
    }
    std::sort(uses.begin(), uses.end(),
              [](const Use& a, const Use& b) { return a.extent.begin < b.extent.begin; });
    const Use* furthest = nullptr;  // of the memos before, the one that ends last
    // For example, take extents beginning and ending at 1-5, 3-7 and 8-9. The second begins before
    // 5, so it overlaps the first, and it then becomes furthest. The third begins at 7 or later
    // and passes. An equal start is reported as Shared instead.
    for (const Use& use : uses) {
        if (furthest && use.extent.begin == furthest->extent.begin)
            problems.push_back({MemoProblem::Kind::Shared, use.record, use.field, furthest->record});
        else if (furthest && use.extent.begin < furthest->extent.end)
            problems.push_back(
                {MemoProblem::Kind::Overlapping, use.record, use.field, furthest->record});
        if (!furthest || use.extent.end > furthest->extent.end) furthest = &use;
    }
    return problems;
}

// Requires exclusive use, then write access, checked in that order, and then a successful pending
// write.
bool WorkArea::rewritable() {
    if (shared_) {
        raiseError(
            makeError(EG_SHARED, 1023, "Exclusive required", path_, OS_NONE, false, false));
        return false;
    }
    if (readOnly_) {
        raiseError(
            makeError(EG_READONLY, 1025, "Write not allowed", path_, OS_NONE, false, false));
        return false;
    }
    return writePending();
}

bool WorkArea::reindex() {
    if (!rewritable()) return false;
    // Every tag is rebuilt from the first knownCount records; without an index, only the move to
    // the top remains.
    if (index_ && !indexCall([&] { index_->rebuild(knownCount(), recordReader()); }))
        return false;
    goTop();
    return true;
}

cdx::TagView WorkArea::currentView() {
    // Requires order_ of at least 1, since its scope is found at order_ - 1; the view is that tag
    // bounded by its scope.
    return index_->viewWithin(order_, scopes_[std::size_t(order_ - 1)]);
}

}  // namespace corvane::engine
