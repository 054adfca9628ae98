/*
 * Exercises one WorkArea over a DBF table with character, numeric, date and logical fields. It
 * covers movement under the deleted-records rule, the blank phantom record past the end, field
 * errors, and the file bytes left by shared and exclusive append and by pack. It also checks area
 * numbering and aliases, memo fields, and file names of any letter case. Each fixture test creates
 * the table fresh in its own temporary folder. fill opens the table, appends and marks records,
 * commits and closes it, so a test reopens it before reading.
 */
#include "data/engine/workspace.h"
#include "support/error_recorder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace corvane::engine {
namespace {

using test::ErrorRecorder;
using test::readFile;
using test::TempDir;

class WorkAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(createTable(path(), {{"CODIGO", 'C', 4, 0},
                                         {"VALOR", 'N', 14, 2},
                                         {"DATA", 'D', 8, 0},
                                         {"ATIVO", 'L', 1, 0}}));
    }
    std::string path() const { return dir.file("ITENS.DBF"); }

    // Appends records with these codes; every other one deleted when asked.
    void fill(Workspace& ws, std::initializer_list<const char*> codes,
              std::initializer_list<int> deleted = {}) {
        ASSERT_TRUE(ws.use(path()));
        WorkArea* a = ws.current();
        int n = 0;
        for (const char* code : codes) {
            ++n;
            ASSERT_TRUE(a->append());
            // The lower-case field name still matches, since field names are found without regard
            // to case.
            a->putText("codigo", code);
            // n counts from 1, so the deleted list holds record numbers.
            if (std::find(deleted.begin(), deleted.end(), n) != deleted.end())
                a->deleteRecord();
        }
        a->commit();
        ws.closeAll();
    }

    // The codes met walking forward from the top.
    static std::string walk(WorkArea& a) {
        std::string out;
        for (a.goTop(); !a.eof(); a.skip()) out += a.text("CODIGO") + ",";
        return out;
    }

    TempDir dir;
};

TEST_F(WorkAreaTest, DeletedRecordsAreInvisibleOnlyWhenTheRuleIsOn) {
    Workspace ws;
    fill(ws, {"A", "B", "C", "D"}, {1, 3});
    ASSERT_TRUE(ws.use(path()));
    WorkArea& a = *ws.current();
    EXPECT_EQ(walk(a), "A,B,C,D,");
    // The rule lives in the workspace settings and applies to the area already open at its next
    // movement.
    ws.settings().deletedHidden = true;
    EXPECT_EQ(walk(a), "B,D,");
    a.goBottom();
    EXPECT_EQ(a.text("CODIGO"), "D");
    a.skip(-1);
    // Stepping back from D, record 4, passes over the deleted C to B, record 2.
    EXPECT_EQ(a.recNo(), 2u);
    a.skip(-1);  // before the first visible record: stays on it with bof
    EXPECT_TRUE(a.bof());
    EXPECT_FALSE(a.eof());
    EXPECT_EQ(a.recNo(), 2u);
    a.goTo(3);  // goto stands on an invisible record
    EXPECT_TRUE(a.deleted());
    EXPECT_EQ(a.text("CODIGO"), "C");
}

TEST_F(WorkAreaTest, PhantomRecordAtEndOfFileReadsBlank) {
    ErrorRecorder errors;
    Workspace ws;
    fill(ws, {"A", "B"});
    ASSERT_TRUE(ws.use(path()));
    WorkArea& a = *ws.current();
    a.goTo(1);
    a.put("VALOR", 12.5);  // unlocked in shared mode: refused, nothing stored
    a.goBottom();
    a.skip();
    EXPECT_TRUE(a.eof());
    // Past the last of 2 records the area stands on record 3, one past recCount. Every field reads
    // as its blank: spaces, 0, an empty date, false.
    EXPECT_EQ(a.recNo(), 3u);
    EXPECT_EQ(std::get<std::string>(a.get("CODIGO")), "    ");
    EXPECT_EQ(a.number("VALOR"), 0);
    EXPECT_TRUE(a.date("DATA").isEmpty());
    EXPECT_FALSE(a.logical("ATIVO"));
    a.skip();  // stays at the end
    EXPECT_TRUE(a.eof());
    a.skip(-1);
    EXPECT_EQ(a.recNo(), 2u);
    // goTo beyond the end lands on the same phantom record 3, not on 99.
    a.goTo(99);
    EXPECT_TRUE(a.eof());
    EXPECT_EQ(a.recNo(), 3u);
}

