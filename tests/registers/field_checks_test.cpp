/*
 * Exercises four field checks through their message boxes: CHECADATAFINAL on pairs of start and
 * end dates, TESTATAM on texts around a 300-character limit, and PEGA_NOMEFANTACLI and
 * PEGA_NOMECLI on a client code looked up in the CLI table. ScriptedMessages records each box
 * instead of showing it, so the tests read the boxes' text, title and kind afterwards. The VoTget
 * objects wrap the plain variables, and the checks write their results back through them.
 */
#include "station/this_station.h"
#include "registers/field_checks.h"
#include "support/station_fixture.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include <gtest/gtest.h>

namespace corvane::registers {
namespace {

TEST(FieldChecks, EndDatesBeforeTheStartAreRefusedAndCleared) {
    QDate end;
    ui::VoTget endField(&end);
    // Only an end day earlier than the start is refused. The same day passes, and a null date on
    // either side passes as well.
    struct Case {
        QDate start, end;
        bool accepted;
    } cases[] = {
        {QDate(2008, 5, 10), QDate(2008, 5, 9), false},
        {QDate(2008, 5, 10), QDate(2008, 5, 10), true},
        {QDate(2008, 5, 10), QDate(), true},
        {QDate(), QDate(2008, 5, 9), true},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each case, so the count checked below covers that case's boxes
        // only.
        ui::ScriptedMessages boxes;
        // Reset on each pass because a refused case blanks the end date.
        end = c.end;
        EXPECT_EQ(CHECADATAFINAL(c.start, end, endField), c.accepted);
        EXPECT_EQ(boxes.shown.size(), c.accepted ? 0u : 1u);
        if (!c.accepted) {
            EXPECT_EQ(boxes.shown[0].text, "A Data Final deve ser igual ou maior que a Data Inicial");
            EXPECT_EQ(boxes.shown[0].title, "Erro");
            EXPECT_TRUE(end.isNull());
        }
    }
}

TEST(FieldChecks, LengthWarningComesAtEveryChangeWhileTooLong) {
    ui::ScriptedMessages boxes;
    // Exactly 300 characters at a limit of 300 raises nothing. Then 301 and 302 each raise a box,
    // for two in all.
    TESTATAM(300, QString(300, 'a'));
    EXPECT_TRUE(boxes.shown.empty());
    TESTATAM(300, QString(301, 'a'));
    TESTATAM(300, QString(302, 'a'));
    ASSERT_EQ(boxes.shown.size(), 2u);
    // The limit appears padded with spaces inside the text, so the expected string must match that
    // padding exactly.
    EXPECT_EQ(boxes.shown[0].text, "Nesse campo são aceitos apenas        300 Caracteres");
    EXPECT_EQ(boxes.shown[0].title, "Limite de Caracteres !!");
    EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::Warning);
}

TEST(FieldChecks, ClientCodeFieldsLookTheClientUp) {
    test::StationFixture station;
    station::openFiles({"CLI"});
    engine::WorkArea& clients = *station::workspace().area("CLI");
    ASSERT_TRUE(clients.append());
    clients.putText("CLI_Codigo", "000012");
    clients.putText("CLI_Nome", "Maria José");
    clients.putText("CLI_Fanta", "Mercearia da Zezé");
    // Committed and unlocked so the lookup below finds the record and no lock is held on it.
    clients.commit();
    clients.unlock();

    QString code, name, tradeName;
    ui::VoTget codeField(&code), nameField(&name), tradeField(&tradeName);
    ui::ScriptedMessages boxes;
    // Typed short; the lookup gives it back as the stored six-digit, zero-filled code.
    code = "12";
    EXPECT_TRUE(PEGA_NOMEFANTACLI(code, codeField, nameField, tradeField));
    EXPECT_EQ(code, "000012");
    EXPECT_EQ(name, "Maria José");
    EXPECT_EQ(tradeName, "Mercearia da Zezé");

    // An unknown code returns false with one error box, and blanks the code and the name to their
    // widths of 6 and 50 spaces.
    code = "99";
    EXPECT_FALSE(PEGA_NOMECLI(code, codeField, nameField));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Cliente não Cadastrado, tente outro");
    EXPECT_EQ(boxes.shown[0].title, "Erro !");
    EXPECT_EQ(code, QString(6, ' '));
    EXPECT_EQ(name, QString(50, ' '));

    // A blank code is accepted without a box, so the count stays at one.
    code = "   ";
    EXPECT_TRUE(PEGA_NOMECLI(code, codeField, nameField));
    EXPECT_EQ(boxes.shown.size(), 1u);
}

}  // namespace
}  // namespace corvane::registers
