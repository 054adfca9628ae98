// A work area: one open table with its record pointer, record buffer and
// locks.
//
// The record buffer holds the current record. A field write changes only the
// buffer; the record goes back to the file (with its index keys) when the
// area moves, commits, unlocks, appends or closes. In a shared table a change
// needs the record's lock (or the file lock), and the record count is always
// taken from the file size, never trusted from the header, because other
// stations append.
#pragma once

#include "data/engine/cdx/compound_index.h"
#include "data/engine/field_lookup.h"
#include "data/engine/file_io.h"
#include "data/engine/locks.h"
#include "data/engine/memo_file.h"
#include "data/engine/record_images.h"
#include "data/engine/table_header.h"
#include "data/engine/value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvane::engine {

struct EngineSettings {
    // Deleted records are invisible to navigation and seeks.
    bool deletedHidden = false;
};

struct OpenOptions {
    std::string alias;  // default: the file's base name in upper case
    bool shared = true;
    bool readOnly = false;
    // For repairs only, with an exclusive open: a file shorter than its
    // header says is opened with the records it holds (and its header set
    // right at close) instead of being refused as damaged; and the index
    // file may be left closed, for a repair that builds it anew.
    bool acceptShortFile = false;
    bool withoutIndex = false;
};

// One memo field whose pointer is wrong: outside the memo file, not the
// start of a memo, or into a memo another record uses.
struct MemoProblem {
    enum class Kind { Outside, Shared, Overlapping };
    Kind kind;
    std::uint32_t record;
    std::string field;
    std::uint32_t otherRecord = 0;  // for Shared and Overlapping
};

class WorkArea {
public:
    // Opens the table; raises the open or corruption error and answers
    // nullptr when it cannot.
    static std::unique_ptr<WorkArea> open(const std::string& fileName, const OpenOptions& options,
                                          const EngineSettings& settings, int number);
    ~WorkArea();
    WorkArea(const WorkArea&) = delete;
    WorkArea& operator=(const WorkArea&) = delete;

    int number() const { return number_; }
    const std::string& alias() const { return alias_; }
    const std::string& path() const { return path_; }
    bool shared() const { return shared_; }
    bool readOnly() const { return readOnly_; }
    const TableHeader& header() const { return header_; }
    const std::vector<FieldDescriptor>& fields() const { return header_.fields; }
    bool indexOpen() const { return index_ != nullptr; }
    cdx::CompoundIndex* index() { return index_.get(); }

    // Navigation in the controlling order (natural order when it is 0),
    // over visible records: deleted ones are skipped when the rule is on,
    // and keys outside the controlling tag's scope are never reached.
    void goTop();
    void goBottom();
    void skip(long count = 1);
    // Stands on that record, visible or not (the phantom record when out of
    // range).
    void goTo(std::uint32_t recordNumber);
    // Positions on the first visible record whose key begins with the value;
    // see the seek rules of the order. Answers found().
    bool seek(const Value& value, bool softSeek = false);

    // Orders: the tags of the index file, numbered from 1 in creation order.
    int orderCount() const;
    const cdx::TagInfo* orderInfo(int order) const;  // nullptr when out of range
    int orderByName(std::string_view tagName) const;  // 0 when absent
    int indexOrd() const { return order_; }
    // Sets the controlling order (0: natural); does not move. False for a
    // number that names no tag.
    bool setOrder(int order);
    // Adds a tag over every record (deleted ones included) to the table's
    // index file, creating the file when missing; the tag becomes the
    // controlling order.
    bool ordCreate(const std::string& tagName, const std::string& expression,
                   bool descending = false);
    // Several tags at once, reading each record once for all of them; the
    // index file ends as if they had been created one by one, and the last
    // becomes the controlling order.
    using NewTag = cdx::CompoundIndex::NewTag;
    bool ordCreate(const std::vector<NewTag>& tags);
    // Sets (or clears, with nullopt) the top (0) or bottom (1) scope of the
    // controlling tag. Scopes belong to their tag and outlive order changes.
    bool ordScope(int which, const std::optional<Value>& value);
    // Key position and count within the controlling tag's scope, deleted
    // records counted; the record number and count in natural order.
    std::int64_t ordKeyNo();
    std::int64_t ordKeyCount();
    bool ordKeyGoto(std::int64_t position);
    // Checks every tag of the index file against the records and its pages;
    // empty when all is well (and when the table has no index file).
    std::vector<cdx::IndexProblem> verifyIndex();
    // Checks every record's memo pointers; empty when all is well.
    std::vector<MemoProblem> verifyMemos();
    // Rebuilds every tag from its stored expression over all records (deleted
    // ones included), as a fresh build would; needs the table exclusively.
    bool reindex();

    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool found() const { return found_; }
    std::uint32_t recNo() const { return recNo_; }
    std::uint32_t recCount();
    bool deleted() const { return buffer_[0] == '*'; }

