// Two stations on one data folder: two workspaces in one process (their locks
// belong to their own open files) or two processes.
#include "data/engine/locks.h"
#include "data/engine/workspace.h"
#include "support/error_recorder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::engine {
namespace {

using test::ErrorRecorder;
using test::TempDir;

// Whether another opener would be refused an exclusive lock on this byte.
bool lockedByOthers(const std::string& path, std::int64_t offset) {
    const int fd = ::open(path.c_str(), O_RDWR);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = 1;
    ::fcntl(fd, F_OFD_GETLK, &fl);
    ::close(fd);
    return fl.l_type != F_UNLCK;
}

// Runs the body in that many processes at once (given 0, 1, …) and expects
// each to answer true.
void inProcesses(int count, const std::function<bool(int)>& body) {
    std::vector<pid_t> children;
    for (int p = 0; p < count; ++p) {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(body(p) ? 0 : 1);
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

class StationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(createTable(path(), {{"CODIGO", 'C', 6, 0}, {"NOME", 'C', 20, 0}}));
        Workspace ws;
        ASSERT_TRUE(ws.use(path()));
        for (int i = 1; i <= 6; ++i) {
            ASSERT_TRUE(ws.current()->append());
            ws.current()->putText("CODIGO", std::to_string(i));
        }
    }
    std::string path() const { return dir.file("CLI00.DBF"); }

    TempDir dir;
    const std::int64_t headerLength = 32 + 2 * 32 + 2, recordLength = 27;
};

TEST_F(StationsTest, RecordLockIsOneByteAtItsOffsetAndExcludesTheOtherStation) {
    ErrorRecorder errors;
    Workspace a, b;
    ASSERT_TRUE(a.use(path()));
    ASSERT_TRUE(b.use(path()));
    WorkArea& stationA = *a.current();
    WorkArea& stationB = *b.current();

    stationA.goTo(5);
    ASSERT_TRUE(stationA.rlock());
    const std::int64_t at = 0x40000000 + headerLength + 4 * recordLength;
    EXPECT_TRUE(lockedByOthers(path(), at));
    EXPECT_FALSE(lockedByOthers(path(), at - recordLength));
    EXPECT_FALSE(lockedByOthers(path(), at + 1));

    stationB.goTo(5);
    EXPECT_FALSE(stationB.rlock());  // at once, no error
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_FALSE(stationB.putText("NOME", "B"));
    EXPECT_EQ(errors.last(), std::pair(38, 1022));
    EXPECT_FALSE(stationB.flock());

    ASSERT_TRUE(stationA.putText("NOME", "Alterado por A"));
    stationA.commit();
    stationA.unlock();
    EXPECT_FALSE(lockedByOthers(path(), at));

    EXPECT_EQ(stationB.text("NOME"), "");  // B's buffer is as it was read
    ASSERT_TRUE(stationB.rlock());         // the lock re-reads the record
    EXPECT_EQ(stationB.text("NOME"), "Alterado por A");

    // A lock on another record releases the area's earlier one.
    stationB.goTo(2);
    ASSERT_TRUE(stationB.rlock());
    EXPECT_EQ(stationB.lockedRecords(), std::vector<std::uint32_t>{2});
    EXPECT_FALSE(lockedByOthers(path(), at));
}

// Stepping on in record order may read records ahead only where no other
// station can change them meanwhile; what another station wrote shows at
// the next step everywhere else.
TEST_F(StationsTest, StepsInRecordOrderShowWhatAnotherStationWroteMeanwhile) {
    const auto write = [&](Workspace& station, std::uint32_t record, const std::string& name) {
        WorkArea& area = *station.current();
        area.goTo(record);
        ASSERT_TRUE(area.rlock());
        area.putText("NOME", name);
        area.commit();
        area.unlock();
    };
    const auto names = [](WorkArea& area, int steps) {
        std::string seen;
        for (int i = 0; i < steps && !area.eof(); ++i, area.skip()) seen += area.text("NOME") + ".";
        return seen;
    };

    {  // Shared, no file lock: every step reads the record.
        Workspace a, b;
        ASSERT_TRUE(a.use(path()));
        ASSERT_TRUE(b.use(path()));
        a.current()->goTop();
        a.current()->skip();
        write(b, 3, "B3");
        EXPECT_EQ(names(*a.current(), 3), ".B3..");
    }
    {  // Under the file lock the records are read ahead; released, afresh.
        Workspace a, b;
        ASSERT_TRUE(a.use(path()));
        ASSERT_TRUE(b.use(path()));
        WorkArea& area = *a.current();
        ASSERT_TRUE(area.flock());
        area.goTop();
        area.skip();
        area.unlock();
        write(b, 3, "B3 again");
        EXPECT_EQ(names(area, 2), ".B3 again.");
    }
    {  // A read-only pass takes each record from a block once: going back
       // and on again reads the file afresh.
        Workspace a, b;
        OpenOptions readOnly;
        readOnly.readOnly = true;
        ASSERT_TRUE(a.use(path(), readOnly));
        ASSERT_TRUE(b.use(path()));
        WorkArea& area = *a.current();
        area.goTop();
        area.skip();
        write(b, 1, "B1");
        write(b, 2, "B2");
        area.skip(-1);
        EXPECT_EQ(names(area, 3), "B1.B2.B3 again.");
    }
    {  // Exclusive: the area's own writes show at once.
        Workspace a;
        OpenOptions exclusive;
        exclusive.shared = false;
        ASSERT_TRUE(a.use(path(), exclusive));
        WorkArea& area = *a.current();
        area.goTop();
        area.skip();
        area.goTo(4);
        area.putText("NOME", "A4");
        area.goTo(3);
        EXPECT_EQ(names(area, 3), "B3 again.A4..");
    }
}

TEST_F(StationsTest, FileLockCoversEveryRecordAndClosingOneAreaKeepsTheOthersLocks) {
    Workspace a, b, c;
    ASSERT_TRUE(a.use(path()));
    ASSERT_TRUE(b.use(path()));
    ASSERT_TRUE(c.use(path()));
    ASSERT_TRUE(a.current()->flock());
    EXPECT_TRUE(lockedByOthers(path(), 0x40000001));
    EXPECT_TRUE(lockedByOthers(path(), 0x7FFFFFFD));
    EXPECT_FALSE(lockedByOthers(path(), 0x40000000));  // the header byte stays free
    b.current()->goTo(3);
    EXPECT_FALSE(b.current()->rlock());
    c.closeAll();  // another opener of the same file closing changes nothing
    EXPECT_FALSE(b.current()->rlock());
    a.current()->unlock();
    EXPECT_TRUE(b.current()->rlock());
}

TEST_F(StationsTest, AppendWhileTheNextNumberIsLockedFailsQuietly) {
    ErrorRecorder errors;
    Workspace a, b;
    ASSERT_TRUE(a.use(path()));
    ASSERT_TRUE(b.use(path()));
    // A station holding the lock of the number the next append would take.
    const int fd = ::open(path().c_str(), O_RDWR);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_start = LockLayout(false, std::uint32_t(headerLength), std::uint32_t(recordLength))
                     .record(7)
                     .offset;
    fl.l_len = 1;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &fl), 0);

    WorkArea& area = *b.current();
    area.goTo(2);
    ASSERT_TRUE(area.rlock());
    EXPECT_FALSE(area.append());
    EXPECT_EQ(errors.last(), std::pair(40, 1024));
    EXPECT_TRUE(networkError());
    EXPECT_EQ(area.recNo(), 2u);               // left on its previous record
    EXPECT_TRUE(area.lockedRecords().empty());  // with no record lock
    EXPECT_EQ(area.recCount(), 6u);
    EXPECT_FALSE(lockedByOthers(path(), 0x40000000));  // header lock released
    ::close(fd);
    EXPECT_TRUE(area.append());
    EXPECT_EQ(area.recNo(), 7u);
}

