// The register screens driven as a user drives them (offscreen).
#include "station/this_station.h"
#include "data/engine/workspace.h"
#include "registers/data_dialog.h"
#include "registers/definitions.h"
#include "registers/maintenance_screen.h"
#include "registers/order_search.h"
#include "registers/pick_dialog.h"
#include "support/gui_wait.h"
#include "support/station_fixture.h"
#include "ui/fields/deferred_focus.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace corvane::registers {
namespace {

using engine::WorkArea;

class RegistersTest : public ::testing::Test {
protected:
    // Only the three tables these tests touch are opened for the station; the helpers below reach
    // the same files through their own Workspace objects.
    void SetUp() override { station::openFiles({"GRI", "ITE", "IOR"}); }
    // Every area is closed first, and then a dialog or screen still open at the end of a test
    // makes that test fail here.
    void TearDown() override {
        station::workspace().closeAll();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    // The pointer from area() is dereferenced unchecked, so the alias must be one of those opened
    // in SetUp.
    WorkArea& table(const char* alias) { return *station::workspace().area(alias); }

    // Adds records straight to a table, as another station would.
    void addRecord(const char* alias, std::vector<std::pair<const char*, std::string>> values,
                   bool deleted = false) {
        // A Workspace of its own plays the other station; its file is the alias with "00" added,
        // so "GRI" opens "GRI00".
        engine::Workspace other;
        other.use(station.dir.file(std::string(alias) + "00"));
        WorkArea& a = *other.current();
        // ASSERT_TRUE in a void helper returns from this helper only; the calling test goes on.
        ASSERT_TRUE(a.append());
        for (const auto& [field, value] : values) a.putText(field, value);
        // The record is marked deleted before the commit, so it reaches the file already deleted,
        // as a deleted record another station left.
        if (deleted) a.deleteRecord();
        a.commit();
    }

    // "code=description" of every visible record, by code.
    std::string groups() {
        engine::Workspace other;
        // Hiding deleted records keeps records marked deleted, such as the 0009 of the padding
        // test, out of the returned string.
        other.settings().deletedHidden = true;
        other.use(station.dir.file("GRI00"));
        WorkArea& a = *other.current();
        a.setOrder(1);
        std::string out;
        // Each visible record adds "code=description;", so two groups give "0001=Da outra
        // estação;0002=Minha;" and an empty table gives "".
        for (a.goTop(); !a.eof(); a.skip())
            out += a.text("GRI_Codigo") + "=" + a.text("GRI_Desc") + ";";
        return out;
    }

    // An item changed by another station, under its record lock.
    void changeItemElsewhere(const std::string& code, const std::function<void(WorkArea&)>& change) {
        engine::Workspace other;
        other.use(station.dir.file("ITE00"));
        WorkArea& a = *other.current();
        a.setOrder(1);
        ASSERT_TRUE(a.seek(code));
        // The lock is taken on the record just found and released only after the change is
        // committed, as a real second station would hold it.
        ASSERT_TRUE(a.rlock());
        change(a);
        a.commit();
        a.unlock();
    }

    // Runs a data dialog: fill() types into it, then the action button is
    // pressed; the boxes shown are returned.
    std::vector<ui::ShownMessage> runDialog(const RegisterDefinition& d, Mode mode,
                                            const std::function<void(DataDialog&)>& fill,
                                            int presses = 1) {
        // Created before the dialog, so boxes raised while it opens are recorded as well;
        // boxes.shown is read only after the dialog is gone.
        ui::ScriptedMessages boxes;
        {
            // The dialog lives in an inner block so it is destroyed, and the events queued by its
            // teardown processed, before the recorded boxes are returned.
            DataDialog dialog(d, mode, nullptr, nullptr);
            dialog.show();
            // One event pass lets the dialog finish opening, e.g. propose its code, before fill()
            // looks at it or types.
            QApplication::processEvents();
            fill(dialog);
            for (int i = 0; i < presses; ++i) dialog.actionButton()->click();
            dialog.close();
        }
        QApplication::processEvents();
        return boxes.shown;
    }

    // The text is set directly, with no keystrokes and no focus change, so the checks a field runs
    // when it is left do not run; the ASSERT leaves only this helper.
    static void type(DataDialog& dialog, const std::string& field, const QString& text) {
        auto* input = qobject_cast<ui::VoTget*>(dialog.input(field));
        ASSERT_NE(input, nullptr) << field;
        input->setText(text);
    }

    // Holds the directory of the station's files, which the helpers use to open the tables as
    // another station.
    test::StationFixture station;
};

TEST_F(RegistersTest, AddChangeAndDeleteAGroup) {
    auto shown = runDialog(itemGroups(), Mode::Incluir, [](DataDialog& d) {
        EXPECT_EQ(d.codeField()->text(), "0001");  // proposed when the dialog opens
        type(d, "GRI_Desc", "Ferragens");
    });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(groups(), "0001=Ferragens;");

    // In change and delete modes the dialog works on the record the station's GRI area stands on,
    // so the area is put on the one group first.
    table("GRI").setOrder(1);
    table("GRI").goTop();
    shown = runDialog(itemGroups(), Mode::Alterar, [](DataDialog& d) {
        EXPECT_FALSE(d.codeField()->isEnabled());
        type(d, "GRI_Desc", "Ferragens e Parafusos");
    });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(groups(), "0001=Ferragens e Parafusos;");

    table("GRI").goTop();
    runDialog(itemGroups(), Mode::Excluir, [](DataDialog&) {});
    EXPECT_EQ(groups(), "");
}

// With nothing typed, the first press of the action button is refused with one error box, and
// nothing reaches the file.
TEST_F(RegistersTest, EmptyDescriptionIsRefused) {
    const auto shown = runDialog(itemGroups(), Mode::Incluir, [](DataDialog&) {});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "O campo Descrição precisa ser preenchido");
    EXPECT_EQ(shown[0].title, "Erro");
    EXPECT_EQ(groups(), "");
}

// 0001 is proposed at opening, then another station stores 0001 before the press; the save takes
// the next code, 0002, and reports it in a plain box.
TEST_F(RegistersTest, ACodeTakenMeanwhileGoesToTheNextOneAndSaysSo) {
    const auto shown = runDialog(itemGroups(), Mode::Incluir, [this](DataDialog& d) {
        EXPECT_EQ(d.codeField()->text(), "0001");
        addRecord("GRI", {{"GRI_Codigo", "0001"}, {"GRI_Desc", "Da outra estação"}});
        type(d, "GRI_Desc", "Minha");
    });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, ui::MessageKind::Plain);
    EXPECT_EQ(shown[0].text, "Novo Código:0002");
    EXPECT_EQ(shown[0].title, "Aviso !");
    EXPECT_EQ(groups(), "0001=Da outra estação;0002=Minha;");
}