    // Field access by name, without regard to letter case. An unknown name
    // raises "Variable does not exist" and reads as an empty text.
    Value get(std::string_view field);
    // False (after raising the error) when the value was not stored.
    bool put(std::string_view field, const Value& value);

    // The field's bytes as stored in the current record (memo fields: the
    // block number); empty for an unknown name, after raising the error.
    std::string stored(std::string_view field);

    // Character fields as Unicode (UTF-8), converted from and to the table's
    // Windows-1252 bytes. Reading drops trailing blanks; characters outside
    // the code page are stored as "?".
    std::string text(std::string_view field);
    bool putText(std::string_view field, std::string_view utf8);
    double number(std::string_view field);
    Date date(std::string_view field);
    bool logical(std::string_view field);

    // Adds a blank record, locked, and makes it current. Until the record is
    // first written, the file holds it marked deleted, so a station killed in
    // between leaves a record every reader skips, never a blank one.
    bool append(bool unlockAll = true);
    // Drops the changes of the current record not yet written. A record this
    // area appended and never wrote is taken back: cut off the file when it
    // is still the last one, otherwise left deleted.
    void discardChanges();
    // Locks the current record, releasing this area's other record locks;
    // never waits and never raises.
    bool rlock();
    bool flock();
    // Writes the pending record and releases every lock of the area.
    void unlock();
    bool commit();
    bool deleteRecord();
    bool pack();
    // Writes what is pending, rewrites the header when needed and releases
    // the file. The area is unusable afterwards.
    bool close();

    const std::vector<std::uint32_t>& lockedRecords() const { return locks_; }
    bool fileLocked() const { return fileLock_; }

    // Reads grouped as one batch, and forward passes reading ahead; they
    // nest. Use them through ReadBatch and ReadPass below.
    void beginBatch();
    void endBatch();
    void beginPass();
    void endPass();

private:
    WorkArea(const EngineSettings& settings, int number);

    LockLayout layout() const;
    bool lockRange(const ByteRange& range, LockWait wait);
    void unlockRange(const ByteRange& range);
    void releaseRecordLocks();
    bool holdsRecordLock(std::uint32_t recordNumber) const;

