/*
 * Exercises making, restoring and reindexing a station's backup, which covers a shared data folder
 * plus the config.ini of the working folder. Each test builds a Station in a temporary directory,
 * fills its data folder through the test helpers and runs operations on its StationFiles;
 * goodArchive makes one archive and reuses it by path. A failed or refused operation is shown to
 * be harmless by comparing the bytes of both folders before and after it. The archive's layout is
 * checked with python3 and unzip run as outside commands, and the swap journal's encoding is
 * checked on its own.
 */
#include "data/backup/backup.h"
#include "data/backup/data_folder.h"
#include "data/backup/swap_journal.h"
#include "data/engine/file_names.h"
#include "data/engine/workspace.h"
#include "support/error_recorder.h"
#include "support/faulty_file_io.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>

namespace corvane::data::backup {
namespace {

namespace fs = std::filesystem;
using test::folderBytes;
using test::readFile;
using test::runCommand;
using test::shellQuote;
using test::tableRecords;

// Records per many-record table; enough for the progress test to see the bar move inside
// CLI00.DBF.
constexpr int kRecords = 300;

// Returns an assertion result so a failure prints the whole text beside the part looked for.
testing::AssertionResult says(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << text << "\" does not say \"" << part << "\"";
}

// A station whose working folder holds its own config.ini, over a data
// folder elsewhere with a few hundred records in every table.
struct Station {
    test::TempDir dir;
    std::string data = dir.file("dados");
    std::string working = dir.file("estacao");
    std::string config = working + "/config.ini";
    StationFiles files;

    Station() {
        test::fillDataFolder(data, kRecords);
        fs::create_directories(working);
        test::writeFile(config, "[DADOS]\nPATH=" + data + "/\n[TI]\nTG=G\n");
        files = stationFiles(data + "/", working);
    }
    std::string file(const std::string& name) const { return dir.file(name); }
    // Working-folder entries are prefixed with "estacao/" so they cannot share a key with a
    // data-folder file in the combined map.
    std::map<std::string, std::string> bytes() const {
        auto all = folderBytes(data);
        for (auto& [name, body] : folderBytes(working)) all["estacao/" + name] = body;
        return all;
    }
    std::string goodArchive() const {
        const std::string archive = file("bom.zip");
        // Made only when bom.zip is absent, so later calls in the same test return the same
        // archive.
        if (!fs::exists(archive)) {
            const Outcome made = makeBackup(files, archive, {});
            EXPECT_TRUE(made.ok()) << made.reason();
        }
        return archive;
    }
};

// Runs a restore without a progress callback and returns every message it announced, leaving the
// outcome in the caller's variable.
std::vector<std::string> announced(const Station& s, const std::string& archive,
                                   Outcome& outcome) {
    std::vector<std::string> messages;
    outcome = restoreBackup(s.files, archive, {},
                            [&](const std::string& m) { messages.push_back(m); });
    return messages;
}

// One message per index file rebuilt, in catalogue order; the tables without an index give none.
const std::vector<std::string> kIndexMessages = {
    "Criando Arquivo GRI00.CDX", "Criando Arquivo GRC00.CDX", "Criando Arquivo CLI00.CDX",
    "Criando Arquivo USU00.CDX", "Criando Arquivo PER00.CDX", "Criando Arquivo LOG00.CDX",
    "Criando Arquivo ITE00.CDX", "Criando Arquivo ORC00.CDX", "Criando Arquivo IOR00.CDX"};

TEST(Backup, RoundTripBringsEveryRecordAndEveryIndexBack) {
    Station s;
    const auto before = tableRecords(s.data);
    const std::string config = readFile(s.config);
    const std::string archive = s.goodArchive();

    {  // a day of work
        engine::Workspace ws;
        ws.use(s.data + "/CLI00");
        engine::WorkArea& cli = *ws.current();
        // Each record is locked before it is written: record 5 changes its name, record 6 is
        // deleted, and a new record 999999 is appended.
        cli.goTo(5);
        ASSERT_TRUE(cli.rlock());
        cli.putText("CLI_Nome", "Alterado depois do backup");
        cli.goTo(6);
        ASSERT_TRUE(cli.rlock());
        cli.deleteRecord();
        cli.append();
        cli.putText("CLI_Codigo", "999999");
        cli.commit();
        ws.closeAll();
    }
    ASSERT_NE(tableRecords(s.data), before);
    // Garbage in ITE00.CDX shows that a restore rebuilds every index instead of keeping the ones
    // on disk.
    test::writeFile(engine::resolveCaseInsensitive(s.data + "/ITE00.CDX"), "lixo");
    test::writeFile(s.config, "[DADOS]\nPATH=/outro/\n");

    Outcome restored;
    EXPECT_EQ(announced(s, archive, restored), kIndexMessages);
    ASSERT_TRUE(restored.ok()) << restored.reason();
    EXPECT_EQ(tableRecords(s.data), before);
    EXPECT_TRUE(test::indexProblems(s.data).empty());
    EXPECT_EQ(readFile(s.config), config);
    // Nothing hidden left behind but the indexes' records of the day's
    // writes (".CLI00.ESCRITA.CDX"), which belong to the stations.
    for (const std::string& folder : {s.data, s.working})
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // 12 is the length of ".ESCRITA.CDX"; the size test keeps a name that is only the
            // suffix from being skipped.
            if (name.size() > 12 && name.substr(name.size() - 12) == ".ESCRITA.CDX") continue;
            // Any other dot-led name would be a staging folder or file the restore left behind.
            EXPECT_NE(name.front(), '.') << entry.path();
        }

