// verificar and reindexar over damaged tables, writes that fail, and the
// usage on request.
#include "data/backup/data_folder.h"
#include "data/engine/workspace.h"
#include "support/temp_dir.h"
#include "tools/dados.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane::admin {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// end is the last character that is not a newline and start the newline before it, so "a\nbc\n"
// gives end 3, start 1 and substr(2, 2) = "bc"; with no earlier newline, end - npos wraps to end +
// 1 and the whole text up to end is taken.
std::string lastLine(const std::string& text) {
    const std::size_t end = text.find_last_not_of('\n');
    const std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - start);
}

// Overwrites bytes.size() bytes at offset at in place, keeping the file's length.
void patch(const std::string& file, std::size_t at, const std::string& bytes) {
    std::string content = readFile(file);
    content.replace(at, bytes.size(), bytes);
    writeFile(file, content);
}

// Each of the three spellings prints the usage on standard output with success and nothing on
// standard error; --ajuda is not one of them and is a usage error.
TEST(Usage, IsPrintedOnRequestWithSuccess) {
    for (const char* ask : {"--help", "-h", "ajuda"}) {
        const Outcome o = dados({ask});
        EXPECT_EQ(o.code, kSuccess) << ask;
        EXPECT_TRUE(contains(o.out, "uso: corvane-dados")) << ask;
        EXPECT_TRUE(contains(o.out, "reindexar ARQ.DBF")) << ask;
        EXPECT_EQ(o.err, "") << ask;
    }
    EXPECT_EQ(dados({"--ajuda"}).code, kBadUsage);
}

// A table of codes, names and memos with three tags.
class RepairTest : public ::testing::Test {
protected:
    // Three records added out of code order, each with a memo, then CLI001 on CODIGO, CLI002 on
    // NOME descending and CLI003 on NOME+CODIGO.
    void SetUp() override {
        ASSERT_EQ(dados({"criar-tabela", table(), "CODIGO:C:6", "NOME:C:20", "TEXTO:M:10"}).code,
                  kSuccess);
        for (const char* code : {"000003", "000001", "000002"})
            ASSERT_EQ(dados({"incluir", table(), std::string("CODIGO=") + code,
                             std::string("NOME=Nome ") + code, std::string("TEXTO=memo ") + code})
                          .code,
                      kSuccess);
        ASSERT_EQ(dados({"indexar", table(), "CLI001", "CODIGO"}).code, kSuccess);
        ASSERT_EQ(dados({"indexar", table(), "CLI002", "NOME", "--descendente"}).code, kSuccess);
        ASSERT_EQ(dados({"indexar", table(), "CLI003", "NOME+CODIGO"}).code, kSuccess);
    }
    std::string table() const { return dir.file("CLI00.DBF"); }
    std::string index() const { return dir.file("CLI00.CDX"); }
    // The record length 37 is the deletion flag plus CODIGO 6, NOME 20 and TEXTO 10; records start
    // after the 32-byte header, three 32-byte field descriptors and two more bytes, so record 2
    // starts at 167, its CODIGO at 168 and its TEXTO at 167 + 27 = 194.
    std::size_t recordOffset(int n) const { return 32 + 3 * 32 + 2 + std::size_t(n - 1) * 37; }

    TempDir dir;
};