TEST_F(WorkAreaTest, EmptyTableHasBothFlagsAtTopAndBottom) {
    Workspace ws;
    ws.settings().deletedHidden = true;
    // The only record is deleted while the rule is on, so no record is visible although recCount
    // still counts it.
    fill(ws, {"A"}, {1});
    ASSERT_TRUE(ws.use(path()));
    WorkArea& a = *ws.current();
    for (auto move : {&WorkArea::goTop, &WorkArea::goBottom}) {
        (a.*move)();
        EXPECT_TRUE(a.eof());
        EXPECT_TRUE(a.bof());
        // Both moves land on the phantom record, one past the single stored record.
        EXPECT_EQ(a.recNo(), 2u);
    }
    EXPECT_EQ(a.recCount(), 1u);
}

TEST_F(WorkAreaTest, FieldErrorsFollowTheErrorTable) {
    ErrorRecorder errors;
    Workspace ws;
    fill(ws, {"A"});
    ASSERT_TRUE(ws.use(path()));
    WorkArea& a = *ws.current();
    // In shared mode a write needs the record lock, so it is taken first.
    ASSERT_TRUE(a.rlock());

    // The value is too wide for 14 characters with two decimals. The put fails, the error names
    // the field as its operation, and the field is left full of asterisks.
    EXPECT_FALSE(a.put("VALOR", 1e12));
    EXPECT_EQ(errors.last(), std::pair(34, 1021));
    EXPECT_EQ(errors.errors.back().operation, "VALOR");
    EXPECT_EQ(a.stored("VALOR"), std::string(14, '*'));

    // A number into a character field is refused, and the earlier text stays as it was.
    EXPECT_FALSE(a.put("CODIGO", 5.0));
    EXPECT_EQ(errors.last(), std::pair(33, 1020));
    EXPECT_EQ(a.text("CODIGO"), "A");

    EXPECT_FALSE(a.put("NADA", 5.0));
    EXPECT_EQ(errors.last(), std::pair(14, 1003));

    EXPECT_TRUE(a.put("valor", 1234.5));  // names without regard to case
    EXPECT_EQ(a.stored("VALOR"), "       1234.50");
    a.unlock();
    a.goTo(1);
    EXPECT_EQ(a.number("VALOR"), 1234.5);
    ws.closeAll();

    OpenOptions readOnly;
    readOnly.readOnly = true;
    ASSERT_TRUE(ws.use(path(), readOnly));
    // A read-only open still grants the record lock; only the write and the append are refused,
    // with the same error pair.
    EXPECT_TRUE(ws.current()->rlock());
    EXPECT_FALSE(ws.current()->put("VALOR", 1.0));
    EXPECT_EQ(errors.last(), std::pair(39, 1025));
    EXPECT_FALSE(ws.current()->append());
    EXPECT_EQ(errors.last(), std::pair(39, 1025));
}

TEST_F(WorkAreaTest, SharedAppendLeavesNoEndOfFileByteAndExclusiveCloseRestoresIt) {
    Workspace ws;
    ASSERT_TRUE(ws.use(path()));
    WorkArea& a = *ws.current();
    ASSERT_TRUE(a.append());
    EXPECT_EQ(a.recNo(), 1u);
    EXPECT_EQ(a.lockedRecords(), std::vector<std::uint32_t>{1});
    // The record is in the file at once, over the end-of-file byte, marked
    // deleted until it is first written.
    std::string bytes = readFile(path());
    // Header: 32 bytes, plus 32 per field for 4 fields, plus 2. Record: the deletion flag plus
    // widths 4, 14, 8 and 1, making 28 bytes.
    const std::size_t header = 32 + 4 * 32 + 2, record = 1 + 4 + 14 + 8 + 1;
    ASSERT_EQ(bytes.size(), header + record);
    EXPECT_EQ(bytes.substr(header), "*" + std::string(record - 1, ' '));
    // The file marks the new record deleted, yet the area reports it as not deleted.
    EXPECT_FALSE(a.deleted());
    EXPECT_EQ(bytes[4], 1);  // header count rewritten by the append
    a.putText("CODIGO", "X");
    ws.closeAll();
    bytes = readFile(path());
    ASSERT_EQ(bytes.size(), header + record);  // still no 0x1A when shared

    OpenOptions exclusive;
    exclusive.shared = false;
    ASSERT_TRUE(ws.use(path(), exclusive));
    ASSERT_TRUE(ws.current()->append());
    ws.current()->putText("CODIGO", "Y");
    ws.closeAll();
    bytes = readFile(path());
    // The exclusive close adds one end-of-file byte after the two records.
    ASSERT_EQ(bytes.size(), header + 2 * record + 1);
    EXPECT_EQ(bytes.back(), '\x1A');
    EXPECT_EQ(bytes[4], 2);
}

