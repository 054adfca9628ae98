// The client register driven as a user drives it (offscreen): every page
// filled and read back byte by byte, the same-address box, the duplicate-name
// question, the pick dialog's ten searches, two stations at once, adding
// from another screen, and the limits of codes and texts.
#include "station/this_station.h"
#include "data/engine/text.h"
#include "data/engine/workspace.h"
#include "registers/data_dialog.h"
#include "registers/definitions.h"
#include "registers/maintenance_screen.h"
#include "registers/order_search.h"
#include "registers/pick_dialog.h"
#include "support/modal_driver.h"
#include "support/station_fixture.h"
#include "ui/fields/check_field.h"
#include "ui/fields/choice_box.h"
#include "ui/fields/deferred_focus.h"
#include "ui/fields/template_dialog.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QDate>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace corvane::registers {
namespace {

using engine::WorkArea;

// The focus once it has moved where expected: rules move it after the
// event that ran them.
#define EXPECT_FOCUS_ON(widget) EXPECT_EQ(focusSettled(widget), widget)
using Values = std::vector<std::pair<const char*, std::string>>;

// A record's fields as stored, by name in any letter case.
class Stored {
public:
    // Takes a snapshot of the current record by copying each field's stored bytes into the map,
    // keyed by the name the descriptor gives. Moving the work area afterwards does not change a
    // Stored already built, so storedClients() can collect one per record.
    explicit Stored(WorkArea& a) {
        for (const engine::FieldDescriptor& f : a.fields()) bytes_[f.name] = a.stored(f.name);
    }
    // Converts the requested name to upper case before the lookup, so a field is found only when
    // the descriptor gave its name in upper case. std::map::at throws on an unknown name, so a
    // mistyped field fails the test instead of reading as empty.
    const std::string& at(const std::string& field) const {
        return bytes_.at(QString::fromStdString(field).toUpper().toStdString());
    }

private:
    // Raw field contents as held on disk, not as the dialog shows them: CP1252 bytes padded with
    // spaces, dates as yyyymmdd, numbers right-aligned.
    std::map<std::string, std::string> bytes_;
};

// Each test gets its own StationFixture. The station's shared workspace holds the register's open
// tables, while add() and storedClients() work through separate engine::Workspace objects that act
// as a second station.
class ClientsTest : public ::testing::Test {
protected:
    // As the menu opens them for the client register.
    void SetUp() override { station::openFiles({"CLI", "GRC"}); }
    // Closes every open table before the window check. The test fails here if any dialog or screen
    // it opened is still a top-level widget.
    void TearDown() override {
        station::workspace().closeAll();
        // deleteLater() only takes effect when the event loop delivers DeferredDelete. Without
        // this flush, widgets that are already closed would still appear in topLevelWidgets().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    // Records written as another station writes them.
    void add(const char* base, const Values& values) {
        // Opens a Workspace separate from station::workspace(), so the append and commit go
        // through a second open of the file, as another station's would. If append() fails, the
        // ASSERT returns from this helper only, and the caller goes on.
        engine::Workspace other;
        other.use(station.dir.file(base));
        WorkArea& a = *other.current();
        ASSERT_TRUE(a.append());
        for (const auto& [field, value] : values) a.putText(field, value);
        a.commit();
    }

    // Every visible client as another station reads it, by code.
    std::vector<Stored> storedClients() {
        engine::Workspace other;
        // Deleted records are skipped by goTop and skip, so deletions made in the tests drop out
        // of the result. Order 1 is by code, as the pick dialog test shows, so the vector is
        // sorted by CLI_Codigo.
        other.settings().deletedHidden = true;
        other.use(station.dir.file("CLI00"));
        WorkArea& a = *other.current();
        a.setOrder(1);
        std::vector<Stored> out;
        // Each Stored copies the record under the cursor at the moment it is built.
        for (a.goTop(); !a.eof(); a.skip()) out.emplace_back(a);
        return out;
    }

    // Waits until the window is really active before any key is sent; offscreen, keys sent earlier
    // could reach no widget. A failed ASSERT here ends only this helper, not the calling test.
    static void show(QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(test::waitActive(&dialog));
        test::settleFocus();  // the focus the dialog gives itself
    }
    // qobject_cast gives nullptr for inputs that are not VoTget, such as CLI_OBS (a
    // QPlainTextEdit) or CLI_TLimi (a ChoiceBox).
    static ui::VoTget* text(DataDialog& dialog, const std::string& field) {
        return qobject_cast<ui::VoTget*>(dialog.input(field));
    }
    // Types into a field (accents set directly) and leaves it forward.
    static void typeAndLeave(DataDialog& dialog, const std::string& field, const QString& typed) {
        // Text is set directly rather than typed key by key, so accented letters arrive exactly as
        // given. Only the Tab is a real key event, and it runs the field's leave rules: masks,
        // lookups and the duplicate-name question.
        ui::VoTget* input = text(dialog, field);
        ASSERT_NE(input, nullptr) << field;
        input->setFocus();
        input->setText(typed);
        // settleFocus afterwards lets the focus moves posted by those rules land before the next
        // assertion.
        QTest::keyClick(input, Qt::Key_Tab);
        test::settleFocus();
    }
    static ui::CheckField* sameAddress(DataDialog& dialog) {
        return qobject_cast<ui::CheckField*>(dialog.input("CLI_CobM"));
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Where the focus stands once it reached the widget, or when the wait
    // gave up.
    static QWidget* focusSettled(const QWidget* expected) {
        (void)test::waitUntil([expected] { return focused() == expected; });
        // Returns the current focus whether or not the wait succeeded. EXPECT_FOCUS_ON then
        // reports the widget that actually holds the focus when it times out.
        return focused();
    }

    test::StationFixture station;
};

// Converts UTF-8 to CP1252 and fits the result to the field width. resize pads with spaces or cuts
// when longer. Example: "Sócia" at width 30 becomes 5 bytes (ó is one byte) followed by 25 spaces.
std::string cp1252(const char* utf8, int width) {
    std::string bytes = engine::cp1252FromUtf8(utf8);
    bytes.resize(std::size_t(width), ' ');
    return bytes;
}

// Every page typed into and left with Tab as a user does, the page changing
// after its last field; then every field of the record read back as bytes.
TEST_F(ClientsTest, AClientWithEveryPageFilledIsStoredFieldByField) {
    // Group 0005 must exist so that typing 5 into CLI_CodGRU on page 1 can be looked up and shown
    // as Atacado.
    add("GRC00", {{"GRC_Codigo", "0005"}, {"GRC_Desc", "Atacado"}});
    // One field as the user types it and as it must be stored. Rows written with braces give the
    // stored form by hand where it differs from padded text: dates become yyyymmdd, CEP gains its
    // mask, money is right-aligned with a dot, and a group code is padded to 0005.
    struct Typed {
        const char* field;
        const char* typed;
        std::string stored;
    };
    // Builds a row whose stored form is just the typed text in CP1252, padded to the field width.
    const auto t = [](const char* field, const char* typed, int width) {
        return Typed{field, typed, cp1252(typed, width)};
    };
    // In entry order, page by page; the page each ends on comes after it.
    const std::vector<std::vector<Typed>> pages = {
        {t("CLI_Nome", "Padaria Pão Quente Ltda", 50),
         {"CLI_DCad", "02/01/2008", "20080102"},
         t("CLI_Fanta", "Pão Quente", 50),
         t("CLI_CNPJ", "12.345.678/0001-90", 18),
         t("CLI_Insc", "123.456.789.012", 20),
         {"CLI_ERG", "15/03/1990", "19900315"},
         {"CLI_DNasc", "29/02/1972", "19720229"},
         t("CLI_Ender", "Rua das Acácias", 40),
         t("CLI_Numero", "120-A", 10),
         t("CLI_Comple", "Loja 2", 25),
         t("CLI_Bairro", "Jardim São João", 25),
         t("CLI_Cid", "Ribeirão Preto", 25),
         t("CLI_UF", "SP", 2),
         {"CLI_CEP", "14020260", "14.020-260"},
         t("CLI_Fone1", "(16) 3333-1111", 15),
         t("CLI_Fone2", "(16) 3333-2222", 15),
         t("CLI_Fone3", "(16) 3333-3333", 15),
         t("CLI_Contat", "Dona Cecília", 20),
         t("CLI_FAX", "(16) 3333-4444", 15),
         t("CLI_Celula", "(16) 99999-0000", 15),
         t("CLI_Email", "contato@paoquente.com.br", 50),
         {"CLI_CodGRU", "5", "0005"}},
        {t("CLI_CobEnd", "Av. Independência", 35),
         t("CLI_CobNro", "900", 10),
         t("CLI_CobCom", "Sala 3", 25),
         t("CLI_CobBai", "Centro", 25),
         t("CLI_CobCid", "Ribeirão Preto", 25),
         t("CLI_CobUF", "SP", 2),
         {"CLI_CobCEP", "14015000", "14.015-000"}},
        {t("CLI_EMP", "Padaria Própria", 30),
         t("CLI_Cargo", "Sócia", 30),
         t("CLI_EEnd", "Rua das Acácias, 120", 40),
         t("CLI_EBai", "Jardim São João", 25),
         t("CLI_ECid", "Ribeirão Preto", 25),
         t("CLI_EUF", "SP", 2),
         t("CLI_ERes", "Ela mesma", 50),
         t("CLI_ETel", "(16) 3333-1111", 15),
         {"CLI_Renda", "12.345,67", "      12345.67"}},
        {t("CLI_Pai", "José da Silva", 50), t("CLI_PEnd", "Rua Um, 1", 40),
         t("CLI_PBai", "Vila Tibério", 25), t("CLI_PCid", "Sertãozinho", 25), t("CLI_PUF", "SP", 2),
         t("CLI_PFone", "(16) 3945-0001", 15), t("CLI_Mae", "Maria Conceição", 50),
         t("CLI_MEnd", "Rua Dois, 2", 40), t("CLI_MBai", "Centro", 25),
         t("CLI_MCid", "Cravinhos", 25), t("CLI_MUF", "SP", 2),
         t("CLI_MFone", "(16) 3951-0002", 15), t("CLI_Conju", "João Açaí", 50)},
        {t("CLI_Ref1", "Moinho Dourado", 50),
         t("CLI_RTel1", "(11) 4000-1000", 15),
         t("CLI_Ref2", "Laticínios Boa Vista", 50),
         t("CLI_RTel2", "(11) 4000-2000", 15),
         t("CLI_Ref3", "Banco Popular", 50),
         t("CLI_RTel3", "(11) 4000-3000", 15),
         t("CLI_SPC", "Nada consta", 15),
         {"CLI_SPCD", "10/01/2008", "20080110"},
         t("CLI_Sera", "Regular", 15),
         {"CLI_SeraD", "11/01/2008", "20080111"}},
    };
    // Captures every message box instead of showing it. The test expects none to appear during the
    // whole session.
    ui::ScriptedMessages boxes;
    MaintenanceScreen screen(clients(), nullptr);
    show(screen);
    // The callback has to be registered before the Novo button is clicked below, because that
    // click opens the dialog and the whole typing session runs inside this callback.
    test::whenShown<DataDialog>([&](DataDialog& shown) {
        DataDialog* dialog = &shown;
        EXPECT_EQ(dialog->windowTitle(), "Inclusão de Clientes");
        // With no clients stored yet, the first proposed code is 000001: six digits, zero-padded.
        EXPECT_EQ(dialog->codeField()->text(), "000001");
        EXPECT_FOCUS_ON(dialog->codeField());
        QTest::keyClick(dialog->codeField(), Qt::Key_Tab);
        test::settleFocus();
        EXPECT_FOCUS_ON(dialog->input("CLI_Nome"));
        // The page index is checked before each page's first field. This proves that Tab from the
        // last field of the previous page changed the tab by itself.
        for (std::size_t page = 0; page < pages.size(); ++page) {
            EXPECT_EQ(dialog->pages()->currentIndex(), int(page));
            for (const Typed& typed : pages[page]) {
                EXPECT_FOCUS_ON(dialog->input(typed.field)) << typed.field;
                typeAndLeave(*dialog, typed.field, QString::fromUtf8(typed.typed));
            }
            // After page 1, the group lookup has filled the description of code 0005 from the GRC
            // table added above.
            if (page == 0) {
                // The group is looked up and page 2 follows: its pick button
                // is off the Tab round.
                EXPECT_EQ(dialog->form().slotOf("CLI_CodGRU")->lookedUp.trimmed(), "Atacado");
            }
        }
        // Five pages of typed fields have been left, so the focus is now on the sixth page (index
        // 5), which holds the remarks and the limit.
        EXPECT_EQ(dialog->pages()->currentIndex(), 5);
        auto* remarks = qobject_cast<QPlainTextEdit*>(dialog->input("CLI_OBS"));
        EXPECT_FOCUS_ON(remarks);
        remarks->setPlainText(QStringLiteral("Entrega às terças.\nPaga à vista."));
        QTest::keyClick(remarks, Qt::Key_Tab);
        auto* hasLimit = qobject_cast<ui::ChoiceBox*>(dialog->input("CLI_TLimi"));
        EXPECT_FOCUS_ON(hasLimit);
        EXPECT_EQ(hasLimit->currentText(), "Não");
        // Down moves the choice from Não to Sim, which is stored as "S".
        QTest::keyClick(hasLimit, Qt::Key_Down);
        EXPECT_EQ(hasLimit->currentText(), "Sim");
        QTest::keyClick(hasLimit, Qt::Key_Tab);
        // Typed in Brazilian form with one decimal digit. It is stored as "       1500.50": width
        // 14, right-aligned, two decimals.
        typeAndLeave(*dialog, "CLI_Limite", QStringLiteral("1.500,5"));
        test::settleFocus();
        EXPECT_FOCUS_ON(dialog->actionButton());
        // Return on the focused action button saves. In Incluir mode the dialog stays open for the
        // next client.
        QTest::keyClick(focused(), Qt::Key_Return);
        test::settleFocus();
        // Ready for the next client, on page 1, the focus on the code.
        EXPECT_EQ(dialog->pages()->currentIndex(), 0);
        // The saved client took 000001, so the next proposal is 000002.
        EXPECT_EQ(dialog->codeField()->text(), "000002");
        EXPECT_FOCUS_ON(dialog->codeField());
        EXPECT_EQ(text(*dialog, "CLI_Nome")->text(), "");
        // After the save, the registration date is filled with today's date, not left blank.
        EXPECT_EQ(text(*dialog, "CLI_DCad")->text(),
                  QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // Closing ends the dialog's run, so the click below returns.
        dialog->close();
    });
    // Buttons are matched by trimmed caption. The callback registered above drives the whole
    // dialog session.
    for (QPushButton* b : screen.findChildren<QPushButton*>())
        if (b->text().trimmed() == "Novo") b->click();
    screen.close();
    // A gtest message is only streamed when the expectation fails, so front() is read only when
    // the list is not empty.
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();

    // Read back through a second workspace, so what is checked is the committed record.
    const auto stored = storedClients();
    ASSERT_EQ(stored.size(), 1u);
    const auto& client = stored.front();
    EXPECT_EQ(client.at("CLI_Codigo"), "000001");
    for (const auto& page : pages)
        for (const Typed& typed : page)
            EXPECT_EQ(client.at(typed.field), typed.stored) << typed.field;
    // The newline is kept inside the stored remarks, which are padded to 180 bytes like any
    // character field.
    EXPECT_EQ(client.at("CLI_OBS"), cp1252("Entrega às terças.\nPaga à vista.", 180));
    EXPECT_EQ(client.at("CLI_TLimi"), "S");
    EXPECT_EQ(client.at("CLI_Limite"), "       1500.50");
    // The same-address box was never ticked, and a false logical is stored as "F".
    EXPECT_EQ(client.at("CLI_CobM"), "F");
}

TEST_F(ClientsTest, TheSameAddressBoxCopiesLocksAndLetsGo) {
    ui::ScriptedMessages boxes;
    {
        // Opened directly in Incluir mode rather than from the maintenance screen.
        DataDialog dialog(clients(), Mode::Incluir, nullptr, nullptr);
        show(dialog);
        const std::pair<const char*, const char*> home[] = {
            {"CLI_Ender", "Rua das Acácias"}, {"CLI_Numero", "120"},
            {"CLI_Comple", "Fundos"},         {"CLI_Bairro", "Jardim São João"},
            {"CLI_Cid", "Ribeirão Preto"},    {"CLI_UF", "SP"},
            {"CLI_CEP", "14020260"}};
        // Set without leaving the field, so no leave rule such as the duplicate-name question
        // runs.
        text(dialog, "CLI_Nome")->setText(QStringLiteral("Cliente"));
        for (const auto& [field, value] : home)
            text(dialog, field)->setText(QString::fromUtf8(value));
        // Given a different value first, to show that ticking the box overwrites what was typed.
        text(dialog, "CLI_CobEnd")->setText(QStringLiteral("Caixa Postal 10"));

        // Index 1 is the second page, where the box and the billing fields are.
        dialog.pages()->setCurrentIndex(1);
        sameAddress(dialog)->click();  // as the user ticks it
        test::settleFocus();
        // The CEP appears masked in the billing copy, although the home CEP was set without its
        // mask.
        const std::pair<const char*, const char*> billing[] = {
            {"CLI_CobEnd", "Rua das Acácias"}, {"CLI_CobNro", "120"},
            {"CLI_CobCom", "Fundos"},          {"CLI_CobBai", "Jardim São João"},
            {"CLI_CobCid", "Ribeirão Preto"},  {"CLI_CobUF", "SP"},
            {"CLI_CobCEP", "14.020-260"}};
        for (const auto& [field, value] : billing) {
            EXPECT_EQ(text(dialog, field)->text(), QString::fromUtf8(value)) << field;
            EXPECT_FALSE(text(dialog, field)->isEnabled()) << field;
        }
        // Ticking moves on to the next page and its first field, because the billing fields are
        // now locked.
        EXPECT_EQ(dialog.pages()->currentIndex(), 2);
        EXPECT_FOCUS_ON(dialog.input("CLI_EMP"));

        // The home address changed afterwards: saved, billing follows it.
        text(dialog, "CLI_Ender")->setText(QStringLiteral("Rua das Palmeiras"));
        dialog.pages()->setCurrentIndex(1);
        // Unticking unlocks the billing fields, keeps the copied text, and moves the focus back to
        // the first billing field.
        sameAddress(dialog)->click();  // unticked: editable again, the text stays
        test::settleFocus();
        EXPECT_TRUE(text(dialog, "CLI_CobEnd")->isEnabled());
        EXPECT_EQ(text(dialog, "CLI_CobEnd")->text(), "Rua das Acácias");
        EXPECT_FOCUS_ON(dialog.input("CLI_CobEnd"));
        // Ticked again before saving. The stored billing address checked at the end is the changed
        // home one, Rua das Palmeiras.
        sameAddress(dialog)->click();
        // Saves the first client, and the dialog stays open for another.
        dialog.actionButton()->click();

        // "Limpar" unticks the box and opens the billing fields.
        sameAddress(dialog)->click();
        // Ticked once more, so the billing fields are locked again before Limpar is pressed.
        EXPECT_FALSE(text(dialog, "CLI_CobUF")->isEnabled());
        dialog.clearButton()->click();
        test::settleFocus();
        // Limpar resets the box along with the fields, so the billing fields become editable
        // again.
        EXPECT_FALSE(sameAddress(dialog)->isChecked());
        EXPECT_TRUE(text(dialog, "CLI_CobUF")->isEnabled());
        EXPECT_FOCUS_ON(dialog.input("CLI_Nome"));

        // A home address longer than the billing one: told when ticked, and
        // not saved cut.
        text(dialog, "CLI_Nome")->setText(QStringLiteral("Outro"));
        // A home address of 38 characters fits the home field (40) but not the billing field (35).
        text(dialog, "CLI_Ender")->setText(QString(38, QLatin1Char('R')));
        // The warning comes at the moment of ticking. Exactly one box is shown at that point.
        sameAddress(dialog)->click();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::Warning);
        EXPECT_EQ(boxes.shown[0].text,
                  "O Endereço não cabe no Endereço de Cobrança, que aceita apenas 35 caracteres: "
                  "encurte o Endereço ou desmarque \"Mesmo Endereço dos Dados Cadastrais\".");
        // Saving with the box ticked and an address too long is refused with a second box. The
        // dialog returns to page 1 with the focus on the address.
        dialog.actionButton()->click();
        test::settleFocus();
        EXPECT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(dialog.pages()->currentIndex(), 0);
        EXPECT_FOCUS_ON(dialog.input("CLI_Ender"));
        dialog.close();
    }
    // Only the first client exists: the second attempt was never written.
    const auto stored = storedClients();
    ASSERT_EQ(stored.size(), 1u);
    // The box stored as ticked, and the billing fields hold the copied home address.
    EXPECT_EQ(stored[0].at("CLI_CobM"), "T");
    EXPECT_EQ(stored[0].at("CLI_CobEnd"), cp1252("Rua das Palmeiras", 35));
    // The CEP is stored with its mask, as the field shows it.
    EXPECT_EQ(stored[0].at("CLI_CobCEP"), "14.020-260");
    EXPECT_EQ(stored[0].at("CLI_CobBai"), cp1252("Jardim São João", 25));
}

// Ctrl+Tab and Ctrl+Shift+Tab change the page themselves: the field the
// page change takes the focus from does not also send it on, and only the
// page chosen is shown.
TEST_F(ClientsTest, PagesChangedWithCtrlTabShowOnePageAndKeepTheFocusOnIt) {
    DataDialog dialog(clients(), Mode::Incluir, nullptr, nullptr);
    show(dialog);
    QTabWidget& pages = *dialog.pages();
    // Checks every page: only the chosen one may be visible, because hidden pages must not keep
    // showing after the change.
    const auto onlyShown = [&](int page) {
        for (int i = 0; i < pages.count(); ++i)
            EXPECT_EQ(pages.widget(i)->isVisible(), i == page) << "page " << i + 1;
    };
    // The last field of the last page (index 5). A plain Tab from here would go on to the action
    // button.
    dialog.goTo("CLI_Limite");  // the last field of the last page
    test::settleFocus();
    // Ctrl+Shift+Tab is sent as Backtab with both modifiers. The page goes back to index 4, and
    // the focus must land inside that page, not move on from the field it left.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    test::settleFocus();
    EXPECT_EQ(pages.currentIndex(), 4);
    onlyShown(4);
    EXPECT_NE(QApplication::focusWidget(), dialog.actionButton());
    EXPECT_TRUE(pages.widget(4)->isAncestorOf(QApplication::focusWidget()));

    // CLI_CobEnd is on index 1, so the two Ctrl+Tab presses below go to indexes 2 and 3.
    dialog.goTo("CLI_CobEnd");  // page 2
    test::settleFocus();
    for (int page : {2, 3}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        test::settleFocus();
        EXPECT_EQ(pages.currentIndex(), page);
        onlyShown(page);
        EXPECT_TRUE(pages.widget(page)->isAncestorOf(QApplication::focusWidget())) << page;
    }
    dialog.close();
}

TEST_F(ClientsTest, TheDuplicateNameQuestionBothWays) {
    // A stored client whose name the typed names are compared with.
    add("CLI00", {{"CLI_Codigo", "000001"}, {"CLI_Nome", "Limpeza Ação"}});
    const QString question = QStringLiteral(
        "Já Existe um Cliente com este Nome/Razão Social, deseja cadastrar outro com o mesmo "
        "Nome/Razão Social ?");
    // One attempt: the mode, the name typed, the answer given to any box, whether the question
    // must appear, and the name expected afterwards. The cases show that only an exact match,
    // letter case included, is asked in Incluir. Answering No clears the name, and NovoFora never
    // asks.
    struct Case {
        Mode mode;
        const char* typed;
        ui::Answer answer;
        bool asked;
        const char* nameAfter;
    } cases[] = {
        {Mode::Incluir, "Limpeza Ação", ui::Answer::No, true, ""},
        {Mode::Incluir, "Limpeza Ação", ui::Answer::Yes, true, "Limpeza Ação"},
        {Mode::Incluir, "limpeza ação", ui::Answer::No, false, "limpeza ação"},
        {Mode::Incluir, "Limpeza", ui::Answer::No, false, "Limpeza"},
        {Mode::NovoFora, "Limpeza Ação", ui::Answer::No, false, "Limpeza Ação"},
    };
    for (const Case& c : cases) {
        // Every box in this case gets the case's answer.
        ui::ScriptedMessages boxes([&c](const ui::ShownMessage&) { return c.answer; });
        DataDialog dialog(clients(), c.mode, nullptr, nullptr);
        show(dialog);
        typeAndLeave(dialog, "CLI_Nome", QString::fromUtf8(c.typed));
        test::settleFocus();
        // A wrong count stops the loop here, so later cases are not run on a dialog in an unknown
        // state.
        ASSERT_EQ(boxes.shown.size(), c.asked ? 1u : 0u) << c.typed;
        if (c.asked) {
            EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::QuestionNo);
            EXPECT_EQ(boxes.shown[0].text, question);
            EXPECT_EQ(boxes.shown[0].title, "Confirmação");
        }
        EXPECT_EQ(text(dialog, "CLI_Nome")->text(), QString::fromUtf8(c.nameAfter));
        // A cleared name keeps the focus on CLI_Nome. A kept name moves it on to the next field,
        // CLI_DCad.
        QWidget* next = dialog.input(*c.nameAfter ? "CLI_DCad" : "CLI_Nome");
        EXPECT_FOCUS_ON(next) << c.typed;
        dialog.close();
    }
}

// Each search of the pick dialog lands on its client through its own tag,
// while the grid keeps the order chosen for display.
TEST_F(ClientsTest, ThePickDialogsSearchesLandOnTheRightClient) {
    // Six clients, each findable by one search. Client 6's first phone 7777-7777 is also client
    // 2's third phone, and the cases use this to check which tag comes first.
    add("CLI00", {{"CLI_Codigo", "000001"},
                  {"CLI_Nome", "Bruno Alves"},
                  {"CLI_Fanta", "Casa Bruno"},
                  {"CLI_CNPJ", "111.111.111-11"},
                  {"CLI_Insc", "MG-11"},
                  {"CLI_Fone1", "1111-1111"}});
    add("CLI00", {{"CLI_Codigo", "000002"},
                  {"CLI_Nome", "Carla Dias"},
                  {"CLI_Fanta", "Ateliê"},
                  {"CLI_CNPJ", "222.222.222-22"},
                  {"CLI_Insc", "SP-22"},
                  {"CLI_Fone2", "2222-2222"},
                  {"CLI_Fone3", "7777-7777"}});
    add("CLI00", {{"CLI_Codigo", "000003"},
                  {"CLI_Nome", "Ana Souza"},
                  {"CLI_Fanta", "Bazar da Ana"},
                  {"CLI_Fone3", "3333-3333"}});
    add("CLI00",
        {{"CLI_Codigo", "000004"}, {"CLI_Nome", "Davi Lima"}, {"CLI_Celula", "4444-4444"}});
    add("CLI00", {{"CLI_Codigo", "000005"}, {"CLI_Nome", "Élcio Reis"}, {"CLI_FAX", "5555-5555"}});
    add("CLI00",
        {{"CLI_Codigo", "000006"}, {"CLI_Nome", "Fábio Melo"}, {"CLI_Fone1", "7777-7777"}});
    // One search: the Busca radio, the text typed, the code the area must be on afterwards, and
    // the error box expected, if any. Searches that fail leave the area on 000006, where the
    // previous case left it.
    struct Case {
        int search;  // radio of the "Busca" group
        const char* typed;
        const char* landsOn;
        const char* told;
    } cases[] = {
        {1, "3", "000003", nullptr},               // order 1, padded to 000003
        {2, "Car", "000002", nullptr},             // order 2
        {3, "Baz", "000003", nullptr},             // order 3
        {5, "222.222.222-22", "000002", nullptr},  // order 4
        {4, "1111-1111", "000001", nullptr},       // order 5
        {4, "2222-2222", "000002", nullptr},       // order 6
        {4, "3333-3333", "000003", nullptr},       // order 7
        {4, "4444-4444", "000004", nullptr},       // order 8
        {4, "5555-5555", "000005", nullptr},       // order 9
        {6, "SP-22", "000002", nullptr},           // order 10
        // The first phone's tag comes first; a partial number is no number.
        {4, "7777-7777", "000006", nullptr},
        {4, "1111", "000006", "Não existe nenhum Cliente que possua esse Telefone/Celular/FAX"},
        {5, "222.222", "000006", "Nehum Cliente com Este CPF/CNPJ está cadastrado"},
        {6, "SP", "000006", "Nehum Cliente com Este RG/I.Estadual está cadastrado"},
    };
    // Six spaces, the width of a client code. select() writes the chosen code into this string
    // through targetField.
    QString target = QString(6, QLatin1Char(' '));
    ui::VoTget targetField(&target);
    PickDialog dialog(clients(), targetField, nullptr);
    show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Busca de Clientes");
    EXPECT_FOCUS_ON(dialog.panel()->searchBox());
    WorkArea& cli = *station::workspace().area("CLI");
    // Opening the pick dialog switches the CLI area to order 2, the name order used for display.
    EXPECT_EQ(cli.indexOrd(), 2);
    for (const Case& c : cases) {
        ui::ScriptedMessages boxes;
        dialog.panel()->searchRadio(c.search)->click();
        ui::VoTget* box = dialog.panel()->searchBox();
        box->setFocus();
        box->setText(QString::fromUtf8(c.typed));
        // The first Return moves the focus to the search button, and the second presses it.
        QTest::keyClick(box, Qt::Key_Return);  // on to the search button, which Enter presses
        QTest::keyClick(focused(), Qt::Key_Return);
        test::settleFocus();
        EXPECT_EQ(cli.text("CLI_Codigo"), c.landsOn) << c.typed;
        // The search uses its own order to find the client, then restores order 2, so the grid
        // stays by name.
        EXPECT_EQ(cli.indexOrd(), 2) << c.typed;  // shown by name still
        ASSERT_EQ(boxes.shown.size(), c.told ? 1u : 0u) << c.typed;
        if (c.told) {
            EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.told));
            EXPECT_EQ(boxes.shown[0].title, "Erro");
        }
    }
    // The label follows the last radio chosen, which was 6.
    EXPECT_EQ(dialog.panel()->state().label, "RG/I.Estadual:");
    // Radio 1 switches the display to code order without moving off 000006.
    dialog.panel()->radio(1)->click();  // shown by code
    EXPECT_EQ(cli.indexOrd(), 1);
    EXPECT_EQ(cli.text("CLI_Codigo"), "000006");
    // In code order, Up goes from 000006 to 000005, which select() writes into target.
    QTest::keyClick(dialog.grid(), Qt::Key_Up);
    dialog.select();
    EXPECT_EQ(target, "000005");
}