TEST_F(StationsTest, SharedAndExclusiveOpensExcludeEachOther) {
    ErrorRecorder errors;
    OpenOptions exclusive;
    exclusive.shared = false;
    {
        Workspace a, b;
        ASSERT_TRUE(a.use(path(), exclusive));
        EXPECT_FALSE(b.use(path()));
        EXPECT_TRUE(networkError());
        EXPECT_EQ(errors.last(), std::pair(21, 1001));
        EXPECT_EQ(errors.errors.back().osCode, OS_SHARING_VIOLATION);
        EXPECT_EQ(b.current(), nullptr);
    }
    setNetworkError(false);
    {
        Workspace a, b;
        ASSERT_TRUE(a.use(path()));
        EXPECT_FALSE(b.use(path(), exclusive));
        EXPECT_TRUE(networkError());
        a.closeAll();
        EXPECT_TRUE(b.use(path(), exclusive));
    }
    // Across processes as well.
    Workspace a;
    ASSERT_TRUE(a.use(path(), exclusive));
    const pid_t child = ::fork();
    if (child == 0) {
        Workspace b;
        ErrorRecorder quiet;
        ::_exit(b.use(path()) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(StationsTest, ConcurrentAppendsFromSeveralProcessesAllSurvive) {
    constexpr int kProcesses = 4, kEach = 150;
    inProcesses(kProcesses, [&](int p) {
        Workspace ws;
        bool ok = ws.use(path());
        for (int i = 0; ok && i < kEach; ++i) {
            ok = ws.current()->append() &&
                 ws.current()->putText("NOME", std::to_string(p) + "-" + std::to_string(i)) &&
                 ws.current()->commit();
            ws.current()->unlock();
        }
        return ok;
    });
    Workspace ws;
    ASSERT_TRUE(ws.use(path()));
    WorkArea& a = *ws.current();
    EXPECT_EQ(a.recCount(), 6u + kProcesses * kEach);
    std::set<std::string> names;
    for (a.goTo(7); !a.eof(); a.skip()) names.insert(a.text("NOME"));
    EXPECT_EQ(names.size(), std::size_t(kProcesses * kEach));
    EXPECT_EQ(names.count(""), 0u);
}

TEST(MemoStations, StationsWritingMemosOfTheirOwnRecordsNeverShareBlocks) {
    TempDir dir;
    const std::string path = dir.file("NOTAS.DBF");
    constexpr int kProcesses = 4, kRecordsEach = 2, kWrites = 250;
    ASSERT_TRUE(createTable(path, {{"DONO", 'C', 4, 0}, {"TEXTO", 'M', 10, 0}}));
    {
        Workspace ws;
        ASSERT_TRUE(ws.use(path));
        for (int i = 0; i < kProcesses * kRecordsEach; ++i) {
            ASSERT_TRUE(ws.current()->append());
            ws.current()->putText("DONO", std::to_string(i % kProcesses));
        }
    }
    // Each text names its record and is of a length of its own, so a memo
    // written over another shows.
    const auto text = [](std::uint32_t record, int round) {
        return "registro " + std::to_string(record) + " volta " + std::to_string(round) + " " +
               std::string(std::size_t(round * 37 % 700), char('a' + record % 26)) + ".";
    };
    // Each station checks its own memos after every write of its own.
    inProcesses(kProcesses, [&](int p) {
        Workspace ws;
        bool ok = ws.use(path);
        WorkArea& a = *ws.current();
        std::map<std::uint32_t, std::string> written;
        for (int round = 0; ok && round < kWrites; ++round) {
            const std::uint32_t record = std::uint32_t(p + 1 + (round % kRecordsEach) * kProcesses);
            a.goTo(record);
            ok = a.rlock() && a.put("TEXTO", text(record, round)) && a.commit();
            a.unlock();
            written[record] = text(record, round);
            for (const auto& [mine, expected] : written) {
                a.goTo(mine);
                ok = ok && std::get<std::string>(a.get("TEXTO")) == expected;
            }
        }
        return ok;
    });
    ErrorRecorder errors;
    Workspace ws;
    ASSERT_TRUE(ws.use(path));
    WorkArea& a = *ws.current();
    for (std::uint32_t record = 1; record <= a.recCount(); ++record) {
        a.goTo(record);
        const int lastRound = kWrites - kRecordsEach + int((record - 1) / kProcesses);
        EXPECT_EQ(std::get<std::string>(a.get("TEXTO")), text(record, lastRound)) << record;
    }
    EXPECT_TRUE(errors.errors.empty());
}

}  // namespace
}  // namespace corvane::engine