    // Thirteen members in order, plain names, deflated at the best level.
    const auto members = runCommand(
        "python3 -c 'import sys, zipfile\n"
        "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
        "    print(i.filename, i.compress_type, i.flag_bits & 6)' " +
        shellQuote(archive));
    EXPECT_EQ(members.out,
              "GRI00.DBF 8 2\nGRC00.DBF 8 2\nVERSAO.DBF 8 2\nCLI00.DBF 8 2\nUSU00.DBF 8 2\n"
              "EMP00.DBF 8 2\nC000.DBF 8 2\nPER00.DBF 8 2\nLOG00.DBF 8 2\nITE00.DBF 8 2\n"
              "ORC00.DBF 8 2\nIOR00.DBF 8 2\nCONFIG.INI 8 2\n");
    EXPECT_EQ(runCommand("unzip -tq " + shellQuote(archive)).exitCode, 0);
    EXPECT_EQ(runCommand("python3 -m zipfile -t " + shellQuote(archive)).exitCode, 0);
}

struct HostileCase {
    const char* name;
    const char* reason;  // part of what the refusal says
};

// Each case is built by the script from the good archive; restore must fail before announcing
// anything and leave both folders byte for byte, and listBackup must report the same problem
// without restoring.
TEST(Backup, AHostileOrDamagedArchiveIsRefusedAndChangesNothing) {
    Station s;
    const std::string good = s.goodArchive();
    const HostileCase cases[] = {
        {"slip", "\"../CLI00.DBF\" foi recusado: nome com \"..\""},
        {"folder", "\"dados/GRI00.DBF\" foi recusado: nome com pasta"},
        {"absolute", "\"/tmp/CLI00.DBF\" foi recusado: caminho absoluto"},
        {"link", "\"CLI00.DBF\" foi recusado: é um link"},
        {"truncated", "ZIP"},
        {"crc", "\"CLI00.DBF\" está danificado: erro de CRC"},
        {"not-a-table", "\"ITE00.DBF\" está danificado: não é uma tabela dBase"},
        {"other-table", "\"CLI00.DBF\" está danificado: não tem a estrutura da tabela CLI00"},
        {"short-table", "\"CLI00.DBF\" está danificado: o tamanho"},
        {"missing", "faltam membros do backup: C000.DBF"},
        {"twice", "\"cli00.dbf\" foi recusado: aparece mais de uma vez"},
    };
    const auto before = s.bytes();
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string archive = s.file(std::string(c.name) + ".zip");
        ASSERT_EQ(runCommand("python3 " CORVANE_HOSTILE_ARCHIVE " " + std::string(c.name) + " " +
                             shellQuote(good) + " " + shellQuote(archive))
                      .exitCode,
                  0);
        Outcome outcome;
        EXPECT_TRUE(announced(s, archive, outcome).empty());
        EXPECT_EQ(outcome.status, Outcome::Failed);
        EXPECT_TRUE(says(outcome.reason(), c.reason));
        EXPECT_TRUE(s.bytes() == before) << "the data changed";
        EXPECT_TRUE(says(listBackup(archive).problem.value_or(""), c.reason));
    }
    // s.file resolves in the temporary directory, the parent of the data folder "dados".
    EXPECT_FALSE(fs::exists(s.file("CLI00.DBF")));  // where "../CLI00.DBF" would have gone
}