// F5 in a client code field of another screen picks; leaving looks it up.
TEST_F(ClientsTest, AClientCodeFieldPicksAndLooksUp) {
    // By name, Bruno comes before Carla, so one Down in the pick grid lands on Carla.
    add("CLI00", {{"CLI_Codigo", "000001"}, {"CLI_Nome", "Bruno Alves"}, {"CLI_Fanta", "Casa"}});
    add("CLI00", {{"CLI_Codigo", "000002"}, {"CLI_Nome", "Carla Dias"}, {"CLI_Fanta", "Ateliê"}});
    // A bare dialog with three fields bound to strings of widths 6, 50 and 50, standing for a
    // screen that takes a client code.
    ui::TemplateDialog screen(QStringLiteral("Orçamento"), {300, 60}, QFont(), nullptr);
    QString code(6, QLatin1Char(' ')), name(50, QLatin1Char(' ')), trade(50, QLatin1Char(' '));
    auto* codeField = screen.place(new ui::VoTget(&code), {10, 10, 40, 12});
    auto* nameField = screen.place(new ui::VoTget(&name), {60, 10, 200, 12});
    auto* tradeField = screen.place(new ui::VoTget(&trade), {60, 30, 200, 12});
    nameField->setDisabledLegible(true);
    // Binds F5 on the code field to the pick dialog, and leaving the field to the lookup that
    // fills the name and trade fields.
    bindClientCode(QStringLiteral("PegaCli"), code, *codeField, *nameField, tradeField);
    show(screen);
    codeField->setFocus();
    // Registered before F5, which opens the pick dialog. The callback chooses Carla.
    test::whenShown<PickDialog>([](PickDialog& pick) {
        QTest::keyClick(pick.grid(), Qt::Key_Down);  // Bruno, then Carla by name
        pick.select();
    });
    QTest::keyClick(codeField, Qt::Key_F5);
    // Offscreen, no window comes forward by itself once a dialog is gone.
    screen.activateWindow();
    // Offscreen the screen must be activated by hand, or the key events below would reach no
    // focused widget.
    ASSERT_TRUE(test::waitActive(&screen));
    test::settleFocus();
    EXPECT_FOCUS_ON(codeField);
    // The pick dialog wrote its choice into the bound string.
    EXPECT_EQ(code, "000002");
    // Leaving the field runs the lookup, which fills both description fields.
    QTest::keyClick(codeField, Qt::Key_Tab);
    EXPECT_EQ(name.trimmed(), "Carla Dias");
    EXPECT_EQ(trade.trimmed(), "Ateliê");

    ui::ScriptedMessages boxes;
    codeField->setFocus();
    // A code with no client: the lookup shows one box and empties the code and the name.
    codeField->setText(QStringLiteral("9"));
    QTest::keyClick(codeField, Qt::Key_Tab);
    test::settleFocus();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Cliente não Cadastrado, tente outro");
    EXPECT_EQ(code.trimmed(), "");
    EXPECT_EQ(name.trimmed(), "");
    EXPECT_FOCUS_ON(codeField);
    screen.close();
}

