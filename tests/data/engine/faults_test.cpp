// Short writes, full disks, refused locks and damaged files: each raises the
// error of the table and leaves every committed record readable.
#include "data/engine/workspace.h"
#include "support/error_recorder.h"
#include "support/faulty_file_io.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <random>

namespace corvane::engine {
namespace {

using test::ErrorRecorder;
using test::FaultyFileIo;
using test::TempDir;

class FaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(createTable(path(), {{"CODIGO", 'C', 4, 0}, {"VALOR", 'N', 8, 2}}));
        Workspace ws;
        ASSERT_TRUE(ws.use(path()));
        for (const char* code : {"A", "B", "C"}) {
            ASSERT_TRUE(ws.current()->append());
            ws.current()->putText("CODIGO", code);
            ws.current()->commit();
        }
    }
    std::string path() const { return dir.file("T.DBF"); }

    // The codes of every record, as a fresh station reads them.
    std::string codes() {
        Workspace ws;
        if (!ws.use(path())) return "<unreadable>";
        std::string out;
        for (ws.current()->goTop(); !ws.current()->eof(); ws.current()->skip())
            out += ws.current()->text("CODIGO") + ",";
        return out;
    }

    TempDir dir;
};

TEST_F(FaultsTest, ShortRecordWriteKeepsTheRecordPendingUntilItCanBeWritten) {
    ErrorRecorder errors;
    FaultyFileIo io;
    Workspace ws;
    ASSERT_TRUE(ws.use(path()));
    WorkArea& a = *ws.current();
    a.goTo(2);
    ASSERT_TRUE(a.rlock());
    a.putText("CODIGO", "BB");
    io.writesBeforeFull = 0;
    EXPECT_FALSE(a.commit());
    EXPECT_EQ(errors.last(), std::pair(24, 1011));
    EXPECT_EQ(errors.errors.back().osCode, OS_DISK_FULL);
    EXPECT_FALSE(errors.errors.back().canRetry);
    EXPECT_EQ(a.text("CODIGO"), "BB");  // still pending in the buffer

    io.writesBeforeFull = -1;
    EXPECT_TRUE(a.commit());
    EXPECT_EQ(codes(), "A,BB,C,");
}

TEST_F(FaultsTest, FullDiskDuringAppendAddsNoRecordAndTheNextAppendReusesTheNumber) {
    ErrorRecorder errors;
    FaultyFileIo io;
    Workspace ws;
    ASSERT_TRUE(ws.use(path()));
    WorkArea& a = *ws.current();
    a.goTo(3);
    io.writesBeforeFull = 0;
    EXPECT_FALSE(a.append());
    EXPECT_EQ(errors.last(), std::pair(24, 1011));
    EXPECT_EQ(a.recNo(), 3u);
    EXPECT_TRUE(a.lockedRecords().empty());
    EXPECT_EQ(a.recCount(), 3u);  // the half record at the end does not count
    EXPECT_EQ(codes(), "A,B,C,");

    io.writesBeforeFull = -1;
    ASSERT_TRUE(a.append());
    EXPECT_EQ(a.recNo(), 4u);
    a.putText("CODIGO", "D");
    ASSERT_TRUE(a.commit());
    EXPECT_EQ(codes(), "A,B,C,D,");
}

TEST_F(FaultsTest, RefusedLocksFailTheLockWithoutRaisingAndTheAppendWithItsError) {
    ErrorRecorder errors;
    FaultyFileIo io;
    io.refuseLock = [](std::int64_t offset, std::int64_t length) {
        return length == 1 && offset > 0x40000000 && offset < 0x80000000;
    };
    Workspace ws;
    ASSERT_TRUE(ws.use(path()));
    WorkArea& a = *ws.current();
    a.goTo(1);
    EXPECT_FALSE(a.rlock());
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_FALSE(a.append());
    EXPECT_EQ(errors.last(), std::pair(40, 1024));
    EXPECT_TRUE(errors.errors.back().canDefault);
    EXPECT_EQ(codes(), "A,B,C,");
}

TEST_F(FaultsTest, DamagedHeadersAreReportedAsCorruptionNeverACrash) {
    const std::string good = test::readFile(path());
    std::string garbageVersion = good;
    garbageVersion[0] = 0x47;
    std::string noTerminator = good;
    noTerminator[32 + 11] = 'C';
    noTerminator[32 + 16] = 9;  // the field lengths no longer add up
    std::string hugeHeader = good;
    hugeHeader[8] = '\xFF';
    hugeHeader[9] = '\xFF';
    const std::vector<std::string> damaged = {
        "", good.substr(0, 10), good.substr(0, 40), garbageVersion, noTerminator, hugeHeader,
    };
    for (const std::string& bytes : damaged) {
        test::writeFile(path(), bytes);
        ErrorRecorder errors;
        Workspace ws;
        EXPECT_FALSE(ws.use(path()));
        EXPECT_EQ(errors.last(), std::pair(32, 1012));
        EXPECT_EQ(ws.current(), nullptr);
    }

    // Random damage in the first bytes: whatever opens must also walk.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = good;
        for (int k = 0; k < 4; ++k) bytes[random() % 110] = char(random());
        test::writeFile(path(), bytes);
        ErrorRecorder errors;
        Workspace ws;
        if (!ws.use(path())) continue;
        for (ws.current()->goTop(); !ws.current()->eof(); ws.current()->skip())
            for (const auto& f : ws.current()->fields()) ws.current()->get(f.name);
    }
}

}  // namespace
}  // namespace corvane::engine