    std::uint32_t countFromFileSize();
    std::uint32_t knownCount();
    std::int64_t recordOffset(std::uint32_t recordNumber) const;
    // `fresh`: from the file even where the batch holds the record.
    bool loadRecord(std::uint32_t recordNumber, bool fresh = false);
    // Records read a block at a time while stepping on in record order,
    // where that cannot show stale records.
    bool readAheadSafe() const;
    bool loadAhead(std::uint32_t recordNumber);
    void loadPhantom();
    bool visible() const;
    // One place in the controlling order: its key (empty in natural order)
    // and record. The steps below put their answer in `out` (which may be
    // `from` itself) and answer false when there is none.
    using Entry = cdx::IndexEntry;
    bool firstEntry(Entry& out);
    bool lastEntry(Entry& out);
    bool nextEntry(const Entry& from, Entry& out);
    bool previousEntry(const Entry& from, Entry& out);
    bool seekEntry(std::string_view probe, Entry& out);
    const Entry& currentEntry();
    cdx::TagView currentView();
    // Loads the record of step_ (when `found`), or walks on from it over
    // invisible ones; the phantom record when none is left. An entry whose
    // record is missing or holds another key raises the corruption error and
    // abandons the walk.
    bool settleForward(bool found);
    bool settleBackward(bool found);
    bool loadEntry(const Entry& entry);
    // One step forward taken from what the pass read ahead, collecting and
    // reading the next run when the last is used up.
    enum class PassStep { Served, NotServed, Failed };
    PassStep stepFromPass();
    // The entries that follow `from` and their records; false when none
    // could be had that way (the step is then taken as outside a pass).
    bool fillPass(Entry from, bool& failed);
    bool readRecords(const std::vector<std::uint32_t>& sorted, RecordImages& into);
    // The batch's copy of the record, if it holds one still in agreement
    // with the index.
    const std::uint8_t* batchRecord(std::uint32_t recordNumber);
    // Records held for reading ahead are dropped when this area writes the
    // table; the index lock kept for a batch is given up before it writes
    // or waits for another lock.
    void dropHeldRecords();
    void pauseHold();
    [[noreturn]] void failMissingRecord();
    // Runs a navigation step under the shared index lock (when ordered);
    // false when it was abandoned, after the error went to the handler.
    template <typename Step>
    bool navigate(Step step);
    // Runs an index operation; false (after the error went to the handler)
    // when the index gave up on it.
    template <typename Operation>
    bool indexCall(Operation operation);
    bool openIndex();
    // How the index reads records, to finish writes other stations left
    // half done.
    cdx::CompoundIndex::RecordSource recordSource();
    // Records appended by a station that died before their first write are
    // in no tag: the last ones are looked for at each opening (within
    // kAppendTailBytes; see locks.h) and their blank keys added, as they are
    // for any such record rlock() is granted.
    void healAbandonedAppends();
    // After the index took this record's write back and finished it, the
    // pending record goes on from what the file holds.
    void catchUpWithFinishedWrite();
    cdx::RecordReader recordReader();

    bool writePending();
    bool writeMemos();
    bool writeRecordBytes(const std::vector<std::uint8_t>& bytes);
    // Every write to the table file goes here, so that closing knows whether
    // there is anything to force to disk.
    IoResult writeTable(const void* bytes, std::size_t count, std::int64_t offset);
    // Forces what this area wrote to the table and its index file to disk;
    // a failed flush of the table raises the write error when asked to.
    bool flushFiles(bool reportTable);
    void withdrawAppended();
    // Puts the end-of-file byte after the last record and cuts the file
    // there, unless it already ends so (exclusive opens only).
    bool endFile();
    // Today's date and the known count into the file's first 32 bytes.
    IoResult writeFixedHeader();
    // The same under the header lock, with the count taken from the file.
    bool writeHeader();
    bool mayChange(std::string_view operation);
    // Whole-file rewrites (pack, reindex) need the table exclusively and
    // writable; raises otherwise. Writes what is pending first.
    bool rewritable();
    const FieldDescriptor* fieldOrRaise(std::string_view name);
    bool raiseIo(int generalCode, int subCode, const char* description, int err,
                 std::string_view operation = {});
    std::optional<std::string> readMemo(const FieldDescriptor& field);
    bool raiseMemo(MemoStatus status, int err, int generalCode);

    const EngineSettings& settings_;
    int number_;
    std::string alias_;
    std::string path_;
    int fd_ = -1;
    bool writableFd_ = true;
    bool shared_ = true;
    bool readOnly_ = false;
    std::unique_ptr<cdx::CompoundIndex> index_;
    int order_ = 0;
    std::vector<cdx::Scope> scopes_;  // per tag, by order number - 1
    TableHeader header_;
    FieldLookup fieldByName_;
    MemoFile memo_;
    MemoStatus memoOpen_ = MemoStatus::Ok;
    int memoOpenError_ = 0;
    // Memo texts assigned but not yet written, by field position: they go to
    // the memo file with the record, so a memo that cannot be written keeps
    // the whole record from being written.
    std::map<int, std::string> pendingMemos_;

