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

#include "data/engine/file_io.h"
#include "data/engine/locks.h"
#include "data/engine/memo_file.h"
#include "data/engine/table_header.h"
#include "data/engine/value.h"

#include <cstdint>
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
    bool indexOpen() const { return indexOpen_; }

    // Navigation in natural order.
    void goTop();
    void goBottom();
    void skip(long count = 1);
    void goTo(std::uint32_t recordNumber);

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

    // Adds a blank record, locked, and makes it current.
    bool append(bool unlockAll = true);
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
    bool loadRecord(std::uint32_t recordNumber);
    void loadPhantom();
    bool visible() const;
    // Moves to the first visible record at or after / at or before the one
    // given, or to the phantom record.
    bool seekVisibleForward(std::uint32_t from);
    bool seekVisibleBackward(std::uint32_t from);

    bool writePending();
    bool writeHeader();
    bool mayChange(std::string_view operation);
    const FieldDescriptor* fieldOrRaise(std::string_view name);
    bool raiseIo(int generalCode, int subCode, const char* description, int err,
                 std::string_view operation = {});
    std::optional<std::string> readMemo(const FieldDescriptor& field);

    const EngineSettings& settings_;
    int number_;
    std::string alias_;
    std::string path_;
    int fd_ = -1;
    bool writableFd_ = true;
    bool shared_ = true;
    bool readOnly_ = false;
    bool indexOpen_ = false;
    TableHeader header_;
    // Field positions by upper-case name: screens and reports read fields by
    // name in their innermost loops.
    std::unordered_map<std::string, int> fieldByName_;
    MemoFile memo_;

    std::uint32_t recNo_ = 0;
    std::vector<std::uint8_t> buffer_;
    bool changed_ = false;
    bool headerDirty_ = false;
    bool eof_ = true;
    bool bof_ = true;
    bool found_ = false;

    std::vector<std::uint32_t> locks_;
    bool fileLock_ = false;
};

// Creates the table file (and its memo file when it has memo fields); raises
// the create error and answers false when it cannot.
bool createTable(const std::string& fileName, std::vector<FieldSpec> fields);

}  // namespace corvane::engine