// Another station adds the proposed code meanwhile, holds the record being
// changed, or holds the whole table: the user is told, nothing is half
// written, and what was typed stays.
TEST_F(ClientsTest, TwoStationsAtOnce) {
    ui::ScriptedMessages boxes;
    {
        DataDialog dialog(clients(), Mode::Incluir, nullptr, nullptr);
        show(dialog);
        // Proposed before the other station writes anything.
        EXPECT_EQ(dialog.codeField()->text(), "000001");
        // The other station takes 000001 while this dialog still proposes it.
        add("CLI00", {{"CLI_Codigo", "000001"}, {"CLI_Nome", "Da outra estação"}});
        text(dialog, "CLI_Nome")->setText(QStringLiteral("Desta estação"));
        // Saving finds 000001 taken and stores under the next free code, 000002, with a plain
        // notice. The next proposal becomes 000003.
        dialog.actionButton()->click();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::Plain);
        EXPECT_EQ(boxes.shown[0].text, "Novo Código:000002");
        EXPECT_EQ(boxes.shown[0].title, "Aviso !");
        EXPECT_EQ(dialog.codeField()->text(), "000003");

        // A second open of the file locks the whole table, so this station's next save cannot
        // write.
        engine::Workspace other;
        other.use(station.dir.file("CLI00"));
        ASSERT_TRUE(other.current()->flock());
        text(dialog, "CLI_Nome")->setText(QStringLiteral("Terceiro"));
        // The save fails with a warning, nothing is written, and the typed name stays for a retry.
        dialog.actionButton()->click();
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].kind, ui::MessageKind::Warning);
        EXPECT_EQ(boxes.shown[1].text, "Não Consegui Gravar, tente novamente");
        EXPECT_EQ(boxes.shown[1].title, "Erro !");
        EXPECT_EQ(text(dialog, "CLI_Nome")->text(), "Terceiro");
        // Released so the reads below and TearDown can open the file.
        other.current()->unlock();
        dialog.close();
    }
    // Two records: the other station's 000001 and this station's 000002. The attempt named
    // Terceiro was never written.
    ASSERT_EQ(storedClients().size(), 2u);

    engine::Workspace other;
    other.use(station.dir.file("CLI00"));
    // Locks record 1 only, which holds the other station's client 000001.
    other.current()->goTo(1);
    ASSERT_TRUE(other.current()->rlock());
    WorkArea& cli = *station::workspace().area("CLI");
    // The station's area is put on code order's first record, so the Alterar dialog edits the
    // record locked above.
    cli.setOrder(1);
    cli.goTop();
    {
        DataDialog dialog(clients(), Mode::Alterar, nullptr, nullptr);
        show(dialog);
        text(dialog, "CLI_Nome")->setText(QStringLiteral("Mudado"));
        dialog.actionButton()->click();
        // A refused save keeps the dialog open with the edits.
        EXPECT_TRUE(dialog.isVisible());
        dialog.close();
    }
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[2].kind, ui::MessageKind::Warning);
    EXPECT_EQ(boxes.shown[2].text, "Não Consegui Gravar, tente novamente");
    // The locked record still holds the other station's name, so nothing was half written.
    EXPECT_EQ(storedClients()[0].at("CLI_Nome"), cp1252("Da outra estação", 50));
}