// Codes in use are 0007 and a deleted 0009, so the proposal is 0008; a typed "7" pads to "0007",
// which is taken, so the field goes back to 0008 and keeps the focus.
TEST_F(RegistersTest, CodeTypedForANewRecordIsPaddedAndCheckedWhenLeft) {
    addRecord("GRI", {{"GRI_Codigo", "0007"}, {"GRI_Desc", "Sete"}});
    addRecord("GRI", {{"GRI_Codigo", "0009"}, {"GRI_Desc", "Nove"}}, true);  // deleted top code
    ui::ScriptedMessages boxes;
    DataDialog dialog(itemGroups(), Mode::Incluir, nullptr, nullptr);
    dialog.show();
    dialog.activateWindow();
    // The window must be active and its own first focus settled, or the Tab below would not leave
    // the field and its check would not run.
    ASSERT_TRUE(test::waitActive(&dialog));
    test::settleFocus();  // the focus the dialog gives itself when shown
    EXPECT_EQ(dialog.codeField()->text(), "0008");  // the deleted 0009 does not count
    dialog.codeField()->setFocus();
    // Only "7" is put in; padding to the field width happens when the field is left with Tab.
    dialog.codeField()->setText("7");
    QTest::keyClick(dialog.codeField(), Qt::Key_Tab);
    test::settleFocus();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Código já Cadastrado, tente outro");
    EXPECT_EQ(boxes.shown[0].title, "Erro !");
    EXPECT_EQ(dialog.codeField()->text(), "0008");
    EXPECT_TRUE(dialog.codeField()->hasFocus());
    dialog.close();
}