// With the memo file removed, an incluir and an alterar that carry memos both fail, the first
// naming CLI00.FPT, and the table's bytes must match the copy taken before.
TEST_F(RepairTest, AWriteThatFailsLeavesTheTableAsItWas) {
    const std::string before = readFile(table());
    const std::string memo = dir.file("CLI00.FPT");
    const std::string memoBytes = readFile(memo);
    std::filesystem::remove(memo);
    const Outcome added = dados({"incluir", table(), "CODIGO=000009", "TEXTO=novo"});
    EXPECT_EQ(added.code, kFault);
    EXPECT_TRUE(contains(added.err, "CLI00.FPT")) << added.err;
    const Outcome changed = dados({"alterar", table(), "2", "CODIGO=000008", "TEXTO=outro"});
    EXPECT_EQ(changed.code, kFault);
    EXPECT_EQ(readFile(table()), before);

    // A table another program wrote with a dBase III memo file.
    writeFile(dir.file("CLI00.DBT"), memoBytes);
    // Rewrites the header's first byte, the version byte, so the table reads as one with a dBase
    // III memo file; the .DBT written above exists while the .FPT is still gone, and the append
    // must again leave the table unchanged.
    patch(table(), 0, "\x83");
    const std::string dbase = readFile(table());
    EXPECT_EQ(dados({"incluir", table(), "CODIGO=000009", "TEXTO=novo"}).code, kFault);
    EXPECT_EQ(readFile(table()), dbase);
    writeFile(memo, memoBytes);
    // With the .FPT back, verify succeeds even though the version byte and the .DBT are left as
    // they are.
    EXPECT_EQ(dados({"verificar", table()}).code, kSuccess);
}

TEST_F(RepairTest, VerifyNamesWhatItFoundAndReindexRepairsTheIndexAsAFreshBuildWould) {
    // A record whose key never reached the index, as a killed station leaves it.
    patch(table(), recordOffset(2) + 1, "000007");
    const Outcome found = dados({"verificar", table()});
    EXPECT_EQ(found.code, kFault);
    EXPECT_TRUE(contains(found.err, "tag CLI001: ")) << found.err;
    EXPECT_EQ(lastLine(found.err), "corvane-dados: para reparar: corvane-dados reindexar " + table());
    // Walking CLI001 meets a key that no longer matches its record, and the listing fails with an
    // error rather than printing the records.
    const Outcome walk = dados({"listar", table(), "--ordem", "1"});
    EXPECT_EQ(walk.code, kFault);
    EXPECT_TRUE(contains(walk.err, "Corruption detected")) << walk.err;

    const Outcome repaired = dados({"reindexar", table()});
    EXPECT_EQ(repaired.code, kSuccess) << repaired.err;
    EXPECT_EQ(repaired.out, table() + ": reindexado\n");
    EXPECT_EQ(dados({"verificar", table()}).code, kSuccess);

    // The same tags built anew on a copy of the table.
    TempDir fresh;
    std::filesystem::copy_file(table(), fresh.file("CLI00.DBF"));
    std::filesystem::copy_file(dir.file("CLI00.FPT"), fresh.file("CLI00.FPT"));
    std::string stripped = readFile(fresh.file("CLI00.DBF"));
    // Byte 28 of the header holds the table flags, which mark whether a structural index goes with
    // the table; zeroing it leaves the copy with no such mark before its tags are built anew.
    stripped[28] = 0;
    writeFile(fresh.file("CLI00.DBF"), stripped);
    ASSERT_EQ(dados({"indexar", fresh.file("CLI00.DBF"), "CLI001", "CODIGO"}).code, kSuccess);
    ASSERT_EQ(dados({"indexar", fresh.file("CLI00.DBF"), "CLI002", "NOME", "--descendente"}).code,
              kSuccess);
    ASSERT_EQ(dados({"indexar", fresh.file("CLI00.DBF"), "CLI003", "NOME+CODIGO"}).code, kSuccess);
    // The repaired index must equal, byte for byte, one built from nothing over the same records
    // with the same tags in the same order.
    std::string ours = readFile(index()), theirs = readFile(fresh.file("CLI00.CDX"));
    ours.replace(8, 4, 4, '\0');  // the change counter is each file's own
    theirs.replace(8, 4, 4, '\0');
    EXPECT_EQ(ours, theirs);
}