// The quote editor adds a client with only its own tables open: the dialog
// opens the client groups for its run, asks no duplicate-name question and
// moves no list.
TEST_F(ClientsTest, AddingFromAnotherScreenOpensTheGroupsItself) {
    add("GRC00", {{"GRC_Codigo", "0005"}, {"GRC_Desc", "Atacado"}});
    add("CLI00", {{"CLI_Codigo", "000001"}, {"CLI_Nome", "Repetido"}});
    // Reopens only the quote editor's tables, so the GRC table is closed when the dialog starts.
    station::workspace().closeAll();
    station::openFiles({"CLI", "ITE", "ORC", "IOR"});
    ui::ScriptedMessages boxes;
    // Runs while DADOS shows the dialog. GRC must already be open for the group lookup to work.
    test::whenShown<DataDialog>([](DataDialog& shown) {
        DataDialog* dialog = &shown;
        EXPECT_NE(station::workspace().find("GRC"), nullptr);
        EXPECT_EQ(dialog->codeField()->text(), "000002");
        EXPECT_EQ(dialog->actionButton()->text(), "&Gravar");
        // A duplicate name in NovoFora mode: no question appears, and boxes stays empty.
        typeAndLeave(*dialog, "CLI_Nome", QStringLiteral("Repetido"));
        typeAndLeave(*dialog, "CLI_CodGRU", QStringLiteral("5"));
        EXPECT_EQ(dialog->form().slotOf("CLI_CodGRU")->lookedUp.trimmed(), "Atacado");
        // Alt+G is sent to the window, where the &Gravar mnemonic presses the button.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_G, Qt::AltModifier);
        // A mnemonic presses its button as a click is seen, a moment later.
        EXPECT_TRUE(test::waitUntil([dialog] { return dialog->codeField()->text() == "000003"; }))
            << dialog->codeField()->text().toStdString();
        dialog->close();
    });
    // Opens the dialog as the quote editor does and returns once the callback has closed it.
    DADOS(clients(), Mode::NovoFora, nullptr);
    EXPECT_TRUE(boxes.shown.empty());
    // The dialog closes the table it opened for its run and leaves the caller's tables open.
    EXPECT_EQ(station::workspace().find("GRC"), nullptr);
    EXPECT_NE(station::workspace().find("ORC"), nullptr);
    const auto stored = storedClients();
    ASSERT_EQ(stored.size(), 2u);
    // The second client by code is the one just saved, with the padded group code.
    EXPECT_EQ(stored[1].at("CLI_CodGRU"), "0005");
}

