/*
 * Tests record helpers over the program's tables: padding a typed code, proposing the next free
 * code, checking whether a code is taken, looking up fields by code, and small text and date
 * checks. The fixture turns on the deleted-records rule, creates the table files in a temporary
 * folder, and opens GRI, CLI and ITE, which tests reach by alias. add appends one record, commits
 * it and releases its lock.
 */
#include "data/catalogue.h"
#include "data/catalogue_files.h"
#include "data/record_helpers.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace corvane::data {
namespace {

using engine::Date;

TEST(RecordHelpers, CodesArePaddedByTheLeadingNumberRule) {
    struct Case {
        const char* typed;
        int width;
        const char* code;
    } cases[] = {{"7", 6, "000007"},   {"  12x3", 4, "0012"}, {"abc", 4, "0000"},
                 {"", 10, "0000000000"}, {"12345", 4, "****"}, {"0012345", 6, "012345"}};
    // padCode keeps the leading number of what was typed, skipping leading spaces and dropping
    // what follows, then pads it with zeros. For example, 12x3 gives 0012, no number gives all
    // zeros, and a number wider than the field gives asterisks. Leading zeros do not count:
    // 0012345 is 12345, which fits 6 as 012345.
    for (const Case& c : cases) EXPECT_EQ(padCode(c.typed, c.width), c.code) << c.typed;
}

class CodesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws.settings().deletedHidden = true;
        // The callback passed here does nothing with the string it is handed.
        CRIA_ARQUIVOS(ws, dir.path().string(), kProgramVersion, [](const std::string&) {});
        OPEN_FILES(ws, {"GRI", "CLI", "ITE"}, "", dir.path().string());
    }
    void add(const char* alias, const std::vector<std::pair<const char*, std::string>>& values,
             bool deleted = false) {
        engine::WorkArea& a = *ws.area(alias);
        ASSERT_TRUE(a.append());
        for (const auto& [field, value] : values) a.putText(field, value);
        // Deletion comes before the commit, so the record is stored already deleted.
        if (deleted) a.deleteRecord();
        a.commit();
        a.unlock();
    }

    test::TempDir dir;
    engine::Workspace ws;
};

TEST_F(CodesTest, TheNextCodeFollowsTheHighestVisibleOne) {
    // An empty table proposes 1, zero-padded to the width asked.
    EXPECT_EQ(nextCode(*ws.area("CLI"), "CLI_Codigo", 6), "000001");
    EXPECT_EQ(nextCode(*ws.area("GRI"), "GRI_Codigo", 4), "0001");
    EXPECT_EQ(nextCode(*ws.area("ITE"), "ITE_Codigo", 10), "0000000001");

    add("GRI", {{"GRI_Codigo", "0003"}});
    add("GRI", {{"GRI_Codigo", "0007"}}, true);  // deleted: its code comes back
    ws.area("GRI")->setOrder(2);
    // With 0007 deleted and hidden, the highest visible code is 0003, so 0004 comes next.
    EXPECT_EQ(nextCode(*ws.area("GRI"), "GRI_Codigo", 4), "0004");
    // nextCode leaves the area on the order it found it on, and so does codeTaken below.
    EXPECT_EQ(ws.area("GRI")->indexOrd(), 2);
    EXPECT_TRUE(codeTaken(*ws.area("GRI"), "0003"));
    EXPECT_FALSE(codeTaken(*ws.area("GRI"), "0007"));
    EXPECT_EQ(ws.area("GRI")->indexOrd(), 2);

}

