// The record of a write under way, and a station killed at each write of a
// change: the next handle takes the change back, or finishes it from the
// record, and never touches a page another station wrote since.
#include "cdx_test_support.h"
#include "killing_file_io.h"

#include "data/engine/cdx/write_intent.h"
#include "data/engine/file_io.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace corvane::engine::cdx {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

WriteIntent sampleIntent() {
    WriteIntent intent;
    intent.stamp = {kNoPage, 40};
    intent.during = counterDuring(40);
    intent.length = 8192;
    Page page;
    for (std::size_t i = 0; i < page.size(); ++i) page[i] = std::uint8_t(i * 7);
    Page after;
    after.fill(0x11);
    intent.pages.push_back({1024, page, after});
    page.fill(0xAB);
    intent.pages.push_back({4096, page, after});
    intent.change = {17, true, std::vector<std::uint8_t>(30, 'x')};
    return intent;
}

TEST(IntentRecord, ReadsBackWholeAndNeverInPart) {
    const WriteIntent intent = sampleIntent();
    const std::vector<std::uint8_t> bytes = encodeIntent(intent);
    const auto back = decodeIntent(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->stamp, intent.stamp);
    EXPECT_EQ(back->during, 41u);
    EXPECT_EQ(back->length, 8192);
    ASSERT_EQ(back->pages.size(), 2u);
    EXPECT_EQ(back->pages[0].offset, 1024);
    EXPECT_EQ(back->pages[0].before, intent.pages[0].before);
    EXPECT_EQ(back->pages[1].after, intent.pages[1].after);
    EXPECT_EQ(back->change.record, 17u);
    EXPECT_TRUE(back->change.indexed);
    EXPECT_EQ(back->change.before, intent.change.before);

    // Trailing bytes of an older, longer record do not matter.
    std::vector<std::uint8_t> longer = bytes;
    longer.resize(bytes.size() + 600, 0x55);
    EXPECT_TRUE(decodeIntent(longer.data(), longer.size()));

    // Torn at every length, one byte changed anywhere, or voided: no record.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(decodeIntent(bytes.data(), size)) << size;
    for (std::size_t at = 0; at < bytes.size(); at += 37) {
        std::vector<std::uint8_t> damaged = bytes;
        damaged[at] ^= 0x10;
        EXPECT_FALSE(decodeIntent(damaged.data(), damaged.size())) << at;
    }
    std::vector<std::uint8_t> voided = bytes;
    std::fill_n(voided.begin(), kIntentMarkSize, 0);
    EXPECT_FALSE(decodeIntent(voided.data(), voided.size()));

    // A page as found, as written, written in part, or written by another.
    const PageBefore& first = intent.pages[0];
    Page torn = first.after;
    std::copy(first.before.begin() + 200, first.before.end(), torn.begin() + 200);
    Page foreign = first.before;
    foreign[300] ^= 1;
    EXPECT_EQ(pageState(first, first.before), PageState::Before);
    EXPECT_EQ(pageState(first, first.after), PageState::Written);
    EXPECT_EQ(pageState(first, torn), PageState::Written);
    EXPECT_EQ(pageState(first, foreign), PageState::Foreign);

    EXPECT_EQ(counterDuring(40), 41u);
    EXPECT_EQ(counterAfter(40), 42u);
    EXPECT_EQ(counterDuring(41), 43u);  // left odd by an older program
    EXPECT_EQ(intentPath("/d/CLI00.CDX"), "/d/.CLI00.ESCRITA.CDX");
}

class KilledWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Full leaves: the new key splits one, and the write touches old
        // pages and new ones.
        for (int i = 0; i < 1500; ++i) table.append({std::to_string(100000 + i * 3), "A"});
        auto index = CompoundIndex::create(path, table.fields(), true);
        index->createTags({{"CODE", "CODE"}, {"NAME", "NAME+CODE"}}, table.count(), table.reader());
        record = table.append({"100001", "B"});
        pristine = readFile(path);
    }

    // A station that opens the index and adds the new record's keys, killed
    // at write `at`; answers whether it was killed (false: it ended first).
    bool killedAt(int at, bool half) {
        writeFile(path, pristine);
        std::remove(intentPath(path).c_str());
        const pid_t child = ::fork();
        if (child == 0) {
            auto index = CompoundIndex::open(path, table.fields(), true, false);
            test::KillingFileIo killing(at, half);
            ScopedFileIo scoped(killing);
            index->addRecord(record, table.record(record));
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status);
    }

    // The next station, reading the record from the table when `source`.
    std::unique_ptr<CompoundIndex> nextStation(bool source) {
        CompoundIndex::RecordSource records;
        if (source)
            records = [this](std::uint32_t n, std::vector<std::uint8_t>& out) {
                out.assign(table.record(n), table.record(n) + 1 + 6 + 1);
                return true;
            };
        return CompoundIndex::open(path, table.fields(), true, false, records);
    }

    std::string verify(CompoundIndex& index, std::uint32_t records) {
        return test::describe(index.verify(records, table.reader()));
    }

    TempDir dir;
    std::string path = dir.file("K.CDX");
    test::TestTable table{{{"CODE", 'C', 6, 0}, {"NAME", 'C', 1, 0}}};
    std::uint32_t record = 0;
    std::string pristine;
};

// Killed after each write (and half way through each), the next station's
// first look leaves a sound file: without the table to read, the change is
// taken back; with it, the record's keys are where the record says. Only
// after the last write (the counter made even) is the change simply done.
TEST_F(KilledWriteTest, TheNextStationTakesTheWriteBackOrFinishesIt) {
    int writes = 0;
    while (killedAt(writes + 1, false)) ++writes;
    // The intent record, the counter, pages, the counter again.
    ASSERT_GE(writes, 4);
    for (int at = 1; at <= writes; ++at) {
        for (const bool half : {false, true}) {
            const bool done = at == writes && !half;
            // An intent record torn is none: nothing after it was written.
            const bool recorded = !(at == 1 && half);
            for (const bool source : {false, true}) {
                ASSERT_TRUE(killedAt(at, half));
                auto next = nextStation(source);
                const bool held = done || (source && recorded);
                EXPECT_EQ(verify(*next, held ? record : record - 1), "")
                    << at << (half ? " half" : "") << (source ? " with the table" : "");
                EXPECT_EQ(test::walk(next->view(1)).size(), std::size_t(held ? record : record - 1));
            }
        }
    }
}

// Killed while its pages are being written; then another program writes
// one of those pages before any station of ours looks: nothing of the
// record is applied, that page stays as the other program left it.
TEST_F(KilledWriteTest, APageSomeoneElseRewroteKeepsTheRecordFromBeingApplied) {
    ASSERT_TRUE(killedAt(3, true));  // half way through the first run of pages
    const std::vector<std::uint8_t> bytes = [&] {
        const std::string text = readFile(intentPath(path));
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }();
    const auto intent = decodeIntent(bytes.data(), bytes.size());
    ASSERT_TRUE(intent);
    ASSERT_FALSE(intent->pages.empty());
    std::string killed = readFile(path);
    const std::int64_t foreign = intent->pages.back().offset;
    killed.replace(std::size_t(foreign) + 100, 4, "ZZZZ");
    writeFile(path, killed);

    auto next = nextStation(true);
    const std::string after = readFile(path);
    ASSERT_EQ(after.size(), killed.size());  // pages added by the write stay too
    EXPECT_EQ(after.substr(0, 8), killed.substr(0, 8));
    EXPECT_EQ(after.substr(12), killed.substr(12));
    EXPECT_EQ(std::uint8_t(after[11]) % 2, 0);  // others stop looking
}

// A record acted on once is not acted on again: finished, then the counter
// and the record put back as the killed write left them (as if the finishing
// station died just before its last write), the next look changes nothing.
TEST_F(KilledWriteTest, FinishingTwiceChangesNothingMore) {
    for (const bool source : {false, true}) {
        ASSERT_TRUE(killedAt(4, false));
        const std::string record = readFile(intentPath(path));
        const std::string stamp = readFile(path).substr(4, 8);
        nextStation(source);
        const std::string finished = readFile(path);

        std::string again = finished;
        again.replace(4, 8, stamp);
        writeFile(path, again);
        writeFile(intentPath(path), record);
        auto next = nextStation(source);
        const std::string after = readFile(path);
        EXPECT_EQ(after.substr(0, 4), finished.substr(0, 4)) << source;
        EXPECT_EQ(after.substr(12), finished.substr(12)) << source;
        EXPECT_EQ(verify(*next, source ? this->record : this->record - 1), "") << source;
    }
}

}  // namespace
}  // namespace corvane::engine::cdx