// An item whose ITE_CodGRI is 0003 ties group 0003 to it, and the delete is refused with the group
// still stored.
TEST_F(RegistersTest, AGroupUsedByAnItemCannotBeDeleted) {
    addRecord("GRI", {{"GRI_Codigo", "0003"}, {"GRI_Desc", "Usado"}});
    addRecord("ITE", {{"ITE_Codigo", "0000000001"}, {"ITE_Desc", "Prego"}, {"ITE_CodGRI", "0003"}});
    table("GRI").goTop();
    const auto shown = runDialog(itemGroups(), Mode::Excluir, [](DataDialog&) {});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "Este Grupo de Itens não pode ser excluido porque está vinculado a um ou mais Itens");
    EXPECT_EQ(shown[0].title, "Erro");
    EXPECT_EQ(groups(), "0003=Usado;");
}

TEST_F(RegistersTest, ARecordLockedElsewhereIsNeitherChangedNorDeleted) {
    addRecord("GRI", {{"GRI_Codigo", "0001"}, {"GRI_Desc", "Travado"}});
    engine::Workspace other;
    other.use(station.dir.file("GRI00"));
    // The other station locks the record it stands on after opening the file, the only group
    // there, so this station cannot take it for change or delete.
    ASSERT_TRUE(other.current()->rlock());
    table("GRI").goTop();
    auto shown = runDialog(itemGroups(), Mode::Alterar,
                           [](DataDialog& d) { type(d, "GRI_Desc", "Outro"); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Não Consegui Gravar, tente novamente");
    EXPECT_EQ(shown[0].title, "Erro !");
    // The lock is still held for the delete; the single box this time is the one for a failed
    // delete.
    shown = runDialog(itemGroups(), Mode::Excluir, [](DataDialog&) {});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Não Consegui Excluir, tente novamente");
    EXPECT_EQ(groups(), "0001=Travado;");
}

// Two stations change one item at once: each keeps what the other did not
// touch; where both changed one field the later save asks before writing.
TEST_F(RegistersTest, TwoStationsChangingOneRecordLoseNeitherChange) {
    // Each case traces one save: the item starts at "Tinta" and value 10, the user types
    // typedDesc, then the other station writes otherDesc and otherValue. "other fields": only
    // value moved (10 to 12), so both changes are kept. "same field": both changed the
    // description, so the question comes; No keeps "Tinta azul", Yes writes "Tinta verde" and
    // still keeps the other's 12. Equal text on both sides asks nothing.
    struct Case {
        const char* name;
        const char* otherDesc;  // what the other station writes meanwhile
        double otherValue;
        const char* typedDesc;  // what this station's user types
        ui::Answer answer;      // to the question, when one comes
        bool asked;
        const char* storedDesc;
        double storedValue;
    } cases[] = {
        {"other fields", "Tinta", 12, "Tinta branca", ui::Answer::No, false, "Tinta branca", 12},
        {"same field, kept", "Tinta azul", 10, "Tinta verde", ui::Answer::No, true, "Tinta azul",
         10},
        {"same field, overwritten", "Tinta azul", 12, "Tinta verde", ui::Answer::Yes, true,
         "Tinta verde", 12},
        {"same text on both", "Tinta verde", 10, "Tinta verde", ui::Answer::No, false,
         "Tinta verde", 10},
    };
    // Each case gets an item of its own, numbered from 1 and padded to ten digits, e.g. 1 becomes
    // "0000000001".
    int code = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string itemCode =
            QStringLiteral("%1").arg(++code, 10, 10, QLatin1Char('0')).toStdString();
        addRecord("ITE", {{"ITE_Codigo", itemCode}, {"ITE_Desc", "Tinta"}});
        WorkArea& ite = table("ITE");
        ite.setOrder(1);
        ASSERT_TRUE(ite.seek(itemCode));
        // The value 10 is put in before the dialog opens, so 10 is what the dialog starts from and
        // what otherValue 10 leaves unchanged.
        changeItemElsewhere(itemCode, [](WorkArea& a) { a.put("ITE_Valor", 10.0); });
        // The area is put on the item again after the outside change, since the dialog opens on
        // wherever the station's ITE area stands.
        ASSERT_TRUE(ite.seek(itemCode));
        // Every question is answered with the case's answer; for cases that ask nothing it is
        // never used.
        ui::ScriptedMessages boxes([&](const ui::ShownMessage&) { return c.answer; });
        bool closed = false;
        {
            DataDialog dialog(items(), Mode::Alterar, nullptr, nullptr);
            dialog.show();
            QApplication::processEvents();
            type(dialog, "ITE_Desc", QString::fromUtf8(c.typedDesc));
            // This second change comes after the user typed and before the press, so it falls
            // between the dialog reading the record and saving it.
            changeItemElsewhere(itemCode, [&](WorkArea& a) {
                a.putText("ITE_Desc", c.otherDesc);
                a.put("ITE_Valor", c.otherValue);
            });
            dialog.actionButton()->click();
            // Read before close(): a save that goes through hides the dialog, while answering No
            // to the question leaves it visible with what was typed.
            closed = !dialog.isVisible();
            dialog.close();
        }
        QApplication::processEvents();
        if (c.asked) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::QuestionNo);
            EXPECT_EQ(boxes.shown[0].text,
                      "Enquanto você editava, outra estação alterou: Descrição.\n"
                      "Gravar o que você digitou por cima dessa alteração?");
            // Kept: the dialog stays open with what was typed.
            EXPECT_EQ(closed, c.answer == ui::Answer::Yes);
        } else {
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_TRUE(closed);
        }
        // A fresh reader reads what was stored, not what the station's own area holds.
        engine::Workspace reader;
        reader.use(station.dir.file("ITE00"));
        WorkArea& r = *reader.current();
        r.setOrder(1);
        ASSERT_TRUE(r.seek(itemCode));
        // The stored description is padded to the field width, so it is trimmed before comparing.
        EXPECT_EQ(QString::fromStdString(r.text("ITE_Desc")).trimmed(),
                  QString::fromUtf8(c.storedDesc));
        EXPECT_EQ(r.number("ITE_Valor"), c.storedValue);
    }
}