TEST_F(CodesTest, PastTheWidthTheLowestFreeCodeIsProposed) {
    add("GRI", {{"GRI_Codigo", "9999"}});
    // 9999 is the largest 4-digit code, so the next would not fit and the lowest free code, 0001,
    // is proposed instead.
    EXPECT_EQ(nextCode(*ws.area("GRI"), "GRI_Codigo", 4), "0001");
    add("GRI", {{"GRI_Codigo", "0000"}});  // typed as letters: not a gap below 1
    for (const char* code : {"0001", "0002", "0004"}) add("GRI", {{"GRI_Codigo", code}});
    add("GRI", {{"GRI_Codigo", "0003"}}, true);  // deleted: free again
    // 0001, 0002 and 0004 are taken and 0003 is deleted, so 0003 is the lowest free code.
    EXPECT_EQ(nextCode(*ws.area("GRI"), "GRI_Codigo", 4), "0003");
    add("ITE", {{"ITE_Codigo", "9999999999"}});
    add("ITE", {{"ITE_Codigo", "0000000001"}});
    // Past 9999999999 the same rule applies: 1 is taken, so 2 is proposed.
    EXPECT_EQ(nextCode(*ws.area("ITE"), "ITE_Codigo", 10), "0000000002");

    // Every code of a one-digit width taken: nothing is left to propose.
    for (const char* code : {"0005", "0006", "0007", "0008", "0009", "0003"})
        add("GRI", {{"GRI_Codigo", code}});
    // Within two digits 1 to 9 are all taken, so 10 is the lowest free code. At one digit no code
    // from 1 to 9 is left.
    EXPECT_EQ(nextCode(*ws.area("GRI"), "GRI_Codigo", 2), "10");
    EXPECT_EQ(nextCode(*ws.area("GRI"), "GRI_Codigo", 1), std::nullopt);
}

TEST_F(CodesTest, LookUpsGiveTheFieldOrBlanksOfItsWidth) {
    add("CLI", {{"CLI_Codigo", "000012"}, {"CLI_Nome", "João da Silva"}});
    add("ITE", {{"ITE_Codigo", "0000000005"}, {"ITE_Desc", "Parafuso"}, {"ITE_Unid", "UN"}});
    // The name comes back with the field's trailing spaces, 50 characters in all.
    EXPECT_EQ(RETORNA_NOMECLI(ws, "000012"), "João da Silva" + std::string(37, ' '));
    EXPECT_EQ(ws.area("CLI")->indexOrd(), 1);
    // A missing code gives blanks of the field's width and leaves the area at end of file.
    EXPECT_EQ(RETORNA_NOMECLI(ws, "000013"), std::string(50, ' '));
    EXPECT_TRUE(ws.area("CLI")->eof());
    EXPECT_EQ(RETORNA_UNIDITE(ws, "0000000005"), "UN ");
    EXPECT_EQ(RETORNA_UNIDITE(ws, "0000000009"), "   ");
    EXPECT_EQ(RETORNA_DESCITE(ws, "0000000005"), "Parafuso" + std::string(42, ' '));
    // An empty GRI table answers with blanks as well.
    EXPECT_EQ(RETORNA_DESCGRI(ws, "0001"), std::string(50, ' '));
}

TEST(RecordHelpers, SmallChecks) {
    // Only an upper-case A gives Ativo; a lower-case a or a blank gives Inativo.
    EXPECT_EQ(RETORNAAI("A"), "Ativo");
    EXPECT_EQ(RETORNAAI(" "), "Inativo");
    EXPECT_EQ(RETORNAAI("a"), "Inativo");

    // An end date before the start is invalid; equal dates, or an empty date on either side, pass.
    EXPECT_FALSE(dateRangeValid(Date::fromYmd(2008, 5, 10), Date::fromYmd(2008, 5, 9)));
    EXPECT_TRUE(dateRangeValid(Date::fromYmd(2008, 5, 10), Date::fromYmd(2008, 5, 10)));
    EXPECT_TRUE(dateRangeValid(Date::fromYmd(2008, 5, 10), Date()));
    EXPECT_TRUE(dateRangeValid(Date(), Date::fromYmd(2008, 5, 9)));

    // Trailing spaces are not counted, so 300 letters followed by spaces give no warning.
    EXPECT_EQ(lengthWarning(300, std::string(300, 'a') + "   "), std::nullopt);
    // 299 letters plus two accented ones make 301 characters, one over the limit, and the message
    // shows the limit after a run of spaces.
    EXPECT_EQ(lengthWarning(300, std::string(299, 'a') + "çã"),
              "Nesse campo são aceitos apenas        300 Caracteres");
}

}  // namespace
}  // namespace corvane::data
