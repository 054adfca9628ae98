// Batches of reads and forward passes: what they cost in calls that are
// round trips on a network share, and that they show what step-by-step
// reading shows, other stations' writes included.
#include "data/engine/record_images.h"
#include "data/engine/round_trips.h"
#include "data/engine/workspace.h"
#include "support/error_recorder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace corvane::engine {
namespace {

using test::ErrorRecorder;
using test::TempDir;

// Names in no particular order against the record numbers, as a register
// that grew over the years holds them.
std::string nameOf(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "NAME %06d", int((long(i) * 7919) % 100003));
    return name;
}

class ReadBatchTest : public ::testing::Test {
protected:
    // `records` clients with a filler that gives the record `width` bytes;
    // every tenth one deleted. Tag 1 on the code, tag 2 on the name.
    void make(int records, int width) {
        std::vector<FieldSpec> fields = {{"CODIGO", 'C', 6, 0}, {"NOME", 'C', 30, 0}};
        for (int left = width - 37, n = 0; left > 0; left -= 250, ++n)
            fields.push_back({"F" + std::to_string(n), 'C', std::min(left, 250), 0});
        ASSERT_TRUE(createTable(path(), fields));
        Workspace ws;
        OpenOptions exclusive;
        exclusive.shared = false;
        ASSERT_TRUE(ws.use(path(), exclusive));
        WorkArea& area = *ws.current();
        for (int i = 1; i <= records; ++i) {
            ASSERT_TRUE(area.append());
            char code[8];
            std::snprintf(code, sizeof code, "%06d", i);
            area.put("CODIGO", std::string(code));
            area.put("NOME", nameOf(i));
            area.put("F0", std::string("x"));
            if (i % 10 == 0) area.deleteRecord();
        }
        ASSERT_TRUE(area.ordCreate("CODIGO", "CODIGO"));
        ASSERT_TRUE(area.ordCreate("NOME", "NOME"));
        ws.closeAll();
    }
    std::string path() const { return dir.file("CLI00.DBF"); }

    // Opens the table shared in a workspace that hides deleted records, in
    // name order.
    WorkArea& open(Workspace& ws) {
        ws.settings().deletedHidden = true;
        EXPECT_TRUE(ws.use(path()));
        WorkArea& area = *ws.current();
        area.setOrder(2);
        return area;
    }

    static std::vector<std::uint32_t> walk(WorkArea& area) {
        std::vector<std::uint32_t> records;
        for (area.goTop(); !area.eof(); area.skip()) records.push_back(area.recNo());
        return records;
    }

    static void rename(Workspace& ws, std::uint32_t record, const std::string& name) {
        WorkArea& area = *ws.current();
        area.goTo(record);
        ASSERT_TRUE(area.rlock());
        area.put("NOME", name);
        area.commit();
        area.unlock();
    }

    TempDir dir;
};

// The guard of a report's or a listing's cost on a network share: a pass in
// an order over a table larger than one run of read-ahead (so that it reads
// several, the last ones shared out evenly) costs at most a tenth of a round
// trip a row, from the opening of the table on, and shows what the walk
// step by step shows.
TEST_F(ReadBatchTest, AnOrderedPassCostsAtMostATenthOfARoundTripARow) {
    make(9000, 2000);
    std::vector<std::uint32_t> stepwise;
    {
        Workspace ws;
        stepwise = walk(open(ws));
    }
    ASSERT_EQ(stepwise.size(), 8100u);

    RoundTripCounter counter(fileIo());
    const ScopedFileIo counting(counter);
    Workspace ws;
    WorkArea& area = open(ws);
    std::vector<std::uint32_t> passed;
    {
        const ReadPass pass(&area);
        passed = walk(area);
    }
    EXPECT_EQ(passed, stepwise);
    const double perRow = double(counter.counted().total()) / double(passed.size());
    EXPECT_LE(perRow, 0.1) << counter.counted().locks << " lock calls, " << counter.counted().reads
                           << " reads for " << passed.size() << " rows";
}

