// Short writes, full disks, refused locks and damaged files: each raises the
// error of the table and leaves every committed record readable.
#include "data/engine/workspace.h"
#include "support/error_recorder.h"
#include "support/faulty_file_io.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <random>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::engine {
namespace {

using test::ErrorRecorder;
using test::FaultyFileIo;
using test::TempDir;

// Every test here starts from three committed records with codes A, B and C.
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
        // A new Workspace reads only what is on disk, not any work area's pending buffer. If the
        // table will not open, the result is "<unreadable>".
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
    // In these tests, setting writesBeforeFull to 0 makes the next write fail as a full disk, and
    // setting it to -1 lifts that limit.
    FaultyFileIo io;
    Workspace ws;
    ASSERT_TRUE(ws.use(path()));
    WorkArea& a = *ws.current();
    a.goTo(2);
    ASSERT_TRUE(a.rlock());
    a.putText("CODIGO", "BB");
    io.writesBeforeFull = 0;
    // The failed commit offers no retry and keeps the edit in the record buffer, so a later commit
    // can still write it.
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
    // The failed append leaves the area on record 3, holds no lock, and leaves the count at 3. The
    // next append therefore takes record number 4 again.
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
    // Only one-byte locks in this offset range are refused; every other lock goes through.
    io.refuseLock = [](std::int64_t offset, std::int64_t length) {
        return length == 1 && offset > 0x40000000 && offset < 0x80000000;
    };
    Workspace ws;
    ASSERT_TRUE(ws.use(path()));
    WorkArea& a = *ws.current();
    a.goTo(1);
    // A refused record lock simply returns false and raises nothing. The append, which also needs
    // a lock, raises an error that allows a default.
    EXPECT_FALSE(a.rlock());
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_FALSE(a.append());
    EXPECT_EQ(errors.last(), std::pair(40, 1024));
    EXPECT_TRUE(errors.errors.back().canDefault);
    EXPECT_EQ(codes(), "A,B,C,");
}

TEST_F(FaultsTest, DamagedHeadersAreReportedAsCorruptionNeverACrash) {
    const std::string good = test::readFile(path());
    // The damaged headers are: a changed first byte, a descriptor whose length no longer adds up,
    // and a header length of 0xFFFF. They are joined by an empty file and files cut to 10 and 40
    // bytes.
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
        // A refused open leaves no current work area.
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
        // A file that is refused is skipped. A file that opens must be walked to the end while
        // reading every field.
        if (!ws.use(path())) continue;
        for (ws.current()->goTop(); !ws.current()->eof(); ws.current()->skip())
            for (const auto& f : ws.current()->fields()) ws.current()->get(f.name);
    }
}

}  // namespace
}  // namespace corvane::engine

namespace corvane::engine {
namespace {

using test::ErrorRecorder;
using test::TempDir;

// Text shorter than the ending never matches.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Records A, B, C with a tag on their code, as damage or a crash finds them.
class DamagedFilesTest : public ::testing::Test {
protected:
    // Appending the next record writes the previous one. The tag T001 is on CODIGO, and TEXTO is a
    // memo field kept in T.FPT.
    void SetUp() override {
        ASSERT_TRUE(createTable(path(), {{"CODIGO", 'C', 4, 0}, {"TEXTO", 'M', 10, 0}}));
        Workspace ws;
        ASSERT_TRUE(ws.use(path()));
        WorkArea& a = *ws.current();
        for (const char* code : {"A", "B", "C"}) {
            ASSERT_TRUE(a.append());
            a.putText("CODIGO", code);
            a.put("TEXTO", std::string("memo ") + code);
        }
        ASSERT_TRUE(a.ordCreate("T001", "CODIGO"));
    }
    std::string path() const { return dir.file("T.DBF"); }
    // The header is 32 bytes, plus two 32-byte descriptors, plus 2 bytes, giving 98. Each record
    // is 1 + 4 + 10 = 15 bytes, so record 3 starts at 98 + 30 = 128.
    std::int64_t recordOffset(int n) const { return 32 + 2 * 32 + 2 + (n - 1) * 15; }

    // Overwrites bytes in place at the given offset, leaving the rest of the file as it was.
    void patch(const std::string& file, std::int64_t at, const std::string& bytes) {
        std::string content = test::readFile(file);
        content.replace(std::size_t(at), bytes.size(), bytes);
        test::writeFile(file, content);
    }

    // The codes met walking the tag from the top, at most ten of them.
    std::string walkOrdered(WorkArea& a) {
        std::string out;
        int steps = 0;
        for (a.setOrder(1), a.goTop(); !a.eof() && steps < 10; a.skip(), ++steps)
            out += a.text("CODIGO") + ",";
        return out;
    }