TEST_F(RepairTest, VerifyFindsMemosSharedOrOutsideTheirFile) {
    // The ten TEXTO bytes of record 1 hold its memo reference; copying them into record 3 makes
    // two records point at one memo, and record 2 gets a reference far beyond the memo file.
    const std::string pointer = readFile(table()).substr(recordOffset(1) + 27, 10);
    patch(table(), recordOffset(3) + 27, pointer);
    patch(table(), recordOffset(2) + 27, "     99999");
    const Outcome o = dados({"verificar", table()});
    EXPECT_EQ(o.code, kFault);
    EXPECT_TRUE(contains(o.err, "registro 3, campo TEXTO: o memorando é o mesmo do registro 1"))
        << o.err;
    EXPECT_TRUE(contains(o.err, "registro 2, campo TEXTO: o memorando aponta para fora")) << o.err;
    EXPECT_TRUE(contains(o.err, "cópia de segurança")) << o.err;
    EXPECT_FALSE(contains(o.err, "reindexar")) << o.err;  // no index problem to repair
}

TEST_F(RepairTest, IndexingAnExistingTagPointsToReindex) {
    // The tag name is matched regardless of case: cli002 finds CLI002, and the error names the tag
    // upper-cased and points to reindexar.
    const Outcome o = dados({"indexar", table(), "cli002", "NOME"});
    EXPECT_EQ(o.code, kFault);
    EXPECT_EQ(o.err, "corvane-dados: a tag CLI002 já existe em " + table() +
                         "; para reconstruir as tags use: corvane-dados reindexar " + table() +
                         "\n");
    // Indexing on a field the table lacks must not surface the English word "unknown" in its
    // error.
    EXPECT_FALSE(contains(dados({"indexar", table(), "X1", "NADA"}).err, "unknown"));
}

TEST_F(RepairTest, ATableCutShortIsOneLineOfVerifyAndReindexKeepsWhatIsLeft) {
    // Cutting at recordOffset(2) + 20 = 187 keeps record 1 whole and 20 bytes of record 2, so the
    // file holds 1 complete record against the header's 3.
    std::string bytes = readFile(table());
    bytes.resize(recordOffset(2) + 20);
    writeFile(table(), bytes);
    const Outcome found = dados({"verificar", table()});
    EXPECT_EQ(found.code, kFault);
    EXPECT_TRUE(contains(found.err, table() + ": arquivo danificado: o cabeçalho indica 3 "
                                              "registro(s), mas o arquivo só tem 1; faltam "
                                              "registros"))
        << found.err;
    EXPECT_TRUE(contains(found.err, "1 problema(s) encontrado(s)")) << found.err;
    EXPECT_EQ(lastLine(found.err), "corvane-dados: para reparar: corvane-dados reindexar " + table());
    EXPECT_EQ(dados({"listar", table()}).code, kFault);

    // reindexar keeps the one whole record and rewrites the table to end one byte past it, at
    // recordOffset(2) + 1 = 168.
    ASSERT_EQ(dados({"reindexar", table()}).code, kSuccess);
    const Outcome after = dados({"verificar", table()});
    EXPECT_EQ(after.code, kSuccess) << after.err;
    EXPECT_EQ(after.out, table() + ": 1 registro(s), 3 tag(s), nenhum problema encontrado\n");
    EXPECT_EQ(readFile(table()).size(), recordOffset(2) + 1);
}

// A data folder made by `criar`, with that many items.
void makeFolderWithItems(const TempDir& dir, int items) {
    // criar builds the catalogue's tables, then each item is added to ITE00 with code "000000000"
    // followed by its number.
    ASSERT_EQ(dados({"criar", dir.path().string()}).code, kSuccess);
    for (int i = 1; i <= items; ++i)
        ASSERT_EQ(dados({"incluir", dir.file("ITE00.DBF"), "ITE_Codigo=000000000" + std::to_string(i),
                         "ITE_Desc=Item " + std::to_string(i)})
                      .code,
                  kSuccess);
}

