// corvane-dados over indexed tables: indexar, listar in an order and scope,
// alterar, excluir, verificar; and our tags read back by an independent
// reader after bulk builds and many incremental changes.
#include "data/engine/workspace.h"
#include "support/index_reader.h"
#include "support/temp_dir.h"
#include "tools/dados.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace corvane::admin {
namespace {

using test::TempDir;

// The record numbers of a listing, in its order.
std::string recordsOf(const std::string& listing) {
    // Each line's text up to its first tab is the record number; a trailing '*' marks a deleted
    // record and is dropped, so a line starting "2*\t" gives 2 and deleted records keep their
    // place in the sequence.
    std::string out;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        std::string number = line.substr(0, line.find('\t'));
        if (!number.empty() && number.back() == '*') number.pop_back();
        out += (out.empty() ? "" : " ") + number;
    }
    return out;
}

// Record numbers as recordsOf lists them.
std::string joined(const std::vector<std::uint32_t>& records) {
    // Joined with single spaces and no trailing space, e.g. {4, 2, 3} gives "4 2 3", the same form
    // recordsOf returns, so the two compare directly.
    std::string out;
    for (const std::uint32_t r : records) out += (out.empty() ? "" : " ") + std::to_string(r);
    return out;
}

// Each test starts from CLI00.DBF with four records added out of code order, so record numbers and
// tag orders differ: record 1 has code 000003, record 2 000001, record 3 000002 and record 4
// 000010.
class IndexCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(dados({"criar-tabela", table(), "CODIGO:C:6", "NOME:C:20", "NASC:D:8",
                         "VALOR:N:10:2"})
                      .code,
                  kSuccess);
        // Record 3 has an empty NASC and record 2 a negative VALOR, giving CLI003 a day of 0 and
        // CLI004 a value below zero to place.
        const char* rows[][4] = {{"000003", "Carla", "19800315", "10"},
                                 {"000001", "Ana", "19751102", "-5.5"},
                                 {"000002", "Bruno", "", "7"},
                                 {"000010", "Álvaro", "19900101", "0"}};
        for (auto& r : rows)
            ASSERT_EQ(dados({"incluir", table(), std::string("CODIGO=") + r[0],
                             std::string("NOME=") + r[1], std::string("NASC=") + r[2],
                             std::string("VALOR=") + r[3]})
                          .code,
                      kSuccess);
        for (auto tag : std::vector<std::vector<std::string>>{{"CLI001", "CODIGO"},
                                                              {"CLI002", "NOME"},
                                                              {"CLI003", "Day(NASC)"},
                                                              {"CLI004", "VALOR", "--descendente"}}) {
            // Each spec becomes indexar TABLE TAG EXPR with an optional --descendente, and the
            // tags are built in the order CLI001 to CLI004, the order that --ordem 1 and --ordem 4
            // refer to below.
            tag.insert(tag.begin(), {"indexar", table()});
            // The second dados call runs only when the assertion fails, to fetch the error text
            // for the message.
            ASSERT_EQ(dados(tag).code, kSuccess) << dados(tag).err;
        }
    }
    std::string table() const { return dir.file("CLI00.DBF"); }

    TempDir dir;
};