    TempDir dir;
};

TEST_F(DamagedFilesTest, ARecordWhoseKeyIsNotItsEntryEndsTheWalkAsCorruptionNotInALoop) {
    // What a station killed between the record and its key leaves behind.
    patch(path(), recordOffset(3) + 1, "A");
    ErrorRecorder errors;
    Workspace ws;
    ASSERT_TRUE(ws.use(path()));
    EXPECT_EQ(walkOrdered(*ws.current()), "A,B,");
    EXPECT_TRUE(ws.current()->eof());
    EXPECT_EQ(errors.last(), std::pair(32, 1012));
    EXPECT_TRUE(endsWith(errors.errors.back().fileName, "T.CDX")) << errors.errors.back().fileName;
}

TEST_F(DamagedFilesTest, AnEntryPastTheLastRecordIsCorruptionNeverASilentEnd) {
    // A consistent table of two records under an index of three.
    std::string bytes = test::readFile(path());
    // Cutting the file at record 3 and setting the count byte to 2 makes the table consistent,
    // while the index still lists three entries.
    bytes.resize(std::size_t(recordOffset(3)));
    bytes[4] = 2;
    test::writeFile(path(), bytes);
    ErrorRecorder errors;
    Workspace ws;
    ASSERT_TRUE(ws.use(path()));
    EXPECT_EQ(walkOrdered(*ws.current()), "A,B,");
    EXPECT_EQ(errors.last(), std::pair(32, 1012));
    EXPECT_TRUE(endsWith(errors.errors.back().fileName, "T.CDX"));
}

TEST_F(DamagedFilesTest, ATableShorterThanItsHeaderSaysIsRefusedAsCorruption) {
    // The table is cut at the start of record 3, seven bytes into it, and inside the descriptors,
    // while the header still promises three records.
    for (const std::int64_t length : {recordOffset(3), recordOffset(3) + 7, std::int64_t(40)}) {
        std::string bytes = test::readFile(path());
        bytes.resize(std::size_t(length));
        test::writeFile(path(), bytes);
        ErrorRecorder errors;
        Workspace ws;
        EXPECT_FALSE(ws.use(path())) << length;
        EXPECT_EQ(errors.last(), std::pair(32, 1012));
        EXPECT_TRUE(endsWith(errors.errors.back().fileName, "T.DBF"));
        EXPECT_EQ(errors.errors.back().osCode, OS_NONE);
        EXPECT_EQ(ws.current(), nullptr);
    }
}

// The memo block holding "memo C" sits at 640, which is 64 bytes per block. Its length field is 4
// bytes into the block. TEXTO's ten-character pointer is 5 bytes into the record.
TEST_F(DamagedFilesTest, DamagedMemoLengthsAndPointersAreCorruptionOfTheMemoFile) {
    const std::string memo = dir.file("T.FPT");
    const std::string good = test::readFile(memo);
    const std::string table = test::readFile(path());
    struct Case {
        const char* what;
        std::string file;
        std::int64_t at;
        std::string bytes;
    } cases[] = {
        // The last memo, "memo C", starts at block 10 and ends the file.
        {"length far beyond the file", memo, 640 + 4, std::string("\x7F\xFF\xFF\xF0", 4)},
        {"length one byte too long", memo, 640 + 4, std::string("\0\0\0\x39", 4)},
        {"pointer past the end", path(), recordOffset(3) + 5, "    999999"},
        {"pointer into the header", path(), recordOffset(3) + 5, "         1"},
        {"pointer that is no number", path(), recordOffset(3) + 5, "  9.5E+300"},
    };
    for (const Case& c : cases) {
        test::writeFile(memo, good);
        test::writeFile(path(), table);
        patch(c.file, c.at, c.bytes);
        ErrorRecorder errors;
        Workspace ws;
        ASSERT_TRUE(ws.use(path()));
        WorkArea& a = *ws.current();
        a.goTo(3);
        // A damaged memo reads as an empty string and raises an error naming T.FPT. Record 2's
        // memo is still read intact.
        EXPECT_EQ(std::get<std::string>(a.get("TEXTO")), "") << c.what;
        EXPECT_EQ(errors.last(), std::pair(32, 1012)) << c.what;
        EXPECT_TRUE(endsWith(errors.errors.back().fileName, "T.FPT")) << c.what;
        a.goTo(2);
        EXPECT_EQ(std::get<std::string>(a.get("TEXTO")), "memo B") << c.what;
    }
}

TEST_F(DamagedFilesTest, AStationKilledRightAfterItsAppendLeavesNoRecordAnyoneShows) {
    const pid_t child = ::fork();
    if (child == 0) {
        Workspace ws;
        // The child appends and edits but never commits before it is killed.
        if (ws.use(path()) && ws.current()->append()) ws.current()->putText("CODIGO", "X");
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    Workspace ws;
    ws.settings().deletedHidden = true;
    ASSERT_TRUE(ws.use(path()));
    WorkArea& a = *ws.current();
    std::string natural;
    for (a.goTop(); !a.eof(); a.skip()) natural += a.text("CODIGO") + ",";
    // With deletedHidden set, the half-written fourth record does not show in the walk.
    EXPECT_EQ(natural, "A,B,C,");
    EXPECT_EQ(a.recCount(), 4u);  // the number stays taken
    ASSERT_TRUE(a.append());
    EXPECT_EQ(a.recNo(), 5u);
}

TEST_F(DamagedFilesTest, PlainEditsLeaveTheHeaderAloneAndAppendsClearTheNetworkFlag) {
    patch(path(), 1, std::string("\x63\x01\x02", 3));  // last header write 02/01/1999
    {
        Workspace ws;
        ASSERT_TRUE(ws.use(path()));
        WorkArea& a = *ws.current();
        a.goTo(2);
        ASSERT_TRUE(a.rlock());
        a.putText("CODIGO", "BB");
        ASSERT_TRUE(a.commit());
        a.unlock();
    }
    // A plain commit leaves header bytes 1 to 3 untouched.
    EXPECT_EQ(test::readFile(path()).substr(1, 3), std::string("\x63\x01\x02", 3));

    setNetworkError(true);  // left over from an earlier failure
    Workspace ws;
    ASSERT_TRUE(ws.use(path()));
    ASSERT_TRUE(ws.current()->append());
    EXPECT_FALSE(networkError());
    ws.current()->commit();
    // Only the append rewrites those header bytes.
    EXPECT_NE(test::readFile(path()).substr(1, 3), std::string("\x63\x01\x02", 3));
}

}  // namespace
}  // namespace corvane::engine