// A code 9999 typed by a user must not block the register: the free codes
// below it are proposed, and a code typed into the gaps is kept.
TEST_F(RegistersTest, ACodeAtTheTopOfTheWidthLeavesTheFreeCodesInUse) {
    // 9999 fills the four-digit group code and 9999999999 the ten-digit item code, yet the lowest
    // free codes are still proposed.
    addRecord("GRI", {{"GRI_Codigo", "9999"}, {"GRI_Desc", "Último"}});
    addRecord("ITE", {{"ITE_Codigo", "9999999999"}, {"ITE_Desc", "Último"}});
    auto shown = runDialog(itemGroups(), Mode::Incluir, [](DataDialog& d) {
        EXPECT_EQ(d.codeField()->text(), "0001");
        type(d, "GRI_Desc", "Primeiro livre");
    });
    EXPECT_TRUE(shown.empty());
    shown = runDialog(items(), Mode::Incluir, [](DataDialog& d) {
        EXPECT_EQ(d.codeField()->text(), "0000000001");
        type(d, "ITE_Desc", "Cabe");
    });
    EXPECT_TRUE(shown.empty());

    ui::ScriptedMessages boxes;
    {
        DataDialog dialog(itemGroups(), Mode::Incluir, nullptr, nullptr);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(test::waitActive(&dialog));
        test::settleFocus();
        // 0001 was taken above, so the next proposal is the lowest free code, 0002.
        EXPECT_EQ(dialog.codeField()->text(), "0002");
        dialog.codeField()->setFocus();
        dialog.codeField()->setText("50");
        QTest::keyClick(dialog.codeField(), Qt::Key_Tab);
        test::settleFocus();
        // "50" is free, so it is padded to "0050" and kept, where the taken "7" earlier was
        // replaced.
        EXPECT_EQ(dialog.codeField()->text(), "0050");  // kept, not wiped
        type(dialog, "GRI_Desc", "Digitado");
        dialog.actionButton()->click();
        // Saving 0050 leaves 0002 still free, so the next proposal is 0002 again.
        EXPECT_EQ(dialog.codeField()->text(), "0002");  // ready for the next one
        dialog.close();
    }
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown.empty());
    // Read in code order, the typed 0050 sits between 0001 and 9999.
    EXPECT_EQ(groups(), "0001=Primeiro livre;0050=Digitado;9999=Último;");
}

