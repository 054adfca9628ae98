/*
 * Tests corvane-dados through dados(), which gives the exit code and both outputs. The fixture
 * tests each start from a CLI00.DBF table in their own TempDir and check what info, incluir and
 * listar print. They also check that bad values and bad usage fail with their codes. A separate
 * test checks that an ordered listing over a filled data folder stays within its round-trip
 * budget.
 */
#include "tools/dados.h"

#include "data/backup/data_folder.h"
#include "data/engine/round_trips.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace corvane::admin {
namespace {

using test::TempDir;

class AdminTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(dados({"criar-tabela", table(), "CODIGO:C:6", "NOME:C:20", "VALOR:N:10:2",
                         "DATA:D:8", "ATIVO:L:1"})
                      .code,
                  kSuccess);
    }
    std::string table() const { return dir.file("CLI00.DBF"); }

    TempDir dir;
};

TEST_F(AdminTest, InfoDescribesHeaderAndFields) {
    // The name is given in lower case and without an extension, yet it must still find CLI00.DBF.
    const Outcome o = dados({"info", dir.file("cli00")});
    EXPECT_EQ(o.code, kSuccess) << o.err;
    // The record size of 46 is the fields' 6+20+10+8+1 plus one byte that marks a record deleted.
    EXPECT_EQ(o.out,
              "Versão: 0x03\n"
              "Registros: 0\n"
              "Cabeçalho: 194\n"
              "Tamanho do registro: 46\n"
              "Campo: CODIGO\tC\t6\t0\n"
              "Campo: NOME\tC\t20\t0\n"
              "Campo: VALOR\tN\t10\t2\n"
              "Campo: DATA\tD\t8\t0\n"
              "Campo: ATIVO\tL\t1\t0\n");
}

TEST_F(AdminTest, AppendPrintsTheNumberAndListShowsStoredValues) {
    EXPECT_EQ(dados({"incluir", table(), "CODIGO=000001", "NOME=Conceição", "VALOR=1234.5",
                     "DATA=17/03/2008", "ATIVO=T"})
                  .out,
              "1\n");
    // Field names match regardless of case and a YYYYMMDD date is accepted too. -4.995 is stored
    // rounded to -5.00, and fields not given are left empty, with ATIVO listed as F.
    EXPECT_EQ(dados({"incluir", table(), "codigo=000002", "VALOR=-4.995", "DATA=20080318"}).out,
              "2\n");
    EXPECT_EQ(dados({"listar", table()}).out,
              "1\t000001\tConceição\t1234.50\t20080317\tT\n"
              "2\t000002\t\t-5.00\t20080318\tF\n");
}

TEST_F(AdminTest, BadValuesFailAndLeaveNoRecordBehind) {
    const std::vector<std::vector<std::string>> bad = {
        {"NADA=1"},
        {"VALOR=1,5"},
        {"VALOR=123456789"},  // 123456789.00 needs 12 characters
        {"DATA=31/02/2008"},
        {"DATA=2008-03-01"},
        {"ATIVO=S"},
        {"NOME=" + std::string(21, 'x')},
        {"CODIGO=1", "NOME=ok", "VALOR=abc"},  // a good value before a bad one
    };
    for (auto args : bad) {
        // After this insertion args[2], used in the failure message, is the first value of the
        // case.
        args.insert(args.begin(), {"incluir", table()});
        const Outcome o = dados(args);
        EXPECT_EQ(o.code, kFault) << args[2];
        EXPECT_EQ(o.err.rfind("corvane-dados: ", 0), 0u) << o.err;
    }
    // Even the last case, whose good values come before the bad one, must leave the table without
    // records.
    EXPECT_NE(dados({"info", table()}).out.find("\nRegistros: 0\n"), std::string::npos);
}