TEST_F(WorkAreaTest, PackNeedsExclusiveUseAndKeepsOrder) {
    ErrorRecorder errors;
    Workspace ws;
    fill(ws, {"A", "B", "C", "D", "E"}, {2, 3, 5});
    ASSERT_TRUE(ws.use(path()));
    // A shared open refuses pack, and all 5 records stay.
    EXPECT_FALSE(ws.current()->pack());
    EXPECT_EQ(errors.last(), std::pair(37, 1023));
    EXPECT_EQ(ws.current()->recCount(), 5u);
    ws.closeAll();

    OpenOptions exclusive;
    exclusive.shared = false;
    ASSERT_TRUE(ws.use(path(), exclusive));
    ASSERT_TRUE(ws.current()->pack());
    // Records 2, 3 and 5 were deleted, so A and D remain, in their original order.
    EXPECT_EQ(walk(*ws.current()), "A,D,");
    ws.closeAll();
    const std::string bytes = readFile(path());
    // 162 is this table's header (32 + 4 * 32 + 2), followed by two 28-byte records and the end
    // byte.
    EXPECT_EQ(bytes.size(), 162u + 2 * 28 + 1);
    EXPECT_EQ(bytes.back(), '\x1A');
    EXPECT_EQ(bytes[4], 2);
}

TEST_F(WorkAreaTest, WorkAreasAreNumberedAndReachedByAlias) {
    ErrorRecorder errors;
    ASSERT_TRUE(createTable(dir.file("OUTRA.DBF"), {{"X", 'C', 1, 0}}));
    Workspace ws;
    OpenOptions aliased;
    aliased.alias = "ite";
    ASSERT_TRUE(ws.use(dir.file("itens"), aliased));  // any letter case, ".dbf" added
    ASSERT_TRUE(ws.use(dir.file("OUTRA")));
    // The second table opened takes number 2 and becomes the current area.
    EXPECT_EQ(ws.currentNumber(), 2);
    EXPECT_EQ(ws.area("ITE")->number(), 1);
    // Without an alias option the alias comes from the file name, and look-ups by alias ignore
    // letter case.
    EXPECT_EQ(ws.area("outra")->alias(), "OUTRA");
    // An unknown alias gives null and records an error.
    EXPECT_EQ(ws.area("CLI"), nullptr);
    EXPECT_EQ(errors.last(), std::pair(15, 1002));
    EXPECT_FALSE(ws.use(dir.file("OUTRA")));  // alias in use
    EXPECT_EQ(errors.last().first, 18);
    ws.select(1);
    ws.closeArea();
    ASSERT_TRUE(ws.use(dir.file("ITENS")));  // takes the lowest free number
    EXPECT_EQ(ws.currentNumber(), 1);
    // Area 1's number was reused, so two areas are open again.
    EXPECT_EQ(ws.areas().size(), 2u);
}

}  // namespace
}  // namespace corvane::engine