TEST_F(RegistersTest, QuickSearchAndOrderSwitch) {
    // Codes are length, "00" and first letter: "Banana" gives "600B", "Abacaxi" "700A", "abacate"
    // "700a"; the searches below match descriptions, the order the screen opens on.
    for (const char* d : {"Banana", "Abacaxi", "abacate"})
        addRecord("GRI", {{"GRI_Codigo", std::to_string(std::string(d).size()) + "00" + d[0]},
                          {"GRI_Desc", d}});
    MaintenanceScreen screen(itemGroups(), nullptr);
    screen.show();
    QApplication::processEvents();
    OrderSearchPanel& panel = *screen.panel();
    const auto searchFor = [&](const QString& text) {
        // The search text is padded to 50 characters, the width that the description order's
        // search text is shown to have below.
        panel.searchBox()->setText(text.leftJustified(50));
        panel.search();
        // search() moves the station's GRI area, so the description found is read from there.
        return table("GRI").text("GRI_Desc");
    };
    EXPECT_EQ(searchFor("Ab"), "Abacaxi");
    EXPECT_EQ(searchFor("Zz"), "abacate");  // past the end: the last row (lower case sorts last)
    EXPECT_EQ(searchFor("ab"), "abacate");  // case matters
    panel.radio(1)->click();
    EXPECT_EQ(table("GRI").indexOrd(), 1);
    // After switching to order 1, the search text becomes four spaces, the width of the group
    // code.
    EXPECT_EQ(panel.state().text, "    ");
    panel.radio(2)->click();
    EXPECT_EQ(panel.state().text, QString(50, ' '));
    screen.close();
}

TEST_F(RegistersTest, ItemsLookUpTheirGroupAndKeepTheirValue) {
    addRecord("GRI", {{"GRI_Codigo", "0012"}, {"GRI_Desc", "Tintas"}});
    ui::ScriptedMessages boxes;
    {
        DataDialog dialog(items(), Mode::Incluir, nullptr, nullptr);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(test::waitActive(&dialog));
        test::settleFocus();  // the focus the dialog gives itself when shown
        EXPECT_EQ(dialog.codeField()->text(), "0000000001");
        // The group input is reached by its field name and cast, since the generic input()
        // accessor is not typed to VoTget.
        auto* group = qobject_cast<ui::VoTget*>(dialog.input("ITE_CodGRI"));
        group->setFocus();
        group->setText("12");
        QTest::keyClick(group, Qt::Key_Tab);
        test::settleFocus();
        // "12" is padded to "0012" on leaving, and the group's description is looked up into the
        // field's slot.
        EXPECT_EQ(group->text(), "0012");
        EXPECT_EQ(dialog.form().slotOf("ITE_CodGRI")->lookedUp.trimmed(), "Tintas");

        group->setFocus();
        group->setText("5");
        QTest::keyClick(group, Qt::Key_Tab);
        test::settleFocus();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Grupo de Itens não Cadastrado, tente outro");
        // "5" pads to a group that does not exist, so the box comes, the field is emptied and the
        // focus stays on it.
        EXPECT_EQ(group->text().trimmed(), "");
        EXPECT_TRUE(group->hasFocus());

        type(dialog, "ITE_Desc", "Tinta branca");
        auto* value = qobject_cast<ui::VoTget*>(dialog.input("ITE_Valor"));
        value->setFocus();
        // Typed with a comma for decimals and a dot for thousands; it is stored below as "
        // 1234.50" and shown in column 3 as "      1.234,50".
        value->setText("1.234,5");
        QTest::keyClick(value, Qt::Key_Tab);
        // The group is filled in again and left, so the lookup runs once more before the save.
        group->setText("12");  // the lookup again, for a group this time
        group->setFocus();
        QTest::keyClick(group, Qt::Key_Tab);
        test::settleFocus();
        dialog.actionButton()->click();
        // Ready for the next item: every input blank again, the looked-up
        // description too.
        EXPECT_EQ(dialog.codeField()->text(), "0000000002");
        // After the save the inputs are blanked for the next item, so none may still show the
        // looked-up "Tintas".
        for (const ui::VoTget* input : dialog.findChildren<ui::VoTget*>())
            EXPECT_NE(input->text(), "Tintas");
        dialog.close();
    }
    QApplication::processEvents();
    WorkArea& ite = table("ITE");
    ite.setOrder(1);
    ASSERT_TRUE(ite.seek(std::string("0000000001")));
    EXPECT_EQ(ite.stored("ITE_Valor"), "       1234.50");
    EXPECT_EQ(ite.stored("ITE_CodGRI"), "0012");
    EXPECT_EQ(items().columns[3].text(ite), "      1.234,50");
}

