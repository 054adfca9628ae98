// The compound index file of one table: its tags, their upkeep as records are
// added and changed, ordered navigation, and the lock that other stations
// share.
//
// Locking. Opened shared, every call below takes the index lock for its own
// duration (shared to read, exclusive to change, waiting until granted) and
// drops cached pages when another station changed the file in between.
// Opened exclusive, no lock is ever taken. To make several changes under one
// exclusive lock, so that other stations see them together and the change
// counter goes up once, wrap them in an IndexWriteBatch.
//
// Failures (a lock call that fails, a failed read or write, a damaged page)
// are raised through the engine's error handler; see index_failure.h. A
// change that fails leaves the file as it was before the outermost write
// batch, unless the failure struck while the pages were being written out.
#pragma once

#include "data/engine/cdx/bulk_keys.h"
#include "data/engine/cdx/index_check.h"
#include "data/engine/cdx/key_expression.h"
#include "data/engine/cdx/ordered_view.h"
#include "data/engine/cdx/page_file.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::engine::cdx {

struct TagInfo {
    std::string name;        // upper case
    std::string expression;  // as stored in the tag header
    bool descending = false;
    KeyType keyType = KeyType::Character;
    int keyLength = 0;
};

class TagView;

class CompoundIndex {
public:
    // Where the table's records are read from when a write that another
    // station left half done is finished (see page_file.h): the record's
    // bytes into `out`, false when it cannot be read. Without it such a
    // write is only taken back.
    using RecordSource = std::function<bool(std::uint32_t record, std::vector<std::uint8_t>& out)>;

    // Opens an existing index file. `fields` are the table's fields, used to
    // evaluate the tags' expressions; an expression that does not fit them is
    // refused with std::invalid_argument. A write found half done is
    // finished on opening, with `source` when given.
    static std::unique_ptr<CompoundIndex> open(const std::string& path,
                                               std::vector<FieldDescriptor> fields, bool shared,
                                               bool readOnly, RecordSource source = {});
    // Creates the file (replacing any file of that name) with an empty tag
    // directory; call it only when the file is missing.
    static std::unique_ptr<CompoundIndex> create(const std::string& path,
                                                 std::vector<FieldDescriptor> fields, bool shared);

    const std::string& fileName() const { return file_->fileName(); }

    // Order numbers 1..tagCount() follow creation order. The list is re-read
    // whenever another station changes the file.
    int tagCount() const { return int(tags_.size()); }
    const TagInfo& tag(int order) const;
    int findTag(std::string_view name) const;  // case-insensitive; 0 when absent

    // Adds a tag holding every record 1..recordCount (deleted ones too) and
    // answers its order number. Bad names (1-10 letters, digits or "_",
    // starting with a letter), names in use and unusable expressions are
    // refused with std::invalid_argument.
    int createTag(const std::string& name, const std::string& expression, bool descending,
                  std::uint32_t recordCount, const RecordReader& read);
    // Several tags at once, reading each record once for all of them; the
    // file ends as if they had been created one after the other. Answers
    // the order number of the last. Refuses (as above) before changing
    // anything.
    struct NewTag {
        std::string name;
        std::string expression;
        bool descending = false;
    };
    int createTags(const std::vector<NewTag>& tags, std::uint32_t recordCount,
                   const RecordReader& read);
    // Writes the whole file anew, every tag rebuilt from the records (after a
    // pack). Tags keep their names, expressions, directions and order numbers.
    void rebuild(std::uint32_t recordCount, const RecordReader& read);

    KeyBytes keyOf(int order, const std::uint8_t* record) const;
    void keyOf(int order, const std::uint8_t* record, KeyBytes& out) const;
    // The bytes to seek or scope with; nullopt for a value of the wrong type.
    std::optional<KeyBytes> searchKey(int order, const KeyValue& value) const;

    // Whether any tag's key differs between the two records.
    bool keysDiffer(const std::uint8_t* before, const std::uint8_t* after);
    // Upkeep of every tag for one record: its keys added (those already
    // there stay as they are).
    void addRecord(std::uint32_t record, const std::uint8_t* buffer);
    // Moves the record's key in each tag whose key differs between the two
    // buffers; writes nothing when none does.
    void replaceRecord(std::uint32_t record, const std::uint8_t* before, const std::uint8_t* after);

    void setRecordSource(RecordSource source) { source_ = std::move(source); }
    // Whether a half-done write that moved this record's keys was taken
    // back and finished by this handle since the last time it was asked
    // (its own write that failed half way, mostly): the record's keys are
    // then those of its bytes on file.
    bool finished(std::uint32_t record);
    // Whether changes can be written (the file is open for writing).
    bool writable() const { return writable_; }
    // One pair of one tag; false when the pair was already there / absent.
    // The key must be exactly the tag's key length.
    bool insertKey(int order, const IndexEntry& entry);
    bool removeKey(int order, const IndexEntry& entry);

    // Navigation over one tag within a scope; see ordered_view.h. The order
    // number is checked (std::out_of_range) when the view is used, against
    // the tag list as it is then.
    TagView view(int order, Scope scope = {});
    // The same over a scope that the caller keeps alive as long as the view.
    TagView viewWithin(int order, const Scope& scope);

