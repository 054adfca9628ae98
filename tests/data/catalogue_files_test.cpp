/*
 * Checks how the catalogue's tables come to exist on disk and are opened: CRIA_ARQUIVOS creates
 * whatever is missing in a folder and announces each file, OPEN_FILES opens tables by their codes
 * into a Workspace, readSwitches reads the three access switches of C000, and missingTables names
 * data tables a folder has lost. Every test starts from an empty TempDir, and create() runs the
 * creation there with a fixed version string, returning the messages in order.
 */
#include "data/catalogue.h"
#include "data/catalogue_files.h"
#include "data/switch_cipher.h"

#include "support/error_recorder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane::data {
namespace {

using engine::Workspace;
using test::TempDir;

std::set<std::string> filesIn(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    return names;
}

std::vector<std::string> create(Workspace& ws, const TempDir& dir) {
    std::vector<std::string> messages;
    // The version string passed here is what VERSAO holds afterwards.
    CRIA_ARQUIVOS(ws, dir.path().string(), "1.0.3-17032008",
                  [&](const std::string& m) { messages.push_back(m); });
    return messages;
}

TEST(CatalogueFiles, FirstRunCreatesEveryFileWithItsMessagesInOrder) {
    TempDir dir;
    Workspace ws;
    ws.settings().deletedHidden = true;
    const std::vector<std::string> expected = {
        "Criando Arquivo GRI00.DBF", "Criando Arquivo GRI00.CDX", "Criando Arquivo GRC00.DBF",
        "Criando Arquivo GRC00.CDX", "Criando Arquivo VERSAO.DBF", "Criando Arquivo CLI00.DBF",
        "Criando Arquivo CLI00.CDX", "Criando Arquivo USU00.DBF", "Criando Arquivo USU00.CDX",
        "Criando Arquivo EMP00.DBF", "Criando Arquivo C000.DBF",  "Criando Arquivo PER00.DBF",
        "Criando Arquivo PER00.CDX", "Criando Arquivo LOG00.DBF", "Criando Arquivo LOG00.CDX",
        "Criando Arquivo ITE00.DBF", "Criando Arquivo ITE00.CDX", "Criando Arquivo ORC00.DBF",
        "Criando Arquivo ORC00.CDX", "Criando Arquivo IOR00.DBF", "Criando Arquivo IOR00.CDX"};
    // Each table with an index is announced before its index; the scratch table, TOR00, is made
    // without a message.
    EXPECT_EQ(create(ws, dir), expected);
    // Creation closes every area it opened.
    EXPECT_TRUE(ws.areas().empty());

    const std::set<std::string> files = filesIn(dir);
    // Thirteen tables; all but VERSAO, EMP00 and C000 have an index file.
    EXPECT_EQ(files.size(), 13u + 10u) << ::testing::PrintToString(files);
    for (const TableDefinition& t : catalogue()) {
        EXPECT_TRUE(files.count(t.dbfName())) << t.base;
        EXPECT_EQ(files.count(t.cdxName()), t.tags.empty() ? 0u : 1u) << t.base;
        // use takes the base name without an extension.
        ASSERT_TRUE(ws.use(dir.file(t.base)));
        engine::WorkArea& a = *ws.current();
        ASSERT_EQ(a.fields().size(), t.fields.size());
        for (std::size_t i = 0; i < t.fields.size(); ++i) {
            // Date fields take eight bytes whatever length the catalogue gives them.
            EXPECT_EQ(a.fields()[i].length, t.fields[i].type == 'D' ? 8 : t.fields[i].length);
            EXPECT_EQ(a.fields()[i].type, t.fields[i].type);
        }
        ASSERT_EQ(a.orderCount(), int(t.tags.size())) << t.base;
        for (std::size_t i = 0; i < t.tags.size(); ++i) {
            EXPECT_EQ(a.orderInfo(int(i) + 1)->name, t.tags[i].name);
            EXPECT_EQ(a.orderInfo(int(i) + 1)->expression, t.tags[i].expression);
            // Only the second tag of IOR00 runs descending.
            EXPECT_EQ(a.orderInfo(int(i) + 1)->descending, t.base == "IOR00" && i == 1);
        }
        ws.closeAll();
    }

    ASSERT_TRUE(ws.use(dir.file("EMP00")));
    EXPECT_EQ(ws.current()->recCount(), 1u);
    EXPECT_EQ(ws.current()->text("EMP_Codigo"), "001");
    EXPECT_EQ(ws.current()->text("EMP_Nome"), "AQUI O NOME DE SUA EMPRESA");
    EXPECT_EQ(ws.current()->date("EMP_Valid"), engine::Date::fromYmd(2001, 1, 1));
    ASSERT_TRUE(ws.use(dir.file("VERSAO")));
    EXPECT_EQ(ws.current()->text("VERSAO"), "1.0.3-17032008");
    ASSERT_TRUE(ws.use(dir.file("C000")));
    // A fresh C000 has every switch off.
    const AccessSwitches off = readSwitches(*ws.current());
    EXPECT_FALSE(off.login);
    EXPECT_FALSE(off.permissions);
    EXPECT_FALSE(off.activityLog);
}

TEST(CatalogueFiles, OneRecordTablesEndInTheEndOfFileByteAndEveryFileNameIsUpperCase) {
    TempDir dir;
    Workspace ws;
    create(ws, dir);
    const struct {
        const char* file;
        std::uintmax_t size;
    } sizes[] = {{"VERSAO.DBF", 98}, {"EMP00.DBF", 1116}, {"C000.DBF", 162}};
    for (const auto& expected : sizes) {
        const std::string bytes = test::readFile(dir.file(expected.file));
        EXPECT_EQ(bytes.size(), expected.size) << expected.file;
        // The last byte must be 0x1A, the dBase end-of-file mark.
        EXPECT_EQ(bytes.back(), '\x1A') << expected.file;
    }
    for (const std::string& name : filesIn(dir)) {
        std::string upper = name;
        // Cast to unsigned char before toupper, as a negative char would be undefined there.
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(name, upper);
    }
}

TEST(CatalogueFiles, ATableCutShortReachesTheErrorHandlerAsCorruptionOfItsFile) {
    TempDir dir;
    Workspace ws;
    create(ws, dir);
    OPEN_FILES(ws, {"ITE"}, "", dir.path().string());
    for (const char* code : {"0000000001", "0000000002"}) {
        ASSERT_TRUE(ws.current()->append());
        ws.current()->put("ITE_Codigo", std::string(code));
    }
    ws.closeAll();
    std::string bytes = test::readFile(dir.file("ITE00.DBF"));
    // Cutting bytes off the end leaves ITE00.DBF short of the two records written.
    bytes.resize(bytes.size() - 382);
    test::writeFile(dir.file("ITE00.DBF"), bytes);

    test::ErrorRecorder errors;
    OPEN_FILES(ws, {"ITE"}, "", dir.path().string());
    // The table is not opened; the handler gets one error with the pair 32, 1012 and the file's
    // full path, and it is not classed as a network error.
    EXPECT_EQ(ws.find("ITE"), nullptr);
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_EQ(errors.last(), std::pair(32, 1012));
    EXPECT_EQ(errors.errors.back().fileName, dir.file("ITE00.DBF"));
    EXPECT_FALSE(engine::isNetworkError(errors.errors.back()));
}

TEST(CatalogueFiles, LaterRunsRebuildTheScratchTableAndOnlyMissingIndexes) {
    TempDir dir;
    Workspace ws;
    create(ws, dir);
    // Something in the scratch table must not survive the next run.
    ASSERT_TRUE(ws.use(dir.file("TOR00"), {"", false, false}));
    ASSERT_TRUE(ws.current()->append());
    ws.closeAll();

    // A second run announces nothing, yet TOR00 comes back empty with its five orders.
    EXPECT_TRUE(create(ws, dir).empty());
    ASSERT_TRUE(ws.use(dir.file("TOR00"), {"", false, false}));
    EXPECT_EQ(ws.current()->recCount(), 0u);
    EXPECT_EQ(ws.current()->orderCount(), 5);
    ws.closeAll();

    std::filesystem::remove(dir.file("CLI00.CDX"));
    // Only the one index removed is created again and announced.
    EXPECT_EQ(create(ws, dir), std::vector<std::string>{"Criando Arquivo CLI00.CDX"});
    EXPECT_TRUE(std::filesystem::exists(dir.file("CLI00.CDX")));
}

TEST(CatalogueFiles, OpenFilesUsesTheFixedOrderAndExactCodes) {
    TempDir dir, data;
    Workspace ws;
    create(ws, dir);
    create(ws, data);
    const std::string prefix = data.path().string() + "/";
    // FLU, REC and TO name no table and are skipped; TO does not match TOR, as codes must be
    // exact.
    OPEN_FILES(ws, {"ORC", "FLU", "CLI", "REC", "TO", "TOR"}, prefix, dir.path().string());
    const auto areas = ws.areas();
    // Areas come in the fixed order CLI, ORC, TOR whatever the request order, and the last opened
    // is current.
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_EQ(areas[0]->alias(), "CLI");
    EXPECT_EQ(areas[1]->alias(), "ORC");
    EXPECT_EQ(areas[2]->alias(), "TOR");
    EXPECT_EQ(ws.current()->alias(), "TOR");
    EXPECT_TRUE(areas[0]->shared());
    // CLI opens shared from the prefix folder; TOR opens unshared from the working folder.
    EXPECT_EQ(areas[0]->path(), prefix + "CLI00.DBF");
    EXPECT_FALSE(areas[2]->shared());
    EXPECT_EQ(areas[2]->path(), dir.file("TOR00.DBF"));
    // No order is selected after opening.
    EXPECT_EQ(areas[0]->indexOrd(), 0);
    ws.closeAll();

    // With an empty prefix the data tables come from the working folder as well.
    OPEN_FILES(ws, {"ORC", "CLI"}, "", dir.path().string());
    EXPECT_EQ(ws.current()->alias(), "ORC");
    EXPECT_EQ(ws.area("CLI")->path(), dir.file("CLI00.DBF"));
}

TEST(CatalogueFiles, ATableHeldExclusivelyElsewhereIsLeftUnopenedQuietly) {
    TempDir dir;
    Workspace ws, other;
    create(ws, dir);
    // The other workspace holds CLI00 exclusively, standing for another station.
    ASSERT_TRUE(other.use(dir.file("CLI00"), {"", false, false}));
    test::ErrorRecorder errors;
    OPEN_FILES(ws, {"CLI"}, "", dir.path().string());
    // The failure sets the network flag and records one error instead of opening the table.
    EXPECT_TRUE(engine::networkError());
    EXPECT_EQ(ws.find("CLI"), nullptr);
    EXPECT_TRUE(errors.errors.size() == 1);
    OPEN_FILES(ws, {"ITE"}, "", dir.path().string());  // the next open clears the flag
    EXPECT_FALSE(engine::networkError());
    EXPECT_NE(ws.find("ITE"), nullptr);
}

TEST(CatalogueFiles, QuoteLinesSeekLandsOnTheHighestLine) {
    TempDir dir;
    Workspace ws;
    create(ws, dir);
    OPEN_FILES(ws, {"IOR"}, "", dir.path().string());
    engine::WorkArea& lines = *ws.current();
    // Sequences go in out of order; tag 2, the descending one, must still put 003 first for the
    // quote.
    for (const char* seq : {"002", "001", "003"}) {
        ASSERT_TRUE(lines.append());
        lines.put("IOR_CodORC", std::string("0000000007"));
        lines.put("IOR_Sequen", std::string(seq));
    }
    // Committed and unlocked before the order changes and the seek runs.
    lines.commit();
    lines.unlock();
    lines.setOrder(2);
    ASSERT_TRUE(lines.seek(std::string("0000000007")));
    EXPECT_EQ(lines.text("IOR_Sequen"), "003");
}

TEST(CatalogueFiles, SwitchesReadOffOnlyFromTheirOffWords) {
    TempDir dir;
    Workspace ws;
    create(ws, dir);
    OPEN_FILES(ws, {"C00"}, "", dir.path().string());
    engine::WorkArea& c = *ws.current();
    // A blank or unreadable switch reads on; only an off word turns a switch off.
    struct Case {
        std::string c1, c2, c3;
        bool login, permissions, log;
    } cases[] = {
        {switchField("Yes"), switchField("Sim"), switchField("Si"), true, true, true},
        {switchField("No"), switchField("Nao"), switchField("No"), false, false, false},
        {"", "garbage", switchField("Nope"), true, true, false},  // begins with "No"
    };
    for (const Case& k : cases) {
        c.goTop();
        // The single record is locked before its three switches are written.
        ASSERT_TRUE(c.rlock());
        c.put("C_1", k.c1);
        c.put("C_2", k.c2);
        c.put("C_3", k.c3);
        c.unlock();
        const AccessSwitches s = readSwitches(c);
        EXPECT_EQ(s.login, k.login);
        EXPECT_EQ(s.permissions, k.permissions);
        EXPECT_EQ(s.activityLog, k.log);
    }
}

TEST(CatalogueFiles, ASwitchTableMadeAgainBesideUsersKeepsThemOut) {
    // One letter per record: "d" deleted, "a" not.
    const auto fill = [](Workspace& ws, const std::string& file, const char* field,
                         const char* records) {
        ASSERT_TRUE(ws.use(file));
        for (const char* r = records; *r; ++r) {
            ASSERT_TRUE(ws.current()->append());
            // Codes run "0001", "0002" and so on by position in the letter string.
            ws.current()->putText(field, "000" + std::to_string(r - records + 1));
            if (*r == 'd') ws.current()->deleteRecord();
            ws.current()->commit();
        }
        ws.closeAll();
    };
    const struct {
        const char* users;
        const char* permissions;
        bool loginAndLog;
        bool enforced;
    } cases[] = {
        {"", "", false, false},    {"a", "a", true, true},  {"dd", "a", false, false},
        {"da", "da", true, true},  {"a", "", true, false},  {"a", "d", true, false},
    };
    // Login and the activity log go on when USU00 keeps a user not deleted; permissions are
    // enforced only when PER00 also keeps one, e.g. "dd" with "a" leaves all off and "a" with "d"
    // enforces nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("USU00 \"") + c.users + "\", PER00 \"" + c.permissions + "\"");
        TempDir dir;
        Workspace ws;
        create(ws, dir);
        fill(ws, dir.file("USU00"), "USU_Codigo", c.users);
        fill(ws, dir.file("PER00"), "PER_CodUSU", c.permissions);
        std::filesystem::remove(dir.file("C000.DBF"));
        // Only the removed C000.DBF is made again, its switches set from the users and permissions
        // found.
        EXPECT_EQ(create(ws, dir), std::vector<std::string>{"Criando Arquivo C000.DBF"});
        ASSERT_TRUE(ws.use(dir.file("C000")));
        const AccessSwitches s = readSwitches(*ws.current());
        EXPECT_EQ(s.login, c.loginAndLog);
        EXPECT_EQ(s.activityLog, c.loginAndLog);
        EXPECT_EQ(s.permissions, c.enforced);
    }
}

TEST(CatalogueFiles, MissingTablesAreThoseAFolderInUseLost) {
    TempDir dir;
    // A new folder: the start has made only the station's version table.
    ASSERT_TRUE(engine::createTable(dir.file("VERSAO.DBF"), tableByBase("VERSAO")->fields));
    EXPECT_TRUE(missingTables(dir.path().string()).empty());
    Workspace ws;
    create(ws, dir);
    EXPECT_TRUE(missingTables(dir.path().string()).empty());
    // The station's own tables are no loss of the folder's data.
    for (const char* name : {"IOR00.DBF", "IOR00.CDX", "C000.DBF", "VERSAO.DBF", "TOR00.DBF"})
        std::filesystem::remove(dir.file(name));
    // VERSAO.DBF, TOR00.DBF and the index file are not reported; C000.DBF and IOR00.DBF are.
    EXPECT_EQ(missingTables(dir.path().string()),
              (std::vector<std::string>{"C000.DBF", "IOR00.DBF"}));
}

}  // namespace
}  // namespace corvane::data