// A new item typed from its code to its price with Enter alone: after the
// group the price is next, and what is typed there is kept. The group's
// search button is off the way, still a click or F5 away.
TEST_F(RegistersTest, AnItemIsTypedFieldByFieldWithEnterAndThePriceIsKept) {
    addRecord("GRI", {{"GRI_Codigo", "0012"}, {"GRI_Desc", "Tintas"}});
    ui::ScriptedMessages boxes;
    {
        DataDialog dialog(items(), Mode::Incluir, nullptr, nullptr);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // The focus on the widget, and no move of it still to come.
        const auto focusOn = [](QWidget* w) {
            return QTest::qWaitFor(
                [w] { return QApplication::focusWidget() == w && !ui::focusMovePending(); });
        };
        ASSERT_TRUE(focusOn(dialog.codeField()));
        // Enter on the code field keeps the proposed "0000000001" and moves on to the description.
        QTest::keyClick(dialog.codeField(), Qt::Key_Return);
        const struct {
            const char* field;
            const char* typed;
        } steps[] = {{"ITE_Desc", "Tinta branca"}, {"ITE_Unid", "GL"}, {"ITE_CodGRI", "12"},
                     {"ITE_Valor", "89,90"}};
        for (const auto& step : steps) {
            SCOPED_TRACE(step.field);
            ASSERT_TRUE(focusOn(dialog.input(step.field)));
            QTest::keyClicks(dialog.input(step.field), step.typed);
            QTest::keyClick(dialog.input(step.field), Qt::Key_Return);
        }
        ASSERT_TRUE(focusOn(dialog.input("ITE_Obs")));
        EXPECT_EQ(dialog.form().slotOf("ITE_CodGRI")->lookedUp.trimmed(), "Tintas");
        // The pick button beside the group takes no focus, so Enter after the group goes straight
        // to the price.
        EXPECT_EQ(dialog.pickButton("ITE_CodGRI")->focusPolicy(), Qt::NoFocus);
        dialog.actionButton()->click();
        dialog.close();
    }
    EXPECT_TRUE(boxes.shown.empty());
    WorkArea& ite = table("ITE");
    ite.setOrder(1);
    ASSERT_TRUE(ite.seek(std::string("0000000001")));
    EXPECT_EQ(ite.text("ITE_Desc"), "Tinta branca");
    EXPECT_EQ(ite.stored("ITE_CodGRI"), "0012");
    // "89,90" typed with a decimal comma is stored right-aligned as "         89.90".
    EXPECT_EQ(ite.stored("ITE_Valor"), "         89.90");
}

// In view mode every input is disabled or read-only and the action press writes nothing back.
TEST_F(RegistersTest, ViewingAnItemChangesNothing) {
    addRecord("ITE", {{"ITE_Codigo", "0000000003"}, {"ITE_Desc", "Cola"}, {"ITE_Obs", "forte"}});
    table("ITE").goTop();
    const auto shown = runDialog(items(), Mode::Consultar, [](DataDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Consulta de Itens");
        EXPECT_FALSE(d.input("ITE_Desc")->isEnabled());
        EXPECT_FALSE(d.input("ITE_Valor")->isEnabled());
        auto* remarks = qobject_cast<QPlainTextEdit*>(d.input("ITE_Obs"));
        EXPECT_TRUE(remarks->isReadOnly());
        EXPECT_EQ(remarks->toPlainText(), "forte");
        // Even the form's own slot is changed here, and the stored description is still "Cola"
        // afterwards.
        d.form().slotOf("ITE_Desc")->text = "Outra";
    });
    EXPECT_TRUE(shown.empty());
    table("ITE").goTop();
    EXPECT_EQ(table("ITE").text("ITE_Desc"), "Cola");
}