TEST(RepairFolder, VerifyAndReindexAWholeFolder) {
    TempDir dir;
    const std::string folder = dir.path().string();
    ASSERT_NO_FATAL_FAILURE(makeFolderWithItems(dir, 4));
    std::string items = readFile(dir.file("ITE00.DBF"));
    // Drops 2 * 382 bytes from the end of ITE00; verify below expects this to leave 2 of the 4
    // records the header counts.
    items.resize(items.size() - 2 * 382);
    writeFile(dir.file("ITE00.DBF"), items);
    std::string groups = readFile(dir.file("GRI00.CDX"));
    groups.replace(0, 1024, 1024, '\xEE');  // no tag directory left
    writeFile(dir.file("GRI00.CDX"), groups);

    // Verify checks the whole folder and counts one damage in each of the two tables, then points
    // to reindexar on the folder.
    const Outcome found = dados({"verificar", folder});
    EXPECT_EQ(found.code, kFault);
    EXPECT_TRUE(contains(found.err, "ITE00.DBF: arquivo danificado: o cabeçalho indica 4 "
                                    "registro(s), mas o arquivo só tem 2"))
        << found.err;
    EXPECT_TRUE(contains(found.err, "GRI00.DBF: índice danificado")) << found.err;
    EXPECT_TRUE(contains(found.err, "2 problema(s) encontrado(s)")) << found.err;
    EXPECT_EQ(lastLine(found.err), "corvane-dados: para reparar: corvane-dados reindexar " + folder);

    // Reindexing the folder rebuilds both damaged tables; ITE00 then holds the 2 records left.
    const Outcome repaired = dados({"reindexar", folder});
    EXPECT_EQ(repaired.code, kSuccess) << repaired.err;
    EXPECT_TRUE(contains(repaired.out, "GRI00.DBF: reindexado\n")) << repaired.out;
    EXPECT_TRUE(contains(repaired.out, "ITE00.DBF: reindexado\n")) << repaired.out;
    const Outcome after = dados({"verificar", folder});
    EXPECT_EQ(after.code, kSuccess) << after.err;
    EXPECT_TRUE(contains(after.out, "ITE00.DBF: 2 registro(s), 3 tag(s)")) << after.out;
}

TEST(RepairFolder, ReindexWaitsForEveryStationAndRebuildsAMissingIndex) {
    TempDir dir;
    const std::string folder = dir.path().string();
    ASSERT_NO_FATAL_FAILURE(makeFolderWithItems(dir, 3));
    std::filesystem::remove(dir.file("ITE00.CDX"));
    {
        // A station still at work on the quotes: not one index file is
        // touched, the missing one included.
        engine::Workspace station;
        // While a workspace in this process has ORC00 open, reindexar must refuse before writing
        // anything: the folder's bytes match the snapshot, so ITE00.CDX is still missing.
        ASSERT_TRUE(station.use(dir.file("ORC00")));
        const auto before = test::folderBytes(folder);
        const Outcome refused = dados({"reindexar", folder});
        EXPECT_EQ(refused.code, kFault);
        EXPECT_EQ(lastLine(refused.err),
                  "corvane-dados: reindexação não pode ser realizada: outra estação está usando "
                  "ORC00.DBF: feche o programa nas outras máquinas e tente novamente. Nenhum "
                  "arquivo foi alterado.");
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(test::folderBytes(folder), before);
    }
    // Once the station's workspace is destroyed at the end of the block, the same command rebuilds
    // ITE00's missing index and reindexes ORC00 too.
    const Outcome done = dados({"reindexar", folder});
    EXPECT_EQ(done.code, kSuccess) << done.err;
    EXPECT_TRUE(contains(done.out, "ITE00.DBF: reindexado\n")) << done.out;
    EXPECT_TRUE(contains(done.out, "ORC00.DBF: reindexado\n")) << done.out;
    const Outcome after = dados({"verificar", folder});
    EXPECT_EQ(after.code, kSuccess) << after.err;
    EXPECT_TRUE(contains(after.out, "ITE00.DBF: 3 registro(s), 3 tag(s)")) << after.out;
}

}  // namespace
}  // namespace corvane::admin