// Viewing shows and shuts everything; a client on quotes is deleted all the
// same, and the list goes back to its first row.
TEST_F(ClientsTest, ViewingAndDeleting) {
    // An empty CLI_TLimi, which Consultar is expected to show as Sim.
    const char* names[] = {"Ana", "Bia", "Cris"};
    for (int i = 0; i < 3; ++i)
        add("CLI00", {{"CLI_Codigo", "00000" + std::to_string(i + 1)},
                      {"CLI_Nome", names[i]},
                      {"CLI_TLimi", ""},
                      {"CLI_CobEnd", "Caixa Postal 1"}});
    // Bia's home address no longer fits the billing one she was saved with.
    {
        // Record 2 is Bia. A 40-character home address with the box ticked makes her stored
        // address too long for billing (35).
        engine::Workspace other;
        other.use(station.dir.file("CLI00"));
        other.current()->goTo(2);
        ASSERT_TRUE(other.current()->rlock());
        // putText writes the whole 40 characters, which the dialog itself would refuse when
        // ticking.
        other.current()->putText("CLI_Ender", std::string(40, 'R'));
        other.current()->put("CLI_CobM", true);
        other.current()->commit();
    }
    // A quote on Bia's code, so deleting her asks first.
    add("ORC00", {{"ORC_Codigo", "0000000001"}, {"ORC_CodCli", "000002"}});
    MaintenanceScreen screen(clients(), nullptr);
    show(screen);
    QStringList buttons;
    for (QPushButton* b : screen.findChildren<QPushButton*>())
        if (!b->text().isEmpty()) buttons << b->text();
    // Exactly five captioned buttons, in this order. Buttons with empty text are left out.
    EXPECT_EQ(buttons, (QStringList{"Novo", "Alterar", "Excluir", "Consultar", "Fechar"}));
    ui::TBrowseGrid& grid = *screen.grid();
    // In name order, Down moves from Ana to Bia.
    QTest::keyClick(&grid, Qt::Key_Down);
    WorkArea& cli = *station::workspace().area("CLI");
    ASSERT_EQ(cli.text("CLI_Nome"), "Bia");
    // Registers the callback first, then clicks the button with this caption, which opens the
    // dialog.
    const auto press = [&](const QString& caption, const std::function<void(DataDialog&)>& run) {
        test::whenShown<DataDialog>(run);
        for (QPushButton* b : screen.findChildren<QPushButton*>())
            if (b->text() == caption) b->click();
    };
    // A viewing dialog has no action or clear button, and every input is shut.
    press(QStringLiteral("Consultar"), [](DataDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Consulta de Clientes");
        EXPECT_EQ(dialog.actionButton(), nullptr);
        EXPECT_EQ(dialog.clearButton(), nullptr);
        EXPECT_FOCUS_ON(dialog.closeButton());
        EXPECT_EQ(qobject_cast<ui::ChoiceBox*>(dialog.input("CLI_TLimi"))->currentText(), "Sim");
        for (const char* field : {"CLI_Nome", "CLI_CobEnd", "CLI_Limite", "CLI_CodGRU"})
            EXPECT_FALSE(dialog.input(field)->isEnabled()) << field;
        EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(dialog.input("CLI_OBS"))->isReadOnly());
        EXPECT_FALSE(sameAddress(dialog)->isEnabled());
        EXPECT_FALSE(dialog.pickButton("CLI_CodGRU")->isEnabled());
    });
    // Viewing leaves the area on the same record.
    EXPECT_EQ(cli.text("CLI_Nome"), "Bia");
    ui::ScriptedMessages boxes;
    // "Limpar" while changing keeps the code only; saving stops on the name.
    press(QStringLiteral("Alterar"), [](DataDialog& dialog) {
        // In Alterar, Limpar empties every field except the code.
        dialog.clearButton()->click();
        EXPECT_EQ(dialog.codeField()->text(), "000002");
        EXPECT_EQ(text(dialog, "CLI_CobEnd")->text(), "");
        dialog.actionButton()->click();
        EXPECT_TRUE(dialog.isVisible());
    });
    // Saving with an empty name is refused with this one warning, and nothing is written.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(boxes.shown[0].text, "O campo Nome/Razão Social precisa ser preenchido");
    EXPECT_EQ(boxes.shown[0].title, "Erro");
    boxes.shown.clear();
    // Bia's stored name is unchanged.
    EXPECT_EQ(storedClients()[1].at("CLI_Nome"), cp1252("Bia", 50));
    // Deletion goes ahead even though Bia's stored home address would not fit her billing one.
    press(QStringLiteral("Excluir"), [](DataDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Exclusão de Clientes");
        EXPECT_EQ(dialog.clearButton(), nullptr);
        EXPECT_FOCUS_ON(dialog.actionButton());
        // Excluding shuts the billing fields whatever the box says, and
        // deletes whatever the addresses hold.
        EXPECT_FALSE(dialog.input("CLI_CobEnd")->isEnabled());
        // Pressing the action button asks about the quote first, then deletes.
        dialog.actionButton()->click();
    });
    // Bia's quote is left without a name: asked first, and answered Yes.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::QuestionNo);
    // After the deletion the list goes back to its first row, which is Ana.
    EXPECT_EQ(cli.text("CLI_Nome"), "Ana");
    EXPECT_EQ(grid.rowSel(), 1);
    screen.close();
    const auto stored = storedClients();
    ASSERT_EQ(stored.size(), 2u);
    // By code, 000001 and 000003 remain.
    EXPECT_EQ(stored[1].at("CLI_Codigo"), "000003");
}