TEST(Backup, AFailureHalfWayLeavesTheCurrentFilesAsTheyWere) {
    Station s;
    const std::string archive = s.goodArchive();
    // Refilling makes the current data differ from the archive, so any member put in place would
    // change the bytes compared below.
    test::fillDataFolder(s.data, 20);  // different data from the archive's
    {
        // The disk fills up while the members are unpacked.
        const auto before = s.bytes();
        test::FaultyFileIo io;
        io.writesBeforeFull = 3;
        const Outcome outcome = restoreBackup(s.files, archive, {}, {});
        EXPECT_EQ(outcome.status, Outcome::Failed);
        EXPECT_TRUE(says(outcome.reason(), "erro de gravação"));
        EXPECT_TRUE(s.bytes() == before);
    }
    {
        // Every table is in place when CONFIG.INI, the last, cannot be: a
        // folder holds its name. The tables go back.
        fs::remove(s.config);
        // A folder with something in it cannot be replaced by moving a file onto its path.
        fs::create_directories(s.config + "/ocupado");
        // Taken after the folder is made, so the comparison includes it (folderBytes lists folders
        // with an empty body).
        const auto before = s.bytes();
        const Outcome outcome = restoreBackup(s.files, archive, {}, {});
        EXPECT_EQ(outcome.status, Outcome::Failed);
        EXPECT_TRUE(says(outcome.reason(), "não foi possível mover"));
        EXPECT_TRUE(s.bytes() == before);
    }
}

TEST(Backup, ABackupThatCannotBeWrittenLeavesTheEarlierArchiveAlone) {
    Station s;
    const std::string archive = s.file("diario.zip");
    test::writeFile(archive, "o backup de ontem");
    // Files may not grow past 16 KiB while the backup is written.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // Only the soft limit is lowered, and the backup of this station needs more than 16 KiB.
    small.rlim_cur = 16 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const Outcome outcome = makeBackup(s.files, archive, {});
    setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_EQ(outcome.status, Outcome::Failed);
    EXPECT_TRUE(says(outcome.reason(), "erro"));
    EXPECT_EQ(readFile(archive), "o backup de ontem");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(s.dir.path()))
        if (entry.is_regular_file()) left.push_back(entry.path().filename().string());
    // Only regular files are listed, so the dados and estacao folders are left out; no temporary
    // file may remain beside the archive.
    EXPECT_EQ(left, std::vector<std::string>{"diario.zip"});
}

