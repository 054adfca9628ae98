/*
 * Runs an index of 2000 keys, kept open, over a file layer that fails on demand. Each test checks
 * how a failure surfaces: the error codes and file name raised, and whether the file stays sound.
 * ScopedFileIo puts the failing layer in place only for its scope, so a test ends that scope
 * before reading or reopening the file through the ordinary layer.
 */
#include "cdx_test_support.h"
#include "failing_file_io.h"

#include "data/engine/cdx/index_failure.h"

#include <gtest/gtest.h>

namespace corvane::engine::cdx {
namespace {

class FailuresTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Full leaves, so that the next key splits one and extends the file.
        for (int i = 0; i < 2000; ++i) table.append({std::to_string(100000 + i * 3)});
        index = CompoundIndex::create(path, table.fields(), true);
        index->createTag("CODE", "CODE", false, table.count(), table.reader());
    }
    std::uint32_t add(const std::string& code) {
        const std::uint32_t record = table.append({code});
        index->addRecord(record, table.record(record));
        return record;
    }
    // Passes only if the operation throws an EngineException carrying both codes and this index's
    // path; returning normally counts as a failure.
    void expectError(const std::function<void()>& operation, int general, int sub) {
        try {
            operation();
            ADD_FAILURE() << "no error raised";
        } catch (const EngineException& e) {
            EXPECT_EQ(e.error().generalCode, general);
            EXPECT_EQ(e.error().subCode, sub);
            EXPECT_EQ(e.error().fileName, path);
        }
    }
    void expectIntact() {
        auto reopened = CompoundIndex::open(path, table.fields(), true, true);
        const auto problems = reopened->verify(table.count(), table.reader());
        EXPECT_TRUE(problems.empty()) << test::describe(problems);
    }

    test::TempDir dir;
    std::string path = dir.file("F.CDX");
    test::TestTable table{{{"CODE", 'C', 6, 0}}};
    std::unique_ptr<CompoundIndex> index;
    test::FailingFileIo faulty;
};

// Every write of a change cut short in turn (the intent record, the counter,
// each run of pages, the counter again): the write error is raised and the
// file is as it was, but for a counter moved on to an even value, so that
// other stations drop what they may have read of the failed write.
TEST_F(FailuresTest, AWriteCutShortAnywhereIsTakenBackAndTheHandleCarriesOn) {
    // Each pass lets cut writes through and then cuts the next one short; once cut exceeds the
    // number of writes the change needs, addRecord succeeds and the loop ends.
    const std::string before = test::readFile(path);
    const std::uint32_t record = table.append({"100001"});
    int failures = 0;
    for (int cut = 0;; ++cut) {
        {
            ScopedFileIo scoped(faulty);
            faulty.writesBeforeShortWrite = cut;
            faulty.writes = 0;
            try {
                index->addRecord(record, table.record(record));
                break;  // every write of the change went through
            } catch (const EngineException& e) {
                EXPECT_EQ(e.error().generalCode, EG_WRITE) << cut;
                EXPECT_EQ(e.error().subCode, 1011) << cut;
            }
        }
        ++failures;
        const std::string after = test::readFile(path);
        ASSERT_EQ(after.size(), before.size()) << cut;
        // Bytes 8 to 11 are left out of the comparison; of them only byte 11 is checked, and it
        // must be even.
        EXPECT_EQ(after.substr(0, 8), before.substr(0, 8)) << cut;
        EXPECT_EQ(after.substr(12), before.substr(12)) << cut;
        EXPECT_EQ(std::uint8_t(after[11]) % 2, 0) << cut;
        // The failed record has no key, so verify expects only the first record - 1 = 2000
        // records.
        const auto problems = CompoundIndex::open(path, table.fields(), true, true)
                                  ->verify(record - 1, table.reader());
        EXPECT_TRUE(problems.empty()) << cut << ": " << test::describe(problems);
    }
    EXPECT_GE(failures, 4);  // intent, counter, pages, counter
    // The same handle must still work afterwards and find the key it finally added.
    EXPECT_EQ(index->view(1).seek("100001")->record, record);
    expectIntact();
}

TEST_F(FailuresTest, LockFailureRaisesLockErrorForReadsAndWrites) {
    const std::string before = test::readFile(path);
    ScopedFileIo scoped(faulty);
    // Every lock call fails, for reads and writes alike, and the file must stay byte-for-byte
    // untouched.
    faulty.lockError = ENOLCK;
    expectError([&] { index->insertKey(1, {"999999", 1}); }, EG_LOCK, 1038);
    expectError([&] { index->view(1).count(); }, EG_LOCK, 1038);
    EXPECT_EQ(test::readFile(path), before);
}

TEST_F(FailuresTest, RefusedLocksAreAskedForAgain) {
    ScopedFileIo scoped(faulty);
    // All three EAGAIN answers are used up, and the count still comes through.
    faulty.refusalsFirst = 3;
    EXPECT_EQ(index->view(1).count(), 2000);
    EXPECT_EQ(faulty.refusalsFirst, 0);
}

TEST_F(FailuresTest, ReadFailureRaisesReadError) {
    ScopedFileIo scoped(faulty);
    faulty.readError = EIO;
    expectError([&] { index->view(1).first(); }, EG_READ, 1010);
}

TEST_F(FailuresTest, AHandlerThatDefaultsStillAbandonsTheOperation) {
    // A handler answering Default does not let the call return: the call still ends in
    // IndexAbandoned, carrying the lock subcode.
    ScopedErrorHandler quiet([](const EngineError&) { return ErrorAction::Default; });
    ScopedFileIo scoped(faulty);
    faulty.lockError = ENOLCK;
    try {
        index->view(1).first();
        ADD_FAILURE() << "no error raised";
    } catch (const IndexAbandoned& e) {
        EXPECT_EQ(e.error().subCode, 1038);
    }
}

TEST_F(FailuresTest, DamagedPagesRaiseCorruption) {
    index.reset();
    std::string bytes = test::readFile(path);
    bytes[0x600] = '\x01';  // the tag's root pointer, now misaligned
    test::writeFile(path, bytes);
    auto damaged = CompoundIndex::open(path, table.fields(), true, false);
    expectError([&] { damaged->view(1).first(); }, EG_CORRUPTION, 1012);
}

TEST(IndexOpen, MissingFileRaisesOpenError) {
    test::TempDir dir;
    test::TestTable table({{"CODE", 'C', 6, 0}});
    try {
        CompoundIndex::open(dir.file("NONE.CDX"), table.fields(), true, false);
        ADD_FAILURE() << "opened a missing file";
    } catch (const EngineException& e) {
        EXPECT_EQ(e.error().generalCode, EG_OPEN);
        EXPECT_EQ(e.error().osCode, OS_FILE_NOT_FOUND);
    }
}

}  // namespace
}  // namespace corvane::engine::cdx