// A client whose quotes would be left without a name is deleted only when
// the user says so; "Não" is the answer Enter gives.
TEST_F(ClientsTest, DeletingAClientWithQuotesAsksFirst) {
    // Two clients, so Ana is row 0 and Bia row 1 in the list by name.
    add("CLI00", {{"CLI_Codigo", "000001"}, {"CLI_Nome", "Ana"}});
    add("CLI00", {{"CLI_Codigo", "000002"}, {"CLI_Nome", "Bia"}});
    // Two quotes of Bia's, one of another client's and one of Bia's deleted.
    add("ORC00", {{"ORC_Codigo", "0000000001"}, {"ORC_CodCli", "000002"}});
    // A quote of Ana's, so her deletion is asked about too, with a count of 1.
    add("ORC00", {{"ORC_Codigo", "0000000002"}, {"ORC_CodCli", "000001"}});
    add("ORC00", {{"ORC_Codigo", "0000000003"}, {"ORC_CodCli", "000002"}});
    add("ORC00", {{"ORC_Codigo", "0000000004"}, {"ORC_CodCli", "000002"}});
    {
        engine::Workspace other;
        other.use(station.dir.file("ORC00"));
        // Record 4 is Bia's third quote. Deleted, it must not be counted, so the question says 2.
        other.current()->goTo(4);
        ASSERT_TRUE(other.current()->rlock());
        other.current()->deleteRecord();
        other.current()->commit();
    }
    // One deletion: the list row to delete, the answer to every box, the questions expected, and
    // the client codes left afterwards. The cases run in order on the same table.
    struct Case {
        int row;  // in the list, by name
        ui::Answer answer;
        std::vector<QString> asked;
        std::vector<std::string> left;
    };
    // Bia has 2 quotes: the deleted quote 0000000004 is not counted.
    const QString question = "Este Cliente possui 2 Orçamento(s). Deseja excluir mesmo assim ?";
    const Case cases[] = {
        {1, ui::Answer::No, {question}, {"000001", "000002"}},
        {1, ui::Answer::Yes, {question}, {"000001"}},
        {0,
         ui::Answer::Yes,
         {"Este Cliente possui 1 Orçamento(s). Deseja excluir mesmo assim ?"},
         {}},
    };
    MaintenanceScreen screen(clients(), nullptr);
    show(screen);
    for (const Case& c : cases) {
        // Labels failures with the number of clients expected to remain, which differs in each
        // case.
        SCOPED_TRACE(c.left.size());
        std::vector<ui::ShownMessage> asked;
        // Keeps every box shown, so both the count and the text can be checked.
        ui::ScriptedMessages boxes([&](const ui::ShownMessage& m) {
            asked.push_back(m);
            return c.answer;
        });
        // Goes to the case's row in the list by name.
        screen.grid()->GoTop();
        for (int i = 0; i < c.row; ++i) screen.grid()->GoDown();
        test::whenShown<DataDialog>([](DataDialog& dialog) {
            // Waits until the focus is on the action button and no focus move is still queued. A
            // Return sent earlier could reach a different widget.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return focused() == dialog.actionButton() && !ui::focusMovePending(); }));
            // Return on the focused action button starts the deletion. The question is answered
            // from the case.
            QTest::keyClick(dialog.actionButton(), Qt::Key_Return);
        });
        for (QPushButton* b : screen.findChildren<QPushButton*>())
            if (b->text() == "Excluir") b->click();
        ASSERT_EQ(asked.size(), c.asked.size());
        for (std::size_t i = 0; i < asked.size(); ++i) {
            EXPECT_EQ(asked[i].kind, ui::MessageKind::QuestionNo);
            EXPECT_EQ(asked[i].text, c.asked[i]);
        }
        std::vector<std::string> left;
        // Codes in code order, compared with the case's expected list.
        for (const Stored& client : storedClients()) left.push_back(client.at("CLI_Codigo"));
        EXPECT_EQ(left, c.left);
    }
    // The quotes were counted without being left open.
    EXPECT_EQ(station::workspace().find("ORC"), nullptr);
    screen.close();
}