// A page of a list read as one batch: the index lock taken once, and each
// record read once however often the page is walked over.
TEST_F(ReadBatchTest, ABatchTakesTheIndexLockOnceAndReadsEachRecordOnce) {
    make(300, 200);
    RoundTripCounter counter(fileIo());
    const ScopedFileIo counting(counter);
    Workspace ws;
    WorkArea& area = open(ws);
    walk(area);  // the index pages are in the cache from here on
    area.goTop();
    area.skip(100);

    const RoundTrips before = counter.counted();
    std::set<std::uint32_t> seen;
    const auto step = [&](long n) {
        area.skip(n);
        seen.insert(area.recNo());
    };
    {
        const ReadBatch batch(&area);
        for (int i = 0; i < 12; ++i) step(-1);
        for (int i = 0; i < 24; ++i) step(1);
        for (int i = 0; i < 12; ++i) step(-1);
        area.goTo(*seen.begin());
        area.ordKeyNo();
        area.ordKeyCount();
    }
    const RoundTrips cost = counter.counted() - before;
    // Every record between the first and the last one stood on, deleted
    // ones included (they are read to know they are deleted), once; and the
    // change stamp once.
    Workspace every;
    ASSERT_TRUE(every.use(path()));
    every.current()->setOrder(2);
    const std::vector<std::uint32_t> order = walk(*every.current());
    std::vector<std::size_t> places;
    for (const std::uint32_t record : seen)
        places.push_back(std::size_t(std::find(order.begin(), order.end(), record) - order.begin()));
    const auto [low, high] = std::minmax_element(places.begin(), places.end());
    EXPECT_EQ(cost.locks, 2);
    EXPECT_EQ(cost.reads, 1 + std::int64_t(*high - *low + 1));
}

// What another station wrote meanwhile shows in the next batch; inside a
// batch a record locked is read afresh.
TEST_F(ReadBatchTest, AnotherStationsWriteShowsInTheNextBatchAndWhenARecordIsLocked) {
    make(50, 100);
    Workspace a, b;
    WorkArea& reader = open(a);
    open(b).setOrder(1);
    reader.goTop();
    const std::uint32_t first = reader.recNo();
    const auto writeFiller = [&](const std::string& text) {
        WorkArea& writer = *b.current();
        writer.goTo(first);
        ASSERT_TRUE(writer.rlock());
        writer.put("F0", text);
        writer.commit();
        writer.unlock();
    };
    {
        const ReadBatch batch(&reader);
        reader.goTop();
        EXPECT_EQ(reader.text("F0"), "x");
        // Not a key: the write takes no index lock and goes on beside the batch.
        writeFiller("B1");
        ASSERT_TRUE(reader.rlock());
        EXPECT_EQ(reader.text("F0"), "B1");
        reader.unlock();
    }
    writeFiller("B2");
    {
        const ReadBatch batch(&reader);
        reader.goTop();
        EXPECT_EQ(reader.text("F0"), "B2");
    }
}

// A batch keeps the index lock between its steps, but gives it up when its
// bound has passed: another station's change of keys waits for the bound,
// not for the batch to end.
TEST_F(ReadBatchTest, AChangeOfKeysWaitsForTheBoundOfABatchNotForItsEnd) {
    make(200, 100);
    Workspace a;
    WorkArea& reader = open(a);
    std::atomic<bool> written{false};
    std::atomic<long long> waited{-1};
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    std::thread writer;
    {
        const ReadBatch batch(&reader);
        reader.goTop();
        writer = std::thread([&] {
            Workspace b;
            b.settings().deletedHidden = true;
            if (!b.use(path())) return;
            const Clock::time_point start = Clock::now();
            rename(b, 5, "AAAA");
            waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            written = true;
        });
        // Steps go on in the batch until the write is through, or for long
        // past any bound.
        while (!written && Clock::now() - started < std::chrono::seconds(10)) {
            reader.skip(1);
            if (reader.eof()) reader.goTop();
        }
    }
    writer.join();
    ASSERT_TRUE(written);
    EXPECT_LT(waited.load(), 2000);
    reader.goTop();
    EXPECT_EQ(reader.recNo(), 5u);
}

