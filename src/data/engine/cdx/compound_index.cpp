/*
 * Maintains a compound index file: a directory tree of tag names, each pointing at a tag header
 * and that tag's key tree, all held in one PageFile. open and create build a CompoundIndex and
 * load its tag list. Each operation on the file runs in a ReadSession or WriteSession and calls
 * syncTags, which reloads the tags when the file's generation has moved. createTags and rebuild
 * evaluate keys in one record pass and write each tree in bulk; addRecord and replaceRecord record
 * the change before editing trees, and redo reapplies such a change. TagView runs each step of
 * navigation in its own read session.
 */
#include "data/engine/cdx/compound_index.h"

#include "data/engine/cdx/index_failure.h"
#include "data/engine/ascii_case.h"
#include "data/engine/file_io.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <stdexcept>

namespace corvane::engine::cdx {
namespace {

// The directory's root leaf sits just after the directory header at offset 0.
constexpr std::int64_t kDirectoryRoot = kHeaderSize;

// Example: "CLI_NOME" passes, while "1ABC", "A-B" and names longer than kTagNameLength are
// rejected.
bool validTagName(std::string_view name) {
    if (name.empty() || name.size() > std::size_t(kTagNameLength)) return false;
    if (!std::isalpha(static_cast<unsigned char>(name.front()))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// The encoded header spans two pages, written at offset and at offset + kPageSize.
void putHeader(PageFile& file, std::int64_t offset, const IndexHeader& header, bool isDirectory) {
    std::uint8_t bytes[kHeaderSize];
    encodeHeader(header, isDirectory, bytes);
    Page page;
    std::copy(bytes, bytes + kPageSize, page.begin());
    file.put(offset, page);
    std::copy(bytes + kPageSize, bytes + kHeaderSize, page.begin());
    file.put(offset + kPageSize, page);
}

IndexHeader readHeader(PageFile& file, std::int64_t offset) {
    std::uint8_t bytes[kHeaderSize];
    const Page first = file.page(offset);
    const Page second = file.page(offset + kPageSize);
    std::copy(first.begin(), first.end(), bytes);
    std::copy(second.begin(), second.end(), bytes + kPageSize);
    return decodeHeader(bytes);
}

// The directory header at 0 and its empty root leaf right after it.
void writeEmptyDirectory(PageFile& file) {
    // Three pages: two for the directory header and one for its root leaf.
    file.allocate(3);
    putHeader(file, 0, directoryHeader(kDirectoryRoot), true);
    LeafNode root;
    root.attributes = kRootBit | kLeafBit;
    Page page;
    encodeLeaf(root, kTagNameLength, padByte(KeyType::Character), page);
    file.put(kDirectoryRoot, page);
}

// What verification expects of each tag, from one pass over the records.
std::vector<std::vector<IndexEntry>> expectedKeys(const std::vector<const KeyExpression*>& expressions,
                                                  std::uint32_t recordCount,
                                                  const RecordReader& read) {
    std::vector<std::vector<IndexEntry>> expected(expressions.size());
    // Each list has one entry per record, so reserving recordCount avoids growth.
    for (auto& entries : expected) entries.reserve(recordCount);
    for (std::uint32_t record = 1; record <= recordCount; ++record) {
        const std::uint8_t* bytes = read(record);
        for (std::size_t i = 0; i < expressions.size(); ++i)
            expected[i].push_back({expressions[i]->evaluate(bytes), record});
    }
    // Sorted into index order, so they can be compared with a walk of each tree.
    for (auto& entries : expected) std::sort(entries.begin(), entries.end());
    return expected;
}

// Read-write even for a reader that changes nothing, where the file allows:
// any station may have to finish a write another one left half done.
int openFile(const std::string& path, bool create, bool readOnly, bool& writable) {
    for (;;) {
        IoResult result = create ? fileIo().create(path) : fileIo().open(path, OpenMode::ReadWrite);
        writable = result.ok();
        // A reader refused write access, or on a read-only file system, falls back to opening
        // read-only; writable stays false then.
        if (!result.ok() && readOnly && (result.error == EACCES || result.error == EROFS))
            result = fileIo().open(path, OpenMode::ReadOnly);
        if (result.ok()) return int(result.value);
        const IndexFailure failure = create ? IndexFailure::Create : IndexFailure::Open;
        // The loop retries while raiseIndexError answers true; otherwise it throws IndexAbandoned.
        if (!raiseIndexError(failure, path, result.error))
            throw IndexAbandoned(makeIndexError(failure, path, result.error));
    }
}

}  // namespace

CompoundIndex::CompoundIndex(std::unique_ptr<PageFile> file, std::vector<FieldDescriptor> fields,
                             bool writable)
    : file_(std::move(file)), fields_(std::move(fields)), writable_(writable) {
    // recordLength_ is the end of the furthest field, the least a record image must hold to be
    // evaluated; redo ignores shorter images.
    for (const FieldDescriptor& field : fields_)
        recordLength_ = std::max(recordLength_, std::size_t(field.offset + field.length));
    // Each change the page file asks to redo goes to redo, which rebuilds that record's keys.
    file_->setRedo([this](const RecordChange& change) { redo(change); });
}

std::unique_ptr<CompoundIndex> CompoundIndex::open(const std::string& path,
                                                   std::vector<FieldDescriptor> fields,
                                                   bool shared, bool readOnly,
                                                   RecordSource source) {
    bool writable = false;
    const int fd = openFile(path, false, readOnly, writable);
    std::unique_ptr<CompoundIndex> index(new CompoundIndex(
        std::make_unique<PageFile>(fd, path, shared, writable), std::move(fields), writable));
    index->source_ = std::move(source);
    // The tags are loaded inside a read session so the pages read belong together.
    ReadSession session(*index->file_);
    index->loadTags();
    return index;
}

std::unique_ptr<CompoundIndex> CompoundIndex::create(const std::string& path,
                                                     std::vector<FieldDescriptor> fields,
                                                     bool shared) {
    bool writable = false;
    const int fd = openFile(path, true, false, writable);
    // A record of a write to an index file of that name before is no
    // record of this one.
    fileIo().remove(intentPath(path));
    std::unique_ptr<CompoundIndex> index(new CompoundIndex(
        std::make_unique<PageFile>(fd, path, shared, true), std::move(fields), true));
    WriteSession session(*index->file_);
    // The directory is committed only after loadTags has read it back without failing.
    writeEmptyDirectory(*index->file_);
    index->loadTags();
    session.commit();
    return index;
}

void CompoundIndex::loadTags() {
    // A file shorter than the header plus the root page cannot hold a directory and is reported as
    // corrupt.
    if (file_->length() < kDirectoryRoot + kPageSize)
        failIndex(IndexFailure::Corruption, fileName());
    const IndexHeader header = readHeader(*file_, 0);
    if (header.keyLength != kTagNameLength) failIndex(IndexFailure::Corruption, fileName());

    std::vector<Tag> tags;
    TagTree names = directory();
    for (TreeCursor at = names.begin(); !at.atEnd(); names.advance(at)) {
        std::string name = at.entry().key;
        while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
        const std::int64_t offset = at.entry().record;
        const IndexHeader tagHeader = readHeader(*file_, offset);
        KeyExpression expression = KeyExpression::parse(tagHeader.expression, fields_);
        // The key length computed from the expression and the table's fields must equal the stored
        // one; a mismatch is reported as corruption.
        if (expression.keyLength() != tagHeader.keyLength)
            failIndex(IndexFailure::Corruption, fileName());
        TagInfo info{name, tagHeader.expression, tagHeader.descending, expression.type(),
                     expression.keyLength()};
        tags.push_back({std::move(info), offset, std::move(expression)});
    }
    // Tags are appended to the file as they are created, so header offsets
    // give the creation order.
    std::sort(tags.begin(), tags.end(),
              [](const Tag& a, const Tag& b) { return a.headerOffset < b.headerOffset; });
    tags_ = std::move(tags);
    // syncTags compares against this generation, so tags are reloaded only after the file has
    // changed.
    tagsGeneration_ = file_->generation();
}

void CompoundIndex::syncTags() {
    if (tagsGeneration_ != file_->generation()) loadTags();
}

const CompoundIndex::Tag& CompoundIndex::tagAt(int order) const {
    // Orders run from 1 to tagCount; findTag's 0 stands for no tag.
    if (order < 1 || order > tagCount()) throw std::out_of_range("no index order " + std::to_string(order));
    return tags_[std::size_t(order - 1)];
}

const TagInfo& CompoundIndex::tag(int order) const { return tagAt(order).info; }

int CompoundIndex::findTag(std::string_view name) const {
    // createTags stores names in upper case, so the lookup upper-cases the name too.
    const std::string wanted = toUpperAscii(name);
    for (std::size_t i = 0; i < tags_.size(); ++i)
        if (tags_[i].info.name == wanted) return int(i) + 1;
    return 0;
}

TagTree CompoundIndex::treeOf(const Tag& tag) {
    return TagTree(*file_, tag.headerOffset, tag.info.keyLength, padByte(tag.info.keyType));
}

TagTree CompoundIndex::directory() {
    return TagTree(*file_, 0, kTagNameLength, padByte(KeyType::Character));
}

void CompoundIndex::writeTag(const std::string& name, const std::string& expression,
                             bool descending, const KeyExpression& parsed, const KeyColumn& keys) {
    // Two new pages hold the tag header; the directory entry's record number holds that header's
    // offset.
    const std::int64_t headerOffset = file_->allocate(2);
    IndexHeader header;
    header.root = TagTree::build(*file_, padByte(parsed.type()), keys.entries());
    header.keyLength = parsed.keyLength();
    header.descending = descending;
    header.expression = expression;
    putHeader(*file_, headerOffset, header, false);
    directory().insert({encodeCharacter(name, kTagNameLength), std::uint32_t(headerOffset)});
}

int CompoundIndex::createTag(const std::string& name, const std::string& expression,
                             bool descending, std::uint32_t recordCount, const RecordReader& read) {
    return createTags({{name, expression, descending}}, recordCount, read);
}

int CompoundIndex::createTags(const std::vector<NewTag>& tags, std::uint32_t recordCount,
                              const RecordReader& read) {
    std::vector<KeyExpression> parsed;
    std::vector<std::string> names;
    for (const NewTag& tag : tags) {
        // Every name and expression is checked before anything is written: given {"nome", "NOME"},
        // the second is rejected as given twice.
        names.push_back(toUpperAscii(tag.name));
        if (!validTagName(names.back())) throw std::invalid_argument("bad tag name '" + tag.name + "'");
        if (std::count(names.begin(), names.end(), names.back()) > 1)
            throw std::invalid_argument("tag " + names.back() + " given twice");
        parsed.push_back(KeyExpression::parse(tag.expression, fields_));
    }
    {
        // Clashes with existing tags are caught before the record pass, so a rejected request
        // costs no reading.
        ReadSession session(*file_);
        syncTags();
        for (const std::string& name : names)
            if (findTag(name)) throw std::invalid_argument("tag " + name + " already exists");
    }
    std::vector<const KeyExpression*> expressions;
    for (const KeyExpression& expression : parsed) expressions.push_back(&expression);
    const std::vector<KeyColumn> keys = collectKeys(expressions, recordCount, read);

    // One write session per tag, as separate creations would have it: other
    // stations see each tag appear with its own change of the counter.
    for (std::size_t i = 0; i < tags.size(); ++i) {
        WriteSession session(*file_);
        syncTags();
        // Checked again in each write session, because the file may have gained the tag since the
        // first check.
        if (findTag(names[i])) throw std::invalid_argument("tag " + names[i] + " already exists");
        writeTag(names[i], tags[i].expression, tags[i].descending, parsed[i], keys[i]);
        loadTags();
        session.commit();
    }
    // Answers the order of the last tag created, or 0 when none was asked for.
    return tags.empty() ? 0 : findTag(names.back());
}

void CompoundIndex::rebuild(std::uint32_t recordCount, const RecordReader& read) {
    WriteSession session(*file_);
    syncTags();
    std::vector<const KeyExpression*> expressions;
    for (const Tag& tag : tags_) expressions.push_back(&tag.expression);
    // Keys come from the loaded expressions before the file is emptied, and the tags are rewritten
    // in their present order with their names, expressions and direction.
    const std::vector<KeyColumn> keys = collectKeys(expressions, recordCount, read);
    file_->discardContents();
    writeEmptyDirectory(*file_);
    for (std::size_t i = 0; i < tags_.size(); ++i)
        writeTag(tags_[i].info.name, tags_[i].info.expression, tags_[i].info.descending,
                 tags_[i].expression, keys[i]);
    loadTags();
    session.commit();
}

KeyBytes CompoundIndex::keyOf(int order, const std::uint8_t* record) const {
    return tagAt(order).expression.evaluate(record);
}

void CompoundIndex::keyOf(int order, const std::uint8_t* record, KeyBytes& out) const {
    tagAt(order).expression.evaluate(record, out);
}

std::optional<KeyBytes> CompoundIndex::searchKey(int order, const KeyValue& value) const {
    return tagAt(order).expression.searchKey(value);
}

bool CompoundIndex::keysDiffer(const std::uint8_t* before, const std::uint8_t* after) {
    ReadSession session(*file_);
    syncTags();
    return std::any_of(tags_.begin(), tags_.end(), [&](const Tag& tag) {
        // True when any tag's key differs between the two images.
        return tag.expression.evaluate(before) != tag.expression.evaluate(after);
    });
}

void CompoundIndex::addRecord(std::uint32_t record, const std::uint8_t* buffer) {
    WriteSession session(*file_);
    syncTags();
    // Recorded before the trees change, marked as having no old keys, so a redo only inserts.
    file_->setChange({record, false, {}});
    for (const Tag& tag : tags_) treeOf(tag).insert({tag.expression.evaluate(buffer), record});
    session.commit();
}

void CompoundIndex::replaceRecord(std::uint32_t record, const std::uint8_t* before,
                                  const std::uint8_t* after) {
    WriteSession session(*file_);
    syncTags();
    // The before image, up to recordLength_, lets a redo remove the record's old keys.
    file_->setChange({record, true, std::vector<std::uint8_t>(before, before + recordLength_)});
    for (const Tag& tag : tags_) {
        KeyBytes oldKey = tag.expression.evaluate(before);
        KeyBytes newKey = tag.expression.evaluate(after);
        // A tag whose key did not change is left untouched.
        if (oldKey == newKey) continue;
        TagTree tree = treeOf(tag);
        tree.remove({std::move(oldKey), record});
        tree.insert({std::move(newKey), record});
    }
    session.commit();
}

// Reports once per record whether redo completed it, forgetting the record as it answers.
bool CompoundIndex::finished(std::uint32_t record) {
    const auto it = std::find(finished_.begin(), finished_.end(), record);
    if (it == finished_.end()) return false;
    finished_.erase(it);
    return true;
}

void CompoundIndex::redo(const RecordChange& change) {
    std::vector<std::uint8_t> now;
    // A redo is silently skipped when there is no source, the source fails, or the record image is
    // too short.
    if (!source_ || !source_(change.record, now) || now.size() < recordLength_) return;
    syncTags();
    // Only the last few are ever asked about.
    if (finished_.size() >= 64) finished_.erase(finished_.begin());
    finished_.push_back(change.record);
    // Old keys are removed only when the change carries a full before image; otherwise the new key
    // is just inserted.
    const bool before = change.indexed && change.before.size() >= recordLength_;
    for (const Tag& tag : tags_) {
        KeyBytes key = tag.expression.evaluate(now.data());
        TagTree tree = treeOf(tag);
        if (before) {
            KeyBytes old = tag.expression.evaluate(change.before.data());
            if (old == key) continue;
            tree.remove({std::move(old), change.record});
        }
        tree.insert({std::move(key), change.record});
    }
}

bool CompoundIndex::insertKey(int order, const IndexEntry& entry) {
    WriteSession session(*file_);
    syncTags();
    const Tag& tag = tagAt(order);
    // A key of the wrong length would break the tree's fixed-length entries, so it is refused.
    if (int(entry.key.size()) != tag.info.keyLength)
        throw std::invalid_argument("key length does not match tag " + tag.info.name);
    const bool inserted = treeOf(tag).insert(entry);
    session.commit();
    return inserted;
}

bool CompoundIndex::removeKey(int order, const IndexEntry& entry) {
    WriteSession session(*file_);
    syncTags();
    const bool removed = treeOf(tagAt(order)).remove(entry);
    session.commit();
    return removed;
}

TagView CompoundIndex::view(int order, Scope scope) {
    return TagView(*this, order, std::move(scope));
}

TagView CompoundIndex::viewWithin(int order, const Scope& scope) {
    return TagView(*this, order, &scope);
}

std::vector<IndexProblem> CompoundIndex::verify(std::uint32_t recordCount,
                                                const RecordReader& read) {
    {
        // The tags are synced in a short session so the record pass below runs outside any
        // session; the second verify opens its own.
        ReadSession session(*file_);
        syncTags();
    }
    std::vector<const KeyExpression*> expressions;
    for (const Tag& tag : tags_) expressions.push_back(&tag.expression);
    return verify(expectedKeys(expressions, recordCount, read));
}

std::vector<IndexProblem> CompoundIndex::verify(std::vector<std::vector<IndexEntry>> expected) {
    ReadSession session(*file_);
    syncTags();
    std::vector<IndexProblem> problems;
    // A length that is not a whole number of pages is reported along with any tree problems.
    if (file_->length() % kPageSize != 0)
        problems.push_back({IndexProblem::Kind::FileLength, "", -1, 0});

    std::vector<IndexEntry> names;
    // The directory must hold each tag's padded name with its header offset, in sorted order.
    for (const Tag& tag : tags_)
        names.push_back({encodeCharacter(tag.info.name, kTagNameLength),
                         std::uint32_t(tag.headerOffset)});
    std::sort(names.begin(), names.end());
    checkTree(*file_, "", readHeader(*file_, 0).root, kTagNameLength,
              padByte(KeyType::Character), names, problems);

    // Tags with no expected list are checked against an empty one.
    expected.resize(tags_.size());
    for (std::size_t i = 0; i < tags_.size(); ++i) {
        const Tag& tag = tags_[i];
        std::sort(expected[i].begin(), expected[i].end());
        checkTree(*file_, tag.info.name, readHeader(*file_, tag.headerOffset).root,
                  tag.info.keyLength, padByte(tag.info.keyType), expected[i], problems);
    }
    return problems;
}

// --- TagView --------------------------------------------------------------

template <typename Step>
auto TagView::run(Step step) {
    // Each call syncs the tags inside its own read session, so a view always works from the
    // current tag list.
    ReadSession session(*index_.file_);
    index_.syncTags();
    const CompoundIndex::Tag& tag = index_.tagAt(order_);
    TagTree tree = index_.treeOf(tag);
    OrderedView view(tree, tag.info.descending, scope());
    return step(view);
}

template <typename Step>
bool TagView::walk(IndexEntry& out, TagPosition& walk, Step step) {
    return run([&](OrderedView& view) {
        const std::uint64_t changes = index_.file_->changes();
        // A saved cursor is reused only when it was left on this order and the file's change count
        // has not moved since; otherwise the step starts fresh.
        const bool held = walk.order_ == order_ && walk.changes_ == changes;
        // Cleared before the step, so a failed step leaves the position unusable.
        walk.order_ = 0;
        if (!step(view, held, walk.cursor_)) return false;
        walk.cursor_.copyTo(out);
        walk.order_ = order_;
        walk.changes_ = changes;
        return true;
    });
}

std::optional<IndexEntry> TagView::first() {
    return run([](OrderedView& v) { return v.first(); });
}
std::optional<IndexEntry> TagView::last() {
    return run([](OrderedView& v) { return v.last(); });
}
std::optional<IndexEntry> TagView::next(const IndexEntry& from) {
    return run([&](OrderedView& v) { return v.next(from); });
}
std::optional<IndexEntry> TagView::previous(const IndexEntry& from) {
    return run([&](OrderedView& v) { return v.previous(from); });
}
std::optional<IndexEntry> TagView::seek(const KeyBytes& probe) {
    return run([&](OrderedView& v) { return v.seek(probe); });
}
std::int64_t TagView::count() {
    return run([](OrderedView& v) { return v.count(); });
}
std::int64_t TagView::position(const IndexEntry& entry) {
    return run([&](OrderedView& v) { return v.position(entry); });
}
std::optional<IndexEntry> TagView::at(std::int64_t position) {
    return run([&](OrderedView& v) { return v.at(position); });
}
bool TagView::inScope(const KeyBytes& key) const {
    // Scope checks follow the tag's direction, so a descending tag compares its bounds reversed.
    return keyInScope(key, scope(), index_.tag(order_).descending);
}

bool TagView::first(IndexEntry& out, TagPosition& position) {
    return walk(out, position, [](OrderedView& v, bool, TreeCursor& c) { return v.first(c); });
}
bool TagView::last(IndexEntry& out, TagPosition& position) {
    return walk(out, position, [](OrderedView& v, bool, TreeCursor& c) { return v.last(c); });
}
bool TagView::next(const IndexEntry& from, IndexEntry& out, TagPosition& position) {
    return walk(out, position,
                [&](OrderedView& v, bool held, TreeCursor& c) { return v.next(from, held, c); });
}
bool TagView::previous(const IndexEntry& from, IndexEntry& out, TagPosition& position) {
    return walk(out, position, [&](OrderedView& v, bool held, TreeCursor& c) {
        return v.previous(from, held, c);
    });
}
bool TagView::seek(std::string_view probe, IndexEntry& out, TagPosition& position) {
    return walk(out, position,
                [&](OrderedView& v, bool, TreeCursor& c) { return v.seek(probe, c); });
}
bool TagView::at(std::int64_t number, IndexEntry& out, TagPosition& position) {
    return walk(out, position,
                [&](OrderedView& v, bool, TreeCursor& c) { return v.at(number, c); });
}

}  // namespace corvane::engine::cdx