TEST_F(RegistersTest, AnItemWithoutGroupIsSavedWithABlankGroup) {
    runDialog(items(), Mode::Incluir, [](DataDialog& d) { type(d, "ITE_Desc", "Avulso"); });
    WorkArea& ite = table("ITE");
    ite.setOrder(1);
    ASSERT_TRUE(ite.seek(std::string("0000000001")));
    // No group typed is stored as four spaces, the width of the group code.
    EXPECT_EQ(ite.stored("ITE_CodGRI"), "    ");
}

TEST_F(RegistersTest, AnItemOnAQuoteLineCannotBeDeleted) {
    addRecord("ITE", {{"ITE_Codigo", "0000000004"}, {"ITE_Desc", "Cola"}});
    // A quote line in IOR naming item 0000000004 is what ties the item and blocks its delete.
    addRecord("IOR", {{"IOR_CodORC", "0000000001"}, {"IOR_CodIte", "0000000004"},
                      {"IOR_Sequen", "001"}});
    table("ITE").goTop();
    const auto shown = runDialog(items(), Mode::Excluir, [](DataDialog& d) {
        EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(d.input("ITE_Obs"))->isReadOnly());
    });
    ASSERT_EQ(shown.size(), 1u);
    // Only the first 58 characters of the message are compared.
    EXPECT_EQ(shown[0].text.left(58), "Esse Ítem não pode ser excluído pois está vinculado a um O");
    table("ITE").setOrder(1);
    EXPECT_TRUE(table("ITE").seek(std::string("0000000004")));
}

TEST_F(RegistersTest, LogLinesOnlyWithLoginAndLogOn) {
    // Counts LOG00 records as another station sees them, without hiding deleted ones.
    const auto countLog = [this] {
        engine::Workspace other;
        other.use(station.dir.file("LOG00"));
        return other.current()->recCount();
    };
    runDialog(itemGroups(), Mode::Incluir, [](DataDialog& d) { type(d, "GRI_Desc", "A"); });
    EXPECT_EQ(countLog(), 0u);
    // With the log setting "S" but nobody logged in, a save still adds no log line.
    station::settings().access.log = "S";  // log on, login off
    runDialog(itemGroups(), Mode::Incluir, [](DataDialog& d) { type(d, "GRI_Desc", "B"); });
    EXPECT_EQ(countLog(), 0u);
    // A user 0001 with an empty permission list is written and logged in, which is the case that
    // logs.
    station.writePermissions("0001", {});
    station.logIn("0001");
    runDialog(itemGroups(), Mode::Incluir, [](DataDialog& d) { type(d, "GRI_Desc", "C"); });
    ASSERT_EQ(countLog(), 1u);
    engine::Workspace other;
    other.use(station.dir.file("LOG00"));
    // The only log record is the current one right after opening; 0003 follows the groups A and B
    // saved above.
    EXPECT_EQ(other.current()->text("LOG_Desc"), "Inclusão de Grupo de Itens:0003");
    EXPECT_EQ(other.current()->text("LOG_CodUSU"), "0001");
}

TEST_F(RegistersTest, PickDialogPutsTheChosenCodeIntoTheField) {
    addRecord("GRI", {{"GRI_Codigo", "0002"}, {"GRI_Desc", "Bebidas"}});
    addRecord("GRI", {{"GRI_Codigo", "0001"}, {"GRI_Desc", "Alimentos"}});
    // The buffer is as wide as the group code and bound to the target field, which is how the
    // chosen code is read back.
    QString buffer = "    ";
    ui::VoTget target(&buffer);
    {
        // The pick dialog is destroyed at the end of the block, before the buffer is checked.
        PickDialog pick(itemGroups(), target, nullptr);
        pick.show();
        QApplication::processEvents();
        // The pick dialog switches GRI to order 2, by description: Alimentos first, Bebidas
        // second.
        EXPECT_EQ(table("GRI").indexOrd(), 2);
        pick.grid()->GoDown();  // "Bebidas", second by description
        pick.select();
    }
    EXPECT_EQ(buffer, "0002");
}

}  // namespace
}  // namespace corvane::registers
