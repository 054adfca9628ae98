// Work areas over their compound index: orders, seeks, scopes, key positions
// and key upkeep as records change.
#include "data/engine/workspace.h"
#include "support/error_recorder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace corvane::engine {
namespace {

using test::ErrorRecorder;
using test::TempDir;

class OrderedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(createTable(path(), {{"IOR_CodORC", 'C', 10, 0},
                                         {"IOR_Sequen", 'C', 3, 0},
                                         {"IOR_Valor", 'N', 14, 2},
                                         {"IOR_Data", 'D', 8, 0}}));
        ws.settings().deletedHidden = true;
        ASSERT_TRUE(ws.use(path()));
        area = ws.current();
        // Quote lines: quotes 2, 1, 3 with their sequences out of order.
        const char* rows[][2] = {{"0000000002", "001"}, {"0000000001", "002"},
                                 {"0000000001", "001"}, {"0000000003", "001"},
                                 {"0000000002", "002"}, {"0000000001", "003"}};
        int n = 0;
        for (auto& row : rows) {
            ASSERT_TRUE(area->append());
            area->put("IOR_CodORC", std::string(row[0]));
            area->put("IOR_Sequen", std::string(row[1]));
            area->put("IOR_Valor", double(++n * 10));
            area->put("IOR_Data", Date::fromYmd(2008, 3, n));
        }
        area->commit();
        area->unlock();
        ASSERT_TRUE(area->ordCreate("IOR001", "IOR_CodORC"));
        ASSERT_TRUE(area->ordCreate("IOR002", "IOR_CODORC+IOR_Sequen", true));
        ASSERT_TRUE(area->ordCreate("IOR003", "DAY(ior_data)"));
    }
    std::string path() const { return dir.file("IOR00.DBF"); }

    // "record:sequence" walking the current order from the top.
    std::string walk() {
        std::string out;
        for (area->goTop(); !area->eof(); area->skip())
            out += std::to_string(area->recNo()) + ":" + area->text("IOR_Sequen") + " ";
        return out;
    }

    TempDir dir;
    Workspace ws;
    WorkArea* area = nullptr;
};

TEST_F(OrderedTest, CreatingTagsSetsTheHeaderFlagAndTheLastTagControls) {
    EXPECT_EQ(area->indexOrd(), 3);
    EXPECT_EQ(area->orderCount(), 3);
    EXPECT_EQ(test::readFile(path())[28], 1);
    EXPECT_TRUE(std::filesystem::exists(dir.file("IOR00.CDX")));
    ws.closeAll();
    ASSERT_TRUE(ws.use(dir.file("ior00")));
    area = ws.current();
    EXPECT_TRUE(area->indexOpen());
    EXPECT_EQ(area->indexOrd(), 0);  // opening leaves natural order, at the top
    EXPECT_EQ(area->recNo(), 1u);
    EXPECT_EQ(area->orderInfo(2)->name, "IOR002");
    EXPECT_EQ(area->orderInfo(2)->expression, "IOR_CODORC+IOR_Sequen");
    EXPECT_TRUE(area->orderInfo(2)->descending);
    EXPECT_EQ(area->orderByName("ior003"), 3);
}

TEST_F(OrderedTest, DescendingTagWithScopesShowsOneQuoteHighestLineFirst) {
    area->setOrder(2);
    ASSERT_TRUE(area->ordScope(0, std::string("0000000001999")));
    ASSERT_TRUE(area->ordScope(1, std::string("0000000001000")));
    EXPECT_EQ(walk(), "6:003 2:002 3:001 ");
    EXPECT_EQ(area->ordKeyCount(), 3);
    area->goBottom();
    EXPECT_EQ(area->recNo(), 3u);
    EXPECT_EQ(area->ordKeyNo(), 3);
    area->skip(-5);
    EXPECT_TRUE(area->bof());
    EXPECT_EQ(area->recNo(), 6u);

    // The scope stays with its tag while another order controls.
    area->setOrder(1);
    EXPECT_EQ(area->ordKeyCount(), 6);
    area->setOrder(2);
    EXPECT_EQ(area->ordKeyCount(), 3);
    area->ordScope(0, std::nullopt);
    area->ordScope(1, std::nullopt);
    EXPECT_EQ(walk(), "4:001 5:002 1:001 6:003 2:002 3:001 ");
}

