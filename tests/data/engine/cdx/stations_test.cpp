// Two handles on one file in one process behave like two stations: their
// locks conflict, and each keeps its own page cache.
#include "cdx_test_support.h"

#include "data/engine/file_io.h"

#include <gtest/gtest.h>

namespace corvane::engine::cdx {
namespace {

// One byte at this offset of the file serves as the index lock; the tests take it through a fresh
// descriptor.
constexpr std::int64_t kIndexLock = 0x7FFFFFFE;

class StationsTest : public ::testing::Test {
protected:
    // a creates the shared file and its CODE tag over codes 1000 to 1299, and b then opens the
    // same path as a second station.
    void SetUp() override {
        for (int i = 0; i < 300; ++i) table.append({std::to_string(1000 + i)});
        a = CompoundIndex::create(path, table.fields(), true);
        a->createTag("CODE", "CODE", false, table.count(), table.reader());
        b = CompoundIndex::open(path, table.fields(), true, false);
    }
    // Reads the counter from bytes 8 to 11 of the file on disk, most significant byte first.
    std::uint32_t counter() {
        const std::string bytes = test::readFile(path);
        std::uint32_t value = 0;
        for (int i = 8; i < 12; ++i) value = value << 8 | std::uint8_t(bytes[std::size_t(i)]);
        return value;
    }
    std::uint32_t add(const std::string& code) {
        const std::uint32_t record = table.append({code});
        a->addRecord(record, table.record(record));
        return record;
    }
    // Whether a third station could take the index lock right now.
    bool lockFree(LockKind kind) {
        // A fresh descriptor acts as a third holder, so it meets the locks of both a and b; it
        // tries once and then closes.
        const IoResult fd = fileIo().open(path, OpenMode::ReadWrite);
        const bool granted = fileIo().lock(int(fd.value), kIndexLock, 1, kind, LockWait::Once).ok();
        fileIo().close(int(fd.value));
        return granted;
    }

    test::TempDir dir;
    std::string path = dir.file("CODE.CDX");
    test::TestTable table{{{"CODE", 'C', 4, 0}}};
    std::unique_ptr<CompoundIndex> a, b;
};

// Odd while a write is under way, even once it is done: two steps a write.
TEST_F(StationsTest, EachWriteMovesTheCounterOnToTheNextEvenValueAndTheOtherStationSeesIt) {
    EXPECT_EQ(test::walk(b->view(1)).size(), 300u);
    // One add outside a batch is one write and moves the counter by 2. Five adds inside a batch
    // write nothing until commit, and then move it by 2 in all.
    const std::uint32_t before = counter();
    EXPECT_EQ(before % 2, 0u);
    const std::uint32_t record = add("0500");
    EXPECT_EQ(counter(), before + 2);
    EXPECT_EQ(b->view(1).seek("0500")->record, record);
    EXPECT_EQ(b->view(1).count(), 301);

    {
        IndexWriteBatch batch(*a);
        for (int i = 0; i < 5; ++i) add("05" + std::to_string(10 + i));
        EXPECT_EQ(counter(), before + 2);  // nothing written yet
        batch.commit();
    }
    EXPECT_EQ(counter(), before + 4);
    EXPECT_EQ(b->view(1).count(), 306);
    // b must find the tree that a built consistent.
    const auto problems = b->verify(table.count(), table.reader());
    EXPECT_TRUE(problems.empty()) << test::describe(problems);
}

TEST_F(StationsTest, AStaleCacheIsDroppedBecauseTheCounterChanged) {
    EXPECT_EQ(b->view(1).count(), 300);  // B now holds the pages in its cache
    // Bytes 4 to 11 take in the counter; they are saved before and after one add so that either
    // copy can be put back.
    const std::string untouched = test::readFile(path).substr(4, 8);
    add("0001");
    const std::string changed = test::readFile(path).substr(4, 8);

    // The same pages written without a new counter: B keeps serving its cache.
    std::string bytes = test::readFile(path);
    // With the old counter over the new pages, b keeps its cache and still counts 300.
    bytes.replace(4, 8, untouched);
    test::writeFile(path, bytes);
    EXPECT_EQ(b->view(1).count(), 300);
    EXPECT_NE(b->view(1).first()->key, "0001");

    // Restoring the new counter makes b drop its cache and read 301 entries, with 0001 first.
    bytes.replace(4, 8, changed);
    test::writeFile(path, bytes);
    EXPECT_EQ(b->view(1).count(), 301);
    EXPECT_EQ(b->view(1).first()->key, "0001");
}

TEST_F(StationsTest, ATagCreatedElsewhereAppearsAtTheNextOperation) {
    EXPECT_EQ(b->tagCount(), 1);
    a->createTag("DOWN", "CODE", true, table.count(), table.reader());
    // The descending tag starts at the highest code, 1299, which is record 300; b sees the new tag
    // without reopening the file.
    EXPECT_EQ(b->view(2).first()->record, 300u);
    EXPECT_EQ(b->tagCount(), 2);
    EXPECT_TRUE(b->tag(2).descending);
}

TEST_F(StationsTest, AWriteBatchHoldsTheLockExclusivelyUntilCommitted) {
    EXPECT_TRUE(lockFree(LockKind::Exclusive));
    {
        IndexWriteBatch batch(*a);
        add("0002");
        // While a's batch holds a pending write, even a shared lock is refused.
        EXPECT_FALSE(lockFree(LockKind::Shared));
        batch.commit();
    }
    EXPECT_TRUE(lockFree(LockKind::Exclusive));
}

TEST_F(StationsTest, AnAbandonedBatchWritesNothingAndReleasesTheLock) {
    const std::string before = test::readFile(path);
    try {
        IndexWriteBatch batch(*a);
        add("0003");
        // Thrown before commit: the file must stay unchanged and the lock free, and a's own view
        // must be back at 300 entries.
        throw std::runtime_error("the record write failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(test::readFile(path), before);
    EXPECT_TRUE(lockFree(LockKind::Exclusive));
    EXPECT_EQ(a->view(1).count(), 300);
}

TEST(ExclusiveIndex, TakesNoLocksAndLeavesTheCounterAlone) {
    test::TempDir dir;
    const std::string path = dir.file("X.CDX");
    test::TestTable table({{"CODE", 'C', 4, 0}});
    auto index = CompoundIndex::create(path, table.fields(), false);
    index->createTag("CODE", "CODE", false, 0, table.reader());
    IndexWriteBatch batch(*index);
    index->insertKey(1, {"AAAA", 1});
    const IoResult fd = fileIo().open(path, OpenMode::ReadWrite);
    // With sharing off, a third descriptor gets the exclusive lock in the middle of a batch, and
    // after commit the counter bytes are still zero.
    EXPECT_TRUE(fileIo().lock(int(fd.value), kIndexLock, 1, LockKind::Exclusive, LockWait::Once).ok());
    fileIo().close(int(fd.value));
    batch.commit();
    EXPECT_EQ(test::readFile(path).substr(8, 4), std::string(4, '\0'));
}

}  // namespace
}  // namespace corvane::engine::cdx