// Another workspace holding ORC00 open stands for a second station; each operation must refuse
// with InUse and change nothing, then succeed once that table is closed.
TEST(Backup, AStationWithATableOpenKeepsEveryOperationAway) {
    Station s;
    const std::string archive = s.goodArchive();
    const struct {
        const char* name;
        std::function<Outcome()> run;
    } operations[] = {
        {"backup", [&] { return makeBackup(s.files, s.file("novo.zip"), {}); }},
        {"restore", [&] { return restoreBackup(s.files, archive, {}, {}); }},
        {"reindex", [&] { return rebuildIndexes(s.files, {}); }},
    };
    for (const auto& op : operations) {
        SCOPED_TRACE(op.name);
        engine::Workspace other;
        ASSERT_TRUE(other.use(s.data + "/ORC00"));  // shared, as every station opens it
        const auto before = s.bytes();
        const Outcome outcome = op.run();
        EXPECT_EQ(outcome.status, Outcome::InUse);
        EXPECT_EQ(outcome.reason(),
                  "outra estação está usando ORC00.DBF: feche o programa nas outras máquinas e "
                  "tente novamente");
        EXPECT_TRUE(s.bytes() == before);
        EXPECT_FALSE(fs::exists(s.file("novo.zip")));
        other.closeAll();
        const Outcome free = op.run();
        EXPECT_TRUE(free.ok()) << free.reason();
        // Removing the new archive lets the check that it does not exist hold for the next
        // operation.
        fs::remove(s.file("novo.zip"));
    }
}

// CLI00.CDX is overwritten with 4096 bytes of x and IOR00.CDX removed; the rebuild must announce
// all nine indexes, leave the records as they were and not touch the working folder.
TEST(Backup, ReindexRebuildsTheDataFolderIndexesAndNothingElse) {
    Station s;
    const auto records = tableRecords(s.data);
    test::writeFile(engine::resolveCaseInsensitive(s.data + "/CLI00.CDX"), std::string(4096, 'x'));
    fs::remove(engine::resolveCaseInsensitive(s.data + "/IOR00.CDX"));
    const auto working = folderBytes(s.working);
    std::vector<std::string> messages;
    const Outcome outcome =
        rebuildIndexes(s.files, [&](const std::string& m) { messages.push_back(m); });
    ASSERT_TRUE(outcome.ok()) << outcome.reason();
    EXPECT_EQ(messages, kIndexMessages);
    EXPECT_TRUE(test::indexProblems(s.data).empty());
    EXPECT_EQ(tableRecords(s.data), records);
    EXPECT_EQ(folderBytes(s.working), working);
}

TEST(Backup, ProgressMovesWithinLargeMembersAndEndsAtOneHundred) {
    Station s;
    // CLI00.DBF, the fourth member and the largest, spans 3/13 to 4/13 of
    // the bar: it moves through that share while the table is read.
    const auto movesWithinClients = [](const std::vector<int>& seen) {
        std::set<int> within;
        for (int p : seen)
            if (p > 23 && p < 31) within.insert(p);
        return within.size() >= 5;
    };
    std::vector<int> written;
    ASSERT_TRUE(makeBackup(s.files, s.file("p.zip"), [&](int p) { written.push_back(p); }).ok());
    std::vector<int> restored;
    ASSERT_TRUE(
        restoreBackup(s.files, s.file("p.zip"), [&](int p) { restored.push_back(p); }, {}).ok());
    for (const std::vector<int>* seen : {&written, &restored}) {
        EXPECT_TRUE(std::is_sorted(seen->begin(), seen->end()));
        EXPECT_TRUE(movesWithinClients(*seen));
        EXPECT_EQ(seen->back(), 100);
    }
}

TEST(SwapJournal, OnlyAWholeJournalCounts) {
    // Two moves, the current CLI00.DBF set aside and the staged copy put in its place, plus the
    // data folder's mark.
    const SwapJournal journal{{{"CLI00.DBF", ".corvane-restauracao/anteriores/CLI00.DBF"},
                               {".corvane-restauracao/CLI00.DBF", "CLI00.DBF"}},
                              DataFolderMark{"/srv/dados", "GRI00.CDX", 1234, 5120}};
    const std::string text = encodeJournal(journal);
    EXPECT_EQ(decodeJournal(text), journal);
    // Every cut of the text, the empty one included, decodes to nothing, so a journal broken off
    // while being written is never acted on.
    for (std::size_t n = 0; n < text.size(); ++n)
        EXPECT_FALSE(decodeJournal(text.substr(0, n))) << "cut at " << n;
    // A journal with an extra move after its end is refused as well.
    EXPECT_FALSE(decodeJournal(text + "mover\ta\tb\n"));
}

}  // namespace
}  // namespace corvane::data::backup