TEST_F(OrderedTest, SeeksFindPrefixesSoftSeeksStopOnTheNextKey) {
    area->setOrder(2);
    EXPECT_TRUE(area->seek(std::string("0000000001")));  // highest line of quote 1
    EXPECT_EQ(area->recNo(), 6u);

    area->setOrder(1);
    struct Case {
        const char* value;
        bool soft;
        bool found;
        bool eof;
        std::uint32_t record;
    } cases[] = {
        {"0000000002", false, true, false, 1},  // equal keys: lowest record first
        {"000000000", false, true, false, 2},   // a prefix
        {"0000000004", false, false, true, 7},
        {"0000000004", true, false, true, 7},   // beyond every key
    };
    for (const Case& c : cases) {
        EXPECT_EQ(area->seek(std::string(c.value), c.soft), c.found) << c.value;
        EXPECT_EQ(area->found(), c.found);
        EXPECT_EQ(area->eof(), c.eof) << c.value;
        EXPECT_EQ(area->recNo(), c.record) << c.value;
    }

    area->setOrder(3);  // numeric key: day of the month
    EXPECT_TRUE(area->seek(4.0));
    EXPECT_EQ(area->recNo(), 4u);
    EXPECT_FALSE(area->seek(3.5, true));  // absent: soft seek stops on the next key
    EXPECT_FALSE(area->eof());
    EXPECT_EQ(area->recNo(), 4u);
    EXPECT_FALSE(area->seek(3.5));
    EXPECT_TRUE(area->eof());
    ErrorRecorder errors;
    EXPECT_FALSE(area->seek(std::string("4")));
    EXPECT_EQ(errors.last(), std::pair(33, 1020));
}

TEST_F(OrderedTest, ScopeOutsideEveryKeyGivesAnEmptyView) {
    area->setOrder(1);
    area->ordScope(0, std::string("AAAA"));
    area->ordScope(1, std::string("AAAA"));
    area->goTop();
    EXPECT_TRUE(area->eof());
    EXPECT_TRUE(area->bof());
    EXPECT_EQ(area->ordKeyCount(), 0);
    area->goBottom();
    EXPECT_TRUE(area->eof());
}

TEST_F(OrderedTest, DeletedRecordsAreSkippedButCounted) {
    area->setOrder(1);
    area->goTo(3);  // quote 1, line 001
    ASSERT_TRUE(area->rlock());
    area->deleteRecord();
    area->goTo(4);  // quote 3, the last key
    ASSERT_TRUE(area->rlock());
    area->deleteRecord();
    area->unlock();
    EXPECT_EQ(walk(), "2:002 6:003 1:001 5:002 ");
    EXPECT_EQ(area->ordKeyCount(), 6);
    area->goBottom();
    EXPECT_EQ(area->recNo(), 5u);
    EXPECT_EQ(area->ordKeyNo(), 5);  // positions count the deleted key before it
    EXPECT_TRUE(area->seek(std::string("0000000003")) == false);
    EXPECT_TRUE(area->eof());
    ASSERT_TRUE(area->ordKeyGoto(2));
    EXPECT_EQ(area->recNo(), 3u);  // key positions reach deleted records too
}

TEST_F(OrderedTest, ChangedKeysMoveInEveryTagWhenTheRecordIsWritten) {
    area->setOrder(1);
    area->goTo(1);
    ASSERT_TRUE(area->rlock());
    area->put("IOR_CodORC", std::string("0000000000"));
    area->put("IOR_Data", Date());
    area->skip();  // moving writes the record and its keys
    area->unlock();
    area->goTop();
    EXPECT_EQ(area->recNo(), 1u);
    area->setOrder(3);
    area->goTop();
    EXPECT_EQ(area->recNo(), 1u);  // the empty date is day 0

    ASSERT_TRUE(area->append());
    area->put("IOR_CodORC", std::string("0000000001"));
    area->put("IOR_Sequen", std::string("004"));
    area->commit();
    area->unlock();
    area->setOrder(2);
    EXPECT_TRUE(area->seek(std::string("0000000001")));
    EXPECT_EQ(area->recNo(), 7u);

    const auto problems = area->index()->verify(area->recCount(), [&](std::uint32_t n) {
        static std::string bytes;
        bytes = test::readFile(path()).substr(32 * 5 + 2 + (n - 1) * 36, 36);
        return reinterpret_cast<const std::uint8_t*>(bytes.data());
    });
    EXPECT_TRUE(problems.empty());
}