    std::uint32_t recNo_ = 0;
    std::vector<std::uint8_t> buffer_;
    // The record as the file and the index hold it: keys are moved from
    // these bytes to the buffer's when the record is written. Taken from the
    // buffer only when it first changes; until then the buffer is the
    // record as on file.
    std::vector<std::uint8_t> original_;
    void beginChange() {
        if (!changed_) original_ = buffer_;
    }
    const std::uint8_t* originalBytes() const {
        return changed_ ? original_.data() : buffer_.data();
    }
    // After the buffer was filled from the file (or blanked): that is the
    // record's file image now, even with a change still pending.
    void loaded() {
        if (changed_) original_ = buffer_;
        positioned_ = false;
    }
    // Where the controlling order stands, as the index holds it: walks go on
    // from here, never from a key recomputed from the record.
    Entry position_;
    bool positioned_ = false;
    // The tree cursor on the last entry a step answered: the next step from
    // there costs no descent while the index file is unchanged.
    cdx::TagPosition walk_;
    // Where a step lands, and the current record's entry when no step put
    // the area there; their buffers are reused from one step to the next.
    Entry step_;
    Entry recordEntry_;
    std::vector<std::uint8_t> ahead_;
    std::uint32_t aheadBase_ = 0;   // the record at the start of ahead_
    std::uint32_t aheadFirst_ = 0;  // the first one not yet served
    std::uint32_t aheadCount_ = 0;
    std::int64_t aheadRead_ = 0;  // when ahead_ was read, in milliseconds
    bool steppingOn_ = false;
    int batchDepth_ = 0;
    RecordImages batchRecords_;
    std::uint64_t batchChanges_ = 0;  // the index as the batch's records agree with it
    int passDepth_ = 0;
    struct Pass {
        std::vector<Entry> entries;  // those after `after`, in the order
        std::size_t next = 0;
        Entry after;
        RecordImages records;
        cdx::KeyBytes key;  // scratch
    } pass_;
    bool changed_ = false;
    bool newRecord_ = false;  // appended and not yet written (nor in the index)
    bool endByteOverwritten_ = false;  // the new record took the end-of-file byte's place
    bool headerDirty_ = false;
    bool unflushed_ = false;  // written since the last flush
    bool eof_ = true;
    bool bof_ = true;
    bool found_ = false;

    std::vector<std::uint32_t> locks_;
    bool fileLock_ = false;
};

// The reads of one piece of work on an area that belong together (a grid
// filling or moving its page, a search) as one batch: the shared index lock
// is taken, and the change stamp read, once for the batch (given up and
// taken again within the bounds written down in locks.h), and each record
// is read once for it. A batch never spans a wait for the user, nor a write
// through another area of the same table. Without an area it does nothing.
class ReadBatch {
public:
    explicit ReadBatch(WorkArea* area) : area_(area) {
        if (area_) area_->beginBatch();
    }
    ~ReadBatch() {
        if (area_) area_->endBatch();
    }
    ReadBatch(const ReadBatch&) = delete;
    ReadBatch& operator=(const ReadBatch&) = delete;

private:
    WorkArea* area_;
};

// A pass forward through the area's order (a report, a listing): steps
// forward take their records from runs of entries collected ahead, each run
// under one hold of the index lock, and records read many at a time without
// the lock; between steps nothing is held. What the pass shows is as it was
// when its run was read, so a pass never spans a wait for the user either.
class ReadPass {
public:
    explicit ReadPass(WorkArea* area) : area_(area) {
        if (area_) area_->beginPass();
    }
    ~ReadPass() {
        if (area_) area_->endPass();
    }
    ReadPass(const ReadPass&) = delete;
    ReadPass& operator=(const ReadPass&) = delete;

private:
    WorkArea* area_;
};

// Creates the table file (and its memo file when it has memo fields); raises
// the create error and answers false when it cannot. A name without extension
// gets ".DBF"; the memo file is the same name with ".FPT".
bool createTable(const std::string& fileName, std::vector<FieldSpec> fields);

// The record count a table's header gives and the whole records its file
// holds; nullopt when the file or its header cannot be read.
struct StoredCount {
    std::uint32_t header = 0;
    std::uint32_t file = 0;
};
std::optional<StoredCount> storedCount(const std::string& fileName);

// Repairs a table in place, opening it exclusively: every tag of its index
// file rebuilt from its stored expression, and a table that lost its end
// (a file shorter than its header says) cut to the whole records it still
// holds. False after the error went to the handler.
bool reindexTable(const std::string& fileName);

}  // namespace corvane::engine