    // Checks every tag against the records and every tree's pages. Empty when
    // all is well.
    std::vector<IndexProblem> verify(std::uint32_t recordCount, const RecordReader& read);
    // The same against given contents: expected[i] lists the pairs (in any
    // order) of the tag with order number i + 1.
    std::vector<IndexProblem> verify(std::vector<std::vector<IndexEntry>> expected);

    // Keeps the shared lock from one read to the next until the matching
    // releaseReads(), within the bounds of locks.h; pauseReads() gives it up
    // at once (the next read takes it again). See PageFile::holdReads.
    void holdReads() { file_->holdReads(); }
    void releaseReads() noexcept { file_->releaseReads(); }
    void pauseReads() noexcept { file_->pauseReads(); }
    // Goes up whenever a page changes as this handle sees it: what was read
    // along with the index at one value still agrees with it at that value.
    std::uint64_t changes() const { return file_->changes(); }

    // Asks the system to write its buffers of the file to disk (when this
    // handle wrote since it last did), running `meanwhile` alongside; see
    // PageFile::flushToDisk.
    void flushToDisk(const std::function<void()>& meanwhile = {}) { file_->flushToDisk(meanwhile); }

private:
    friend class TagView;
    friend class IndexWriteBatch;
    friend class IndexReadHold;

    struct Tag {
        TagInfo info;
        std::int64_t headerOffset = 0;
        KeyExpression expression;
    };

    CompoundIndex(std::unique_ptr<PageFile> file, std::vector<FieldDescriptor> fields,
                  bool writable);
    void loadTags();
    void redo(const RecordChange& change);
    void syncTags();
    const Tag& tagAt(int order) const;
    TagTree treeOf(const Tag& tag);
    TagTree directory();
    void writeTag(const std::string& name, const std::string& expression, bool descending,
                  const KeyExpression& parsed, const KeyColumn& keys);

    std::unique_ptr<PageFile> file_;
    std::vector<FieldDescriptor> fields_;
    std::size_t recordLength_ = 1;
    bool writable_;
    RecordSource source_;
    std::vector<std::uint32_t> finished_;  // records whose keys a redo set
    std::vector<Tag> tags_;
    std::uint64_t tagsGeneration_ = 0;
};

// Holds the index write lock over several changes; they are written out, and
// the change counter goes up once, at commit(). Not committed when it goes
// out of scope (an exception on the way), its changes are dropped.
class IndexWriteBatch {
public:
    explicit IndexWriteBatch(CompoundIndex& index) : session_(*index.file_) {}
    // `alongside`: see PageFile::commitWrite.
    void commit(const std::function<void()>& alongside = {}) { session_.commit(alongside); }

private:
    WriteSession session_;
};

// Holds the shared index lock over several reads, so that they, and whatever
// the holder reads from the table meanwhile, see one moment of the files.
class IndexReadHold {
public:
    explicit IndexReadHold(CompoundIndex& index) : session_(*index.file_) {}

private:
    ReadSession session_;
};

// Where a walk stands in one tag, kept from one call to the next: the
// cursor of the last step, which holds while the index file is unchanged.
// A step from an entry it no longer holds (the file changed, another
// station wrote, the caller moved elsewhere) looks the entry up afresh.
class TagPosition {
public:
    void forget() { order_ = 0; }

private:
    friend class TagView;
    int order_ = 0;
    std::uint64_t changes_ = 0;
    TreeCursor cursor_;
};

// One tag in its logical order within a scope. Each call takes the shared
// index lock for its own duration (in shared mode).
class TagView {
public:
    std::optional<IndexEntry> first();
    std::optional<IndexEntry> last();
    std::optional<IndexEntry> next(const IndexEntry& from);
    std::optional<IndexEntry> previous(const IndexEntry& from);
    std::optional<IndexEntry> seek(const KeyBytes& probe);
    std::int64_t count();
    std::int64_t position(const IndexEntry& entry);
    std::optional<IndexEntry> at(std::int64_t position);
    bool inScope(const KeyBytes& key) const;

    // The same steps keeping the walk's place in `walk`: false where the
    // above answer nullopt, otherwise the answer in `out` (which may be
    // `from` itself). Steps from the entry the last step answered cost no
    // descent while the file is unchanged.
    bool first(IndexEntry& out, TagPosition& walk);
    bool last(IndexEntry& out, TagPosition& walk);
    bool next(const IndexEntry& from, IndexEntry& out, TagPosition& walk);
    bool previous(const IndexEntry& from, IndexEntry& out, TagPosition& walk);
    bool seek(std::string_view probe, IndexEntry& out, TagPosition& walk);
    bool at(std::int64_t position, IndexEntry& out, TagPosition& walk);

private:
    friend class CompoundIndex;
    TagView(CompoundIndex& index, int order, Scope scope)
        : index_(index), order_(order), ownScope_(std::move(scope)), scope_(nullptr) {}
    TagView(CompoundIndex& index, int order, const Scope* scope)
        : index_(index), order_(order), scope_(scope) {}
    const Scope& scope() const { return scope_ ? *scope_ : ownScope_; }
    template <typename Step>
    auto run(Step step);
    template <typename Step>
    bool walk(IndexEntry& out, TagPosition& walk, Step step);

    CompoundIndex& index_;
    int order_;
    Scope ownScope_;
    const Scope* scope_;  // the caller's, when it lends one
};

}  // namespace corvane::engine::cdx