TEST_F(OrderedTest, AnotherStationSeesCommittedKeysAndIndexedLockOffsets) {
    Workspace other;
    ASSERT_TRUE(other.use(path()));
    WorkArea& b = *other.current();
    b.setOrder(1);
    EXPECT_FALSE(b.seek(std::string("0000000009")));

    ASSERT_TRUE(area->append());
    area->put("IOR_CodORC", std::string("0000000009"));
    area->commit();
    // Walking on from where it stood, B meets the new record too.
    b.goTo(4);  // quote 3, the last key before the new one
    b.skip();
    EXPECT_EQ(b.recNo(), 7u);
    EXPECT_FALSE(b.eof());
    EXPECT_TRUE(b.seek(std::string("0000000009")));
    EXPECT_EQ(b.recNo(), 7u);

    // With the index open, record n is locked at 0x7FFFFFFE - n.
    const int fd = ::open(path().c_str(), O_RDWR);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_start = 0x7FFFFFFE - 7;
    fl.l_len = 1;
    ::fcntl(fd, F_OFD_GETLK, &fl);
    EXPECT_NE(fl.l_type, F_UNLCK);
    ::close(fd);
    EXPECT_FALSE(b.rlock());
    area->unlock();
    EXPECT_TRUE(b.rlock());
}

// Station B walks one step at a time while station A changes the table
// between B's steps: every step of B lands where a station that has just
// opened the table lands stepping from B's record.
TEST_F(OrderedTest, AWalkFollowsWhatOtherStationsChangeBetweenItsSteps) {
    ws.settings().deletedHidden = true;
    for (int n = 0; n < 400; ++n) {
        ASSERT_TRUE(area->append());
        area->put("IOR_CodORC", std::to_string(1000000000 + n * 7 % 400));
        area->put("IOR_Sequen", std::to_string(n % 1000));
    }
    area->commit();
    area->unlock();

    for (const int order : {1, 2}) {
        SCOPED_TRACE(order);
        Workspace stationB;
        stationB.settings().deletedHidden = true;
        ASSERT_TRUE(stationB.use(path()));
        WorkArea& b = *stationB.current();
        b.setOrder(order);
        area->setOrder(order);
        // Where a fresh station steps to from record `from`; 0 at the end.
        const auto freshStep = [&](std::uint32_t from) {
            Workspace fresh;
            fresh.settings().deletedHidden = true;
            EXPECT_TRUE(fresh.use(path()));
            WorkArea& c = *fresh.current();
            c.setOrder(order);
            c.goTo(from);
            c.skip();
            return c.eof() ? 0u : c.recNo();
        };
        int steps = 0;
        for (b.goTop(); !b.eof() && steps < 150; ++steps) {
            const std::uint32_t next = freshStep(b.recNo());
            switch (steps % 4) {
                case 0:  // a new record with B's key, right after it
                    ASSERT_TRUE(area->append());
                    area->put("IOR_CodORC", b.get("IOR_CodORC"));
                    area->put("IOR_Sequen", b.get("IOR_Sequen"));
                    break;
                case 1:  // the next record moves far away
                    if (next == 0) break;
                    area->goTo(next);
                    ASSERT_TRUE(area->rlock());
                    area->put("IOR_CodORC", std::string(order == 1 ? "9" : "0"));
                    break;
                case 2:  // the next record is deleted
                    if (next == 0) break;
                    area->goTo(next);
                    ASSERT_TRUE(area->rlock());
                    area->deleteRecord();
                    break;
                case 3:  // enough keys next to B's to split its leaf
                    for (int i = 0; i < 30; ++i) {
                        ASSERT_TRUE(area->append());
                        area->put("IOR_CodORC", b.get("IOR_CodORC"));
                    }
                    break;
            }
            area->commit();
            area->unlock();
            const std::uint32_t expected = freshStep(b.recNo());
            b.skip();
            EXPECT_EQ(b.eof() ? 0u : b.recNo(), expected) << "step " << steps;
        }
        EXPECT_EQ(steps, 150);
    }
}

TEST_F(OrderedTest, PackRebuildsEveryTag) {
    area->goTo(2);
    ASSERT_TRUE(area->rlock());
    area->deleteRecord();
    ws.closeAll();
    OpenOptions exclusive;
    exclusive.shared = false;
    ASSERT_TRUE(ws.use(path(), exclusive));
    area = ws.current();
    ASSERT_TRUE(area->pack());
    EXPECT_EQ(area->recCount(), 5u);
    area->setOrder(2);
    area->ordScope(0, std::string("0000000001999"));
    area->ordScope(1, std::string("0000000001000"));
    EXPECT_EQ(walk(), "5:003 2:001 ");
    EXPECT_EQ(area->ordKeyCount(), 2);
}

}  // namespace
}  // namespace corvane::engine