// Remarks longer than their field are refused at saving, with the limit
// said, rather than cut; codes run on past a code at the top of the width.
TEST_F(ClientsTest, LimitsOfTextsAndCodes) {
    // A client at the highest six-digit code. The proposal must still be 000001, not a seven-digit
    // code.
    add("CLI00", {{"CLI_Codigo", "999999"}, {"CLI_Nome", "Último"}});
    ui::ScriptedMessages boxes;
    {
        DataDialog dialog(clients(), Mode::Incluir, nullptr, nullptr);
        show(dialog);
        EXPECT_EQ(dialog.codeField()->text(), "000001");
        text(dialog, "CLI_Nome")->setText(QStringLiteral("Com observações"));
        auto* remarks = qobject_cast<QPlainTextEdit*>(dialog.input("CLI_OBS"));
        // 181 characters is one more than the remarks field holds. The limit box appears as soon
        // as the text is set.
        remarks->setPlainText(QString(181, QChar(0xE7)));  // ç
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, "Limite de Caracteres !!");
        // Saving is refused with a second box that states the limit. The text is not cut.
        dialog.actionButton()->click();
        test::settleFocus();
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].kind, ui::MessageKind::Warning);
        EXPECT_EQ(boxes.shown[1].text,
                  "O campo Observações aceita apenas 180 caracteres; encurte o texto para poder "
                  "gravar.");
        EXPECT_EQ(boxes.shown[1].title, "Limite de Caracteres !!");
        // The dialog returns to the remarks page with the focus in the remarks.
        EXPECT_EQ(dialog.pages()->currentIndex(), 5);
        EXPECT_FOCUS_ON(remarks);
        // Nothing new is stored: only client 999999 is there.
        EXPECT_EQ(storedClients().size(), 1u);
        // Exactly 180 characters is accepted, and the code advances to 000002.
        remarks->setPlainText(QString(180, QChar(0xE7)));
        dialog.actionButton()->click();
        EXPECT_EQ(dialog.codeField()->text(), "000002");
        dialog.close();
    }
    const auto stored = storedClients();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].at("CLI_Codigo"), "000001");
    // Each ç is one CP1252 byte, 0xE7, so 180 characters fill the 180-byte field exactly.
    EXPECT_EQ(stored[0].at("CLI_OBS"), std::string(180, '\xE7'));
}

}  // namespace
}  // namespace corvane::registers