TEST_F(IndexCommandsTest, InfoListsTagsAndListingFollowsOrdersAndScopes) {
    const Outcome info = dados({"info", table()});
    EXPECT_NE(info.out.find("Tag: CLI001\tCODIGO\tascendente\t6\n"
                            "Tag: CLI002\tNOME\tascendente\t20\n"
                            "Tag: CLI003\tDay(NASC)\tascendente\t8\n"
                            "Tag: CLI004\tVALOR\tdescendente\t8\n"),
              std::string::npos)
        << info.out;

    // Worked for tag 1: codes 000001, 000002, 000003 and 000010 belong to records 2, 3, 1 and 4,
    // giving "2 3 1 4"; the scope 00000 to 00000 keeps codes starting with that prefix, which
    // leaves out 000010 and so record 4.
    struct Case {
        std::vector<std::string> options;
        const char* records;
    } cases[] = {
        {{}, "1 2 3 4"},
        {{"--ordem", "1"}, "2 3 1 4"},
        {{"--ordem", "cli002"}, "2 3 1 4"},  // "Álvaro" sorts after "Z"
        {{"--ordem", "CLI003"}, "3 4 2 1"},   // day 0 for the empty date
        {{"--ordem", "4"}, "1 3 4 2"},        // descending values
        {{"--ordem", "1", "--escopo", "000002", "000003"}, "3 1"},
        {{"--ordem", "1", "--escopo", "00000", "00000"}, "2 3 1"},  // prefixes
        {{"--ordem", "3", "--escopo", "1", "2"}, "4 2"},
        {{"--ordem", "4", "--escopo", "8", "-6"}, "3 4 2"},  // top is the high value
    };
    // Descending VALOR orders 10, 7, 0, -5.5, that is records 1, 3, 4, 2; the scope 8 to -6 keeps
    // values from 8 down to -6, dropping record 1's 10.
    for (const Case& c : cases) {
        std::vector<std::string> args = {"listar", table()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome o = dados(args);
        EXPECT_EQ(o.code, kSuccess) << o.err;
        // The failure message names the order given, taken from options[1], which every non-empty
        // case holds.
        EXPECT_EQ(recordsOf(o.out), c.records) << (c.options.empty() ? "" : c.options[1]);
    }
    // An order number with no tag behind it and a non-numeric scope bound fail as faults; a scope
    // without --ordem fails as a usage error.
    EXPECT_EQ(dados({"listar", table(), "--ordem", "9"}).code, kFault);
    EXPECT_EQ(dados({"listar", table(), "--ordem", "3", "--escopo", "x", "2"}).code, kFault);
    EXPECT_EQ(dados({"listar", table(), "--escopo", "1", "2"}).code, kBadUsage);
}

// Record 4 gets code 000000 and moves from last to first in CLI001; record 2 is then deleted, so
// order 1 lists 4 3 1, and with --deletados record 2 reappears between 4 and 3.
TEST_F(IndexCommandsTest, ChangeAndDeleteKeepTheTagsRight) {
    EXPECT_EQ(dados({"alterar", table(), "4", "CODIGO=000000", "NOME=Zélia"}).code, kSuccess);
    EXPECT_EQ(dados({"excluir", table(), "2"}).code, kSuccess);
    EXPECT_EQ(recordsOf(dados({"listar", table(), "--ordem", "1"}).out), "4 3 1");
    EXPECT_EQ(recordsOf(dados({"listar", table(), "--ordem", "1", "--deletados"}).out),
              "4 2 3 1");
    EXPECT_EQ(recordsOf(dados({"listar", table(), "--ordem", "2", "--deletados"}).out),
              "2 3 1 4");  // "Zélia" after "Carla"
    const Outcome ok = dados({"verificar", table()});
    EXPECT_EQ(ok.code, kSuccess) << ok.err;
    // The deleted record still counts among the 4 records verify reports.
    EXPECT_EQ(ok.out, table() + ": 4 registro(s), 4 tag(s), nenhum problema encontrado\n");

    // Record 9 is past the four there are and abc is no number for VALOR; excluir with no record
    // number is a usage error.
    EXPECT_EQ(dados({"alterar", table(), "9", "NOME=x"}).code, kFault);
    EXPECT_EQ(dados({"alterar", table(), "1", "VALOR=abc"}).code, kFault);
    EXPECT_EQ(dados({"excluir", table()}).code, kBadUsage);
}

// The station's workspace lives in this same process, yet its record lock still stops dados: both
// alterar and excluir on record 3 fail until unlock, and the same change then succeeds.
TEST_F(IndexCommandsTest, ChangeIsRefusedWhileAnotherStationHoldsTheRecord) {
    engine::Workspace station;
    ASSERT_TRUE(station.use(table()));
    station.current()->goTo(3);
    ASSERT_TRUE(station.current()->rlock());
    const Outcome refused = dados({"alterar", table(), "3", "NOME=Outro"});
    EXPECT_EQ(refused.code, kFault);
    EXPECT_NE(refused.err.find("bloqueado por outra estação"), std::string::npos);
    EXPECT_EQ(dados({"excluir", table(), "3"}).code, kFault);
    station.current()->unlock();
    EXPECT_EQ(dados({"alterar", table(), "3", "NOME=Outro"}).code, kSuccess);
}

TEST_F(IndexCommandsTest, VerifyReportsADamagedIndex) {
    const std::string cdx = dir.file("CLI00.CDX");
    std::string bytes = test::readFile(cdx);
    // Swap two record numbers' worth of key bytes in the last leaf: the
    // stored keys no longer match the records.
    const std::size_t at = bytes.rfind("Carla");
    ASSERT_NE(at, std::string::npos);
    // rfind finds the last "Carla" in the index file, a key only the NOME tag CLI002 can hold;
    // changing its first byte leaves that key out of step with record 1, and verify must name the
    // tag.
    bytes[at] = 'Z';
    test::writeFile(cdx, bytes);
    const Outcome o = dados({"verificar", table()});
    EXPECT_EQ(o.code, kFault);
    EXPECT_NE(o.err.find("tag CLI002"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("problema(s) encontrado(s)"), std::string::npos);
}

// A seeded generator makes every run draw the same data; 3000 records are written before any tag
// exists, so the six ordCreate calls build over a full table, and 2500 random appends, changes and
// deletions follow.
TEST(IndependentIndexReader, ReadsEveryTagInOurOrderAfterBuildsAndChanges) {
    if (const auto missing = test::indexReaderMissing()) GTEST_SKIP() << *missing;
    TempDir dir;
    const std::string table = dir.file("ORC00.DBF");
    ASSERT_TRUE(engine::createTable(table, {{"ORC_Codigo", 'C', 10, 0},
                                            {"ORC_CodCli", 'C', 6, 0},
                                            {"ORC_Data", 'D', 8, 0},
                                            {"ORC_Total", 'N', 14, 2},
                                            {"ORC_Nome", 'C', 30, 0}}));
    std::mt19937 random(2008);
    // Zero-pads n to width digits, e.g. code(42, 6) gives "000042".
    const auto code = [](long n, int width) {
        std::string s = std::to_string(n);
        return std::string(std::size_t(width) - s.size(), '0') + s;
    };
    engine::Workspace ws;
    ASSERT_TRUE(ws.use(table));
    engine::WorkArea& a = *ws.current();
    const auto fill = [&](long n) {
        a.put("ORC_Codigo", code(n, 10));
        a.put("ORC_CodCli", code(long(random() % 300), 6));
        a.put("ORC_Data", engine::Date::fromJulianDay(2454000 + long(random() % 900)));
        // Totals run from -500000 / 100 = -5000.00 up to 1499999 / 100 = 14999.99, so ORC004
        // orders both negative and positive values.
        a.put("ORC_Total", double(long(random() % 2000000) - 500000) / 100);
        a.putText("ORC_Nome", std::string(1, char('A' + random() % 26)) + "ção " +
                                  std::to_string(random() % 50));
    };
    for (long n = 1; n <= 3000; ++n) {
        ASSERT_TRUE(a.append());
        fill(n);
    }
    a.commit();
    a.unlock();
    const std::vector<std::vector<std::string>> tags = {
        {"ORC001", "ORC_Codigo"}, {"ORC002", "ORC_Data"}, {"ORC003", "ORC_CodCli+Dtos(ORC_Data)"},
        {"ORC004", "ORC_Total"}, {"ORC005", "ORC_Nome"}, {"ORC006", "ORC_CodCli+ORC_Nome", "d"}};
    // A third entry in a tag spec, as ORC006's "d", passes true as ordCreate's third argument.
    for (const auto& t : tags) ASSERT_TRUE(a.ordCreate(t[0], t[1], t.size() == 3));

    const auto compare = [&](const char* stage) {
        // The independent reader must report no problems and give, for each tag, the same record
        // sequence as our listing with deleted records; a tag it cannot find compares as
        // "<absent>" so the failure names it.
        const test::IndexReading reading = test::readIndex(table);
        EXPECT_EQ(reading.problems, "") << stage;
        for (const auto& t : tags) {
            const Outcome ours = dados({"listar", table, "--ordem", t[0], "--deletados"});
            ASSERT_EQ(ours.code, kSuccess) << ours.err;
            EXPECT_EQ(reading.orders.count(t[0]) ? joined(reading.orders.at(t[0])) : "<absent>",
                      recordsOf(ours.out))
                << stage << " " << t[0];
        }
        const Outcome check = dados({"verificar", table});
        EXPECT_EQ(check.code, kSuccess) << stage << ": " << check.err;
    };
    compare("after the bulk build");

    for (int step = 0; step < 2500; ++step) {
        // A draw of 0 appends a record with a new code; 1 and 2 refill a random record with a code
        // below 5000, which can repeat codes already in use; 3 deletes it. Each change to an
        // existing record takes its lock first.
        const int what = int(random() % 4);
        if (what == 0) {
            ASSERT_TRUE(a.append());
            fill(3001 + step);
        } else {
            a.goTo(std::uint32_t(1 + random() % a.recCount()));
            ASSERT_TRUE(a.rlock());
            if (what == 3)
                a.deleteRecord();
            else
                fill(long(random() % 5000));
        }
        // Commits fall every 50 steps, from step 0 on.
        if (step % 50 == 0) a.commit();
    }
    a.unlock();
    // No work area is left open or locked while the reader and dados look at the files.
    ws.closeAll();
    compare("after incremental changes");
}

}  // namespace
}  // namespace corvane::admin