// Runs `injected` once, just before the first read of many records at a
// time: as if another station wrote between the pass's look at the index
// and its read of the records.
class InjectingFileIo : public PosixFileIo {
public:
    std::function<void()> injected;
    IoResult readAt(int fd, void* buffer, std::size_t count, std::int64_t offset) override {
        if (injected && count >= 4096) std::exchange(injected, nullptr)();
        return PosixFileIo::readAt(fd, buffer, count, offset);
    }
};

// A record whose key another station changed between the pass's look at the
// index and its read of the record is no damage: the pass goes on from
// there as a step outside it would, and shows the record at its new place.
TEST_F(ReadBatchTest, APassGoesOnUnderTheLockPastARecordThatMovedMeanwhile) {
    make(100, 200);
    Workspace a, b;
    WorkArea& reader = open(a);
    open(b);
    const std::vector<std::uint32_t> before = walk(reader);
    const std::uint32_t moved = before[9];

    InjectingFileIo io;
    io.injected = [&] { rename(b, moved, "ZZZZ"); };
    const ScopedFileIo injecting(io);
    const ErrorRecorder errors;
    std::vector<std::uint32_t> passed;
    {
        const ReadPass pass(&reader);
        passed = walk(reader);
    }
    EXPECT_TRUE(errors.errors.empty());
    std::vector<std::uint32_t> expected = before;
    expected.erase(expected.begin() + 9);
    expected.push_back(moved);
    EXPECT_EQ(passed, expected);
}

// A record that disagrees with its entry under the lock too is damage, and
// the pass reports it as a walk step by step does.
TEST_F(ReadBatchTest, APassReportsARecordThatDisagreesWithItsEntryUnderTheLock) {
    make(100, 200);
    std::uint32_t damaged = 0;
    std::pair<int, int> stepwise;
    {
        Workspace ws;
        damaged = walk(open(ws))[20];
    }
    // The name changed in the table file alone, as a station killed between
    // its two writes would leave it.
    {
        Workspace ws;
        WorkArea& area = open(ws);
        const std::int64_t offset = area.header().headerLength +
                                    std::int64_t(damaged - 1) * area.header().recordLength + 7;
        ws.closeAll();
        const int fd = ::open(path().c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "ZZZZ", 4, offset), 4);
        ::close(fd);
    }
    for (const bool inPass : {false, true}) {
        SCOPED_TRACE(inPass);
        const ErrorRecorder errors;
        Workspace ws;
        WorkArea& area = open(ws);
        const ReadPass pass(inPass ? &area : nullptr);
        walk(area);
        ASSERT_FALSE(errors.errors.empty());
        if (!inPass) stepwise = errors.last();
        EXPECT_EQ(errors.last(), stepwise);
        EXPECT_EQ(errors.last(), (std::pair<int, int>{EG_CORRUPTION, 1012}));
    }
}

TEST(RecordRuns, JoinNeighboursAcrossSmallGapsWithinTheLongestRun) {
    struct Case {
        std::vector<std::uint32_t> records;
        std::size_t gapBytes;
        std::size_t runBytes;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;  // first, count
    };
    // Records of 100 bytes.
    const Case cases[] = {
        {{}, 1000, 10000, {}},
        {{7}, 1000, 10000, {{7, 1}}},
        {{1, 2, 3}, 0, 10000, {{1, 3}}},
        {{1, 3, 20}, 100, 10000, {{1, 3}, {20, 1}}},
        {{1, 12, 23}, 1000, 10000, {{1, 23}}},
        {{1, 13}, 1000, 10000, {{1, 1}, {13, 1}}},
        {{1, 5, 9}, 1000, 500, {{1, 5}, {9, 1}}},
        {{1, 2}, 1000, 50, {{1, 1}, {2, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
        for (const RecordRun& r : planRuns(c.records, 100, c.gapBytes, c.runBytes))
            runs.push_back({r.first, r.count});
        EXPECT_EQ(runs, c.runs) << c.records.size() << " records, gap " << c.gapBytes << ", run "
                                << c.runBytes;
    }
}

}  // namespace
}  // namespace corvane::engine