TEST_F(AdminTest, ListShowsDeletedRecordsOnlyWhenAsked) {
    dados({"incluir", table(), "CODIGO=1"});
    dados({"incluir", table(), "CODIGO=2"});
    // Mark record 1 deleted by hand: byte 0 of the first record.
    std::string bytes = test::readFile(table());
    // Records start right after the 194-byte header that info reports, so offset 194 is record 1's
    // deletion marker.
    bytes[194] = '*';
    test::writeFile(table(), bytes);
    EXPECT_EQ(dados({"listar", table()}).out, "2\t2\t\t\t\tF\n");
    // The number of a deleted record is marked with an asterisk.
    EXPECT_EQ(dados({"listar", table(), "--deletados"}).out,
              "1*\t1\t\t\t\tF\n2\t2\t\t\t\tF\n");
}

TEST_F(AdminTest, ListNeverShowsAUsersPassword) {
    const std::string users = dir.file("USU00.DBF");
    ASSERT_EQ(dados({"criar-tabela", users, "USU_CODIGO:C:4", "USU_SENHA:C:10"}).code, kSuccess);
    ASSERT_EQ(dados({"incluir", users, "USU_CODIGO=0001", "USU_SENHA=segredo"}).code, kSuccess);
    ASSERT_EQ(dados({"incluir", users, "USU_CODIGO=0002"}).code, kSuccess);
    const Outcome o = dados({"listar", users});
    EXPECT_EQ(o.code, kSuccess) << o.err;
    // The password shows as eight asterisks whatever its length (segredo has seven), and an empty
    // one stays empty.
    EXPECT_EQ(o.out, "1\t0001\t********\n2\t0002\t\n");
}

// On a network share a listing in an order costs at most a tenth of a round
// trip a row, counted as the network simulator counts them, from the
// opening of the table on.
TEST(ListingCost, AListingInAnOrderCostsAtMostATenthOfARoundTripARow) {
    TempDir dir;
    const std::string data = dir.file("dados");
    test::fillDataFolder(data, 2, {{"CLI00", 3000}});
    engine::RoundTripCounter counter(engine::fileIo());
    const engine::ScopedFileIo counting(counter);
    const Outcome o = dados({"listar", data + "/CLI00.DBF", "--ordem", "2"});
    ASSERT_EQ(o.code, kSuccess) << o.err;
    const auto rows = std::count(o.out.begin(), o.out.end(), '\n');
    // 3000 clients less every tenth gives 2700 rows, so the whole listing may cost at most 270
    // round trips.
    EXPECT_EQ(rows, 2700);  // every tenth client is deleted
    EXPECT_LE(double(counter.counted().total()) / double(rows), 0.1)
        << counter.counted().locks << " lock calls, " << counter.counted().reads << " reads";
}

TEST_F(AdminTest, UsageAndFaultsHaveTheirExitCodes) {
    struct Case {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{}, kBadUsage},
        {{"voar"}, kBadUsage},
        {{"info"}, kBadUsage},
        {{"listar", "x", "--tudo"}, kBadUsage},
        {{"criar-tabela", "x.dbf", "NOME:C"}, kBadUsage},
        {{"incluir", "CLI00.DBF", "semigual"}, kFault},  // the table is missing here
        {{"info", "/nao/existe.dbf"}, kFault},
        {{"criar-tabela", "/nao/existe/x.dbf", "A:C:1"}, kFault},
        {{"criar-tabela", "x.dbf", "A:Q:1"}, kFault},
    };
    // Command lines that can't be understood give kBadUsage, and well-formed commands that fail
    // when run give kFault; every case must also explain itself on standard error.
    for (const Case& c : cases) {
        const Outcome o = dados(c.args);
        EXPECT_EQ(o.code, c.code) << (c.args.empty() ? "" : c.args[0]) << ": " << o.err;
        EXPECT_FALSE(o.err.empty());
    }
    EXPECT_NE(dados({"info", "/nao/existe.dbf"}).err.find("arquivo não encontrado"),
              std::string::npos);
}

}  // namespace
}  // namespace corvane::admin