namespace corvane::engine {
namespace {

TEST(MemoField, TextsLiveInTheMemoFileAndReadBack) {
    test::TempDir dir;
    ASSERT_TRUE(createTable(dir.file("PAG.DBF"), {{"NUM", 'N', 4, 0}, {"TEXTO", 'M', 10, 0}}));
    Workspace ws;
    ASSERT_TRUE(ws.use(dir.file("PAG")));
    WorkArea& a = *ws.current();
    const std::string long100(100, 'x');
    // Three texts: one with an accented letter and a line break, one of 100 characters, and an
    // empty one.
    for (const std::string& text : {std::string("Página 1\r\nlinha"), long100, std::string()}) {
        ASSERT_TRUE(a.append());
        ASSERT_TRUE(a.put("TEXTO", text));
    }
    a.commit();
    a.goTo(2);
    EXPECT_EQ(std::get<std::string>(a.get("TEXTO")), long100);
    EXPECT_EQ(a.stored("TEXTO"), "         9");  // the first text fits block 8
    a.goTo(3);
    EXPECT_EQ(std::get<std::string>(a.get("TEXTO")), "");
    // An empty text takes no block, so its pointer field stays blank.
    EXPECT_EQ(a.stored("TEXTO"), std::string(10, ' '));
    a.goTo(1);
    EXPECT_EQ(std::get<std::string>(a.get("TEXTO")), "Página 1\r\nlinha");

    // At 64 bytes a block, offset 512 is block 8, where the first text went.
    const std::string fpt = test::readFile(dir.file("PAG.FPT"));
    EXPECT_EQ(fpt.substr(0, 4), std::string("\0\0\0\x0B", 4));  // 108 bytes took blocks 9, 10
    EXPECT_EQ(fpt.substr(6, 2), std::string("\0\x40", 2));     // block size 64
    EXPECT_EQ(fpt.substr(512, 8), std::string("\0\0\0\x01\0\0\0\x10", 8));  // text, 16 bytes
}

// Tables copied from another system often come with lower-case names: the
// table, its index and its memo file are found whatever their letter case,
// and writes go to those same files.
TEST(FileNames, LowerCaseFilesAreFoundWithTheirIndexAndMemos) {
    test::TempDir dir;
    ASSERT_TRUE(createTable(dir.file("PAG.DBF"), {{"NUM", 'C', 4, 0}, {"TEXTO", 'M', 10, 0}}));
    {
        Workspace ws;
        ASSERT_TRUE(ws.use(dir.file("PAG")));
        WorkArea& a = *ws.current();
        ASSERT_TRUE(a.append());
        ASSERT_TRUE(a.put("NUM", std::string("0002")));
        ASSERT_TRUE(a.put("TEXTO", std::string("segunda")));
        a.commit();
        a.unlock();
        // ordCreate builds a tag in the table's index file, so the folder gains a CDX beside the
        // DBF and FPT.
        ASSERT_TRUE(a.ordCreate("PAG001", "NUM"));
        ASSERT_TRUE(ws.closeAll());
    }
    for (const char* ext : {"DBF", "CDX", "FPT"}) {
        std::string lower = std::string("pag.") + ext;
        // The whole name is lower-cased, extension included, so PAG.CDX becomes pag.cdx.
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        std::filesystem::rename(dir.file(std::string("PAG.") + ext), dir.file(lower));
    }

    Workspace ws;
    // The table is opened by its upper-case name, though only lower-case files exist now.
    ASSERT_TRUE(ws.use(dir.file("PAG")));
    WorkArea& a = *ws.current();
    EXPECT_EQ(a.orderCount(), 1);
    ASSERT_TRUE(a.append());
    ASSERT_TRUE(a.put("NUM", std::string("0001")));
    ASSERT_TRUE(a.put("TEXTO", std::string("primeira")));
    a.commit();
    a.unlock();
    // Order 1 sorts by NUM, so 0001, added now, comes before 0002 from the first session, showing
    // the reopened index was updated.
    a.setOrder(1);
    a.goTop();
    EXPECT_EQ(std::get<std::string>(a.get("TEXTO")), "primeira");
    a.skip();
    EXPECT_EQ(std::get<std::string>(a.get("TEXTO")), "segunda");
    ASSERT_TRUE(ws.closeAll());
    // Hidden side files (the index's record of a write under way) aside.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().front() != '.') names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // No upper-case copies appear, so the writes went to the renamed files.
    EXPECT_EQ(names, (std::vector<std::string>{"pag.cdx", "pag.dbf", "pag.fpt"}));
}

}  // namespace
}  // namespace corvane::engine
