// The quote list and the quote screen driven as a user drives them
// (offscreen): keys for moving and pressing, text typed into the fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "station/this_station.h"
#include "data/engine/workspace.h"
#include "quotes/observation_dialog.h"
#include "quotes/quote_editor.h"
#include "quotes/quote_list.h"
#include "business/quotes/quote_records.h"
#include "business/quotes/quote_rules.h"
#include "business/quotes/quotes_fixture.h"
#include "registers/data_dialog.h"
#include "registers/pick_dialog.h"
#include "support/modal_driver.h"
#include "ui/fields/deferred_focus.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "ui/message_box.h"

namespace corvane::quotes {
namespace {

using test::StoredLine;

// After a key, the checks and the focus moves they ask for.
void settle() {
    // Every key, press and typed field in this file ends here, so the assertion after a step sees
    // the focus the screen's checks settled on, not the one the key left behind.
    test::settleFocus();
}

// The window active again once a dialog over it has closed (a desktop's
// window manager does it by itself).
void backTo(QWidget& window) {
    // Offscreen nothing reactivates the screen under a closed pick or data dialog, so the F5 and
    // F7 tests call this before checking which field holds the focus.
    window.activateWindow();
    // EXPECT rather than ASSERT: a window that does not come back is recorded, and the focus
    // checks that follow still run and report.
    EXPECT_TRUE(test::waitActive(&window));
    settle();
}

void key(Qt::Key k) {
    // The key goes to whatever holds the focus, as a user's keystroke does, so a screen that moved
    // the focus elsewhere shows up as the wrong field reacting.
    QTest::keyClick(QApplication::focusWidget(), k);
    settle();
}

// Typed over the field's text, then Enter to the next field.
void typeAndEnter(ui::VoTget* field, const QString& text) {
    // Stops typing into a field the screen skipped; ASSERT here returns only from this helper, so
    // the caller goes on, and the streamed text names the failing step.
    ASSERT_EQ(QApplication::focusWidget(), field) << text.toStdString();
    // Selected first so the typed text replaces the value already there, such as the proposed
    // quantity 1,000 or today's date, instead of being inserted into it.
    field->selectAll();
    QTest::keyClicks(field, text);
    // Return, through key(), runs the field's check and lets the focus move to the next field
    // before the helper returns.
    key(Qt::Key_Return);
}

// A date as shown, and as typed (the separators come by themselves).
QString shown(const QDate& d) {
    // The screens and the list both show dates in this form, so the expected row strings are built
    // with it.
    return d.toString("dd/MM/yyyy");
}
QString typed(const QDate& d) {
    return d.toString("ddMMyyyy");
}
QDate today(int days = 0) {
    // Relative to the current date so the list's default period and the proposed dates match
    // whenever the tests run; today(10) is the deadline a copy proposes.
    return QDate::currentDate().addDays(days);
}

// Drives the real list and editor on the station's own files through f; f.other() plays a second
// station writing the same files meanwhile.
class QuoteScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test starts with client 000001 and two items, 0000000001 at 3,33 per UN and
        // 0000000002 at 0,50 per CX; the expected totals below are built on these prices.
        f.addClient("000001", "Bruno Alves");
        f.addItem("0000000001", "Parafuso sextavado", "UN", 3.33);
        f.addItem("0000000002", "Porca", "CX", 0.5);
    }

    void TearDown() override {
        // The list is destroyed before the workspace closes its areas, since its grid reads the
        // snapshot area while it exists.
        list_.reset();
        station::workspace().closeAll();
        // Catches an editor or dialog a test left open, which would otherwise receive the next
        // test's keys.
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    QuoteList& list() {
        // Opened on first use, so the records a test adds before its first call are in the list's
        // first fill.
        if (!list_) {
            list_ = std::make_unique<QuoteList>(nullptr);
            // Shown and made active, because the key and focus checks need an active window even
            // offscreen.
            test::showActive(*list_);
        }
        return *list_;
    }

    void press(const char* caption) {
        // Looked up by caption, so a renamed button fails here with the caption named instead of
        // crashing on a null pointer.
        ui::BitmapButton* b = list().button(QString::fromUtf8(caption));
        ASSERT_NE(b, nullptr) << caption;
        // The click returns only after what it opened has closed, which the checks right after
        // each inEditor call rely on.
        b->click();
        settle();
    }

    // The editor the button opens, run by the step; closed with its close box
    // when the step leaves it open.
    void inEditor(const char* caption, std::function<void(QuoteEditor&)> step) {
        // Registered before the press because the editor runs during the click; the step does its
        // work while the editor is up.
        test::whenShown<QuoteEditor>(std::move(step));
        press(caption);
    }

    // The list's rows as its grid shows them, columns joined by "|".
    std::vector<std::string> listed() {
        list();  // opened first: opening fills the snapshot anew
        // TOR is the list's snapshot: the grid's columns show its current record, so moving it
        // record by record reads each row as shown.
        engine::WorkArea& snapshot = *station::workspace().area("TOR");
        std::vector<std::string> rows;
        // Walks the snapshot itself rather than the grid, so rows beyond what the grid shows at
        // once are read too.
        for (snapshot.goTop(); !snapshot.eof(); snapshot.skip()) {
            std::string row;
            // Each column is followed by a bar, so a row ends in one and an empty name gives two
            // bars in a row, as in the deleted client test.
            for (const auto& column : list().controls().grid->columns())
                row += column->text().trimmed().toStdString() + "|";
            rows.push_back(row);
        }
        // The walk left the snapshot past its last record; back to the top so the list stands on
        // the first row for the steps after.
        list().controls().grid->GoTop();
        return rows;
    }

    // Puts the grid on that row (from 0) of the list.
    void select(int row) {
        ui::TBrowseGrid& grid = *list().controls().grid;
        // Row 0 is the top row; row n is reached with n moves down.
        grid.GoTop();
        for (int i = 0; i < row; ++i) grid.GoDown();
    }

    std::vector<QString> texts() {
        std::vector<QString> out;
        for (const ui::ShownMessage& m : boxes.shown) out.push_back(m.text);
        // Cleared after reading, so each call returns only the messages shown since the previous
        // call, and an empty result means none were shown.
        boxes.shown.clear();
        return out;
    }

    // Bound to the running station, so the records the fixture writes are the ones the list and
    // editor open.
    test::QuotesFixture f{station::thisStation()};
    // Answers every message box of a test and records it; a ScriptedMessages made inside a test,
    // as in the Excluir and Copiar tests, takes the boxes shown while it lives, as their own shown
    // counts check.
    ui::ScriptedMessages boxes;
    std::unique_ptr<QuoteList> list_;
};

// Keys only, except the close box: a header, three lines including one at zero, then the stored
// lines, the list's row and finishing from the list.
TEST_F(QuoteScreensTest, AWholeQuoteByKeyboardFromNovoToFinalizar) {
    list();
    inEditor("Novo", [&](QuoteEditor& e) {
        const auto& c = e.controls();
        EXPECT_EQ(e.windowTitle(), "Inclusão de Orçamento");
        EXPECT_EQ(c.code->text(), "0000000001");  // proposed
        EXPECT_FALSE(c.item->isEnabled());        // until the header is saved
        EXPECT_FALSE(c.observations->isEnabled());
        key(Qt::Key_Return);  // the code as proposed
        key(Qt::Key_Return);  // today
        typeAndEnter(c.deadline, typed(today(10)));
        typeAndEnter(c.client, QStringLiteral("1"));
        EXPECT_EQ(c.client->text(), "000001");
        EXPECT_EQ(c.clientName->text(), "Bruno Alves");
        // After the client is accepted, Return moves on to Gravar, so the next key saves the
        // header.
        ASSERT_EQ(QApplication::focusWidget(), c.save);
        key(Qt::Key_Return);  // Gravar
        // Once saved the header is fixed: code and Gravar are disabled and the line fields open,
        // while adding a client stays possible.
        EXPECT_FALSE(c.code->isEnabled());
        EXPECT_FALSE(c.save->isEnabled());
        EXPECT_TRUE(c.newClient->isEnabled());

        struct Typed {
            const char* item;
            const char* quantity;
            const char* value;  // nullptr: the item's price as proposed
            const char* lineTotal;
            const char* total;
        } lines[] = {
            {"1", "1,5", nullptr, "5,00", "5,00"},  // 4,995 shown with two decimals
            {"2", "2", "10", "20,00", "25,00"},     // 24,995
            {"1", "1", "0", "0,00", "25,00"},       // a unit value of 0 is accepted
        };
        // Each line adds its total to the quote: 1,5 × 3,33 = 4,995, shown 5,00; plus 2 × 10 = 20
        // gives 24,995, shown 25,00; the third line at 0 leaves it there.
        for (const Typed& l : lines) {
            typeAndEnter(c.item, QString::fromLatin1(l.item));
            typeAndEnter(c.quantity, QString::fromLatin1(l.quantity));
            if (l.value) {
                typeAndEnter(c.unitValue, QString::fromLatin1(l.value));
            } else {
                // With no value typed, the unit value proposed is the item's price, 3,33, and
                // Return accepts it.
                EXPECT_EQ(c.unitValue->text(), "3,33");
                key(Qt::Key_Return);
            }
            EXPECT_EQ(c.lineTotal->text(), l.lineTotal);
            // After the unit value the focus lands on Incluir Item, so Return adds the line.
            ASSERT_EQ(QApplication::focusWidget(), c.addItem);
            key(Qt::Key_Return);  // Incluir Item
            EXPECT_EQ(c.total->text(), l.total);
            // The form is reset for the next line: the focus back on the item and the quantity
            // proposed as one.
            EXPECT_EQ(QApplication::focusWidget(), c.item);  // ready for the next
            EXPECT_EQ(c.quantity->text(), "1,000");
        }
        EXPECT_EQ(c.lines->KeyCount(), 3);
        c.close->click();
    });
    EXPECT_TRUE(texts().empty());
    // Stored lines hold quote, sequence from 001, item, and quantity and unit value as text 14
    // wide, right aligned, with a point and three and two decimals, unlike the comma shown on
    // screen.
    EXPECT_EQ(f.lines("0000000001"),
              (std::vector<StoredLine>{
                  {"0000000001", "001", "0000000001", "         1.500", "          3.33"},
                  {"0000000001", "002", "0000000002", "         2.000", "         10.00"},
                  {"0000000001", "003", "0000000001", "         1.000", "          0.00"}}));
    // The stored total rounds 4,995 + 20 + 0 = 24,995 to 25.00, the same as shown.
    EXPECT_EQ(f.quoteField("0000000001", "ORC_Total"), "         25.00");
    // "Fechar" filled the list again.
    EXPECT_EQ(listed(), std::vector<std::string>{"0000000001|" + shown(today()).toStdString() +
                                                 "|" + shown(today(10)).toStdString() +
                                                 "|25,00|Em Aberto|000001|Bruno Alves|"});

    select(0);
    // Finalizar asks first and confirms after; boxes answers the question, so the quote is
    // finished.
    press("Finalizar");
    EXPECT_EQ(texts(), (std::vector<QString>{"Deseja Finalizar esse Orçamento ?",
                                             "Orçamento Finalizado com Sucesso"}));
    EXPECT_EQ(f.quoteField("0000000001", "ORC_Situ"), "F");
    // The refill after finishing shows the new status in the list's row.
    EXPECT_EQ(listed().at(0).find("|Finalizado|") != std::string::npos, true);
}

TEST_F(QuoteScreensTest, ContinuingNumbersAfterTheNewestLineAndRemovingTheHighlightedOne) {
    // Seven lines of item 2 at 0,50 each make the 3,50 the editor shows on opening.
    f.addQuote("0000000003", QDate::currentDate(), QDate(), "", "A");
    for (const char* n : {"001", "002", "003", "004", "005", "006", "007"})
        f.addLine("0000000003", n, "0000000002", 1, 0.5);
    list();
    inEditor("Continuar", [&](QuoteEditor& e) {
        const auto& c = e.controls();
        // Continuing opens straight on the item field with Gravar off, since the header already
        // exists.
        EXPECT_EQ(c.status->text(), "");  // no status text while continuing
        EXPECT_FALSE(c.save->isEnabled());
        EXPECT_EQ(c.total->text(), "3,50");
        ASSERT_EQ(QApplication::focusWidget(), c.item);
        typeAndEnter(c.item, QStringLiteral("1"));
        // Clicked with the proposed quantity 1 and price 3,33, so the total is 6,83 until the
        // removal below takes the line away.
        c.addItem->click();
        settle();
        // The newest line first, selected.
        EXPECT_EQ(station::workspace().area("IOR")->text("IOR_Sequen"), "008");
        // Removes the highlighted line, the 008 just added, and the total goes back to 3,50.
        c.removeItem->click();
        settle();
        EXPECT_EQ(c.total->text(), "3,50");
        typeAndEnter(c.item, QStringLiteral("2"));
        // The next line is numbered 009: numbering continues after the newest line even though 008
        // is now deleted.
        c.addItem->click();
        settle();
        c.close->click();
    });
    // lineNumbers leaves deleted lines out while lines() keeps them, so 008 is the eighth entry of
    // lines() and absent here.
    EXPECT_EQ(f.lineNumbers("0000000003"),
              (std::vector<std::string>{"001", "002", "003", "004", "005", "006", "007", "009"}));
    EXPECT_EQ(f.lines("0000000003").at(7).deleted, true);  // 008, removed
    EXPECT_EQ(f.quoteField("0000000003", "ORC_Total"), "          4.00");
}

TEST_F(QuoteScreensTest, LinesThatCannotBeAddedOrRemovedSaySoAndWriteNothing) {
    f.addQuote("0000000001", QDate::currentDate(), QDate(), "", "A");
    list();
    inEditor("Continuar", [&](QuoteEditor& e) {
        const auto& c = e.controls();
        c.removeItem->click();  // an empty grid
        settle();
        c.addItem->click();  // no item
        settle();
        typeAndEnter(c.item, QStringLiteral("9"));  // unknown: the field keeps the focus
        EXPECT_EQ(c.item->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), c.item);
        typeAndEnter(c.item, QStringLiteral("1"));
        // Zero and a negative quantity are both refused, and the focus goes back to the quantity
        // for correction.
        for (const char* quantity : {"0", "-1"}) {
            typeAndEnter(c.quantity, QString::fromLatin1(quantity));
            c.addItem->click();
            settle();
            EXPECT_EQ(QApplication::focusWidget(), c.quantity);
        }
    });
    // Each refusal says why once, in the order the attempts were made: the empty grid, the missing
    // item, the unknown item, then the two quantities.
    EXPECT_EQ(texts(), (std::vector<QString>{
                           "Não existe nada para Excluir", "É necessário escolher um Item",
                           "Item não Cadastrado, tente outro", "A Quantidade deve ser maior que 0",
                           "A Quantidade deve ser maior que 0"}));
    // None of the five attempts wrote a line.
    EXPECT_TRUE(f.lines("0000000001").empty());
}

TEST_F(QuoteScreensTest, NewHeadersWithoutClientCodesTakenMeanwhileAndClosingBeforeSaving) {
    list();
    // Closing a new quote before Gravar writes nothing; quoteField gives an empty text for a quote
    // that is not stored.
    inEditor("Novo", [&](QuoteEditor& e) { e.controls().close->click(); });
    EXPECT_EQ(f.quoteField("0000000001", "ORC_Codigo"), "");  // nothing left behind
    inEditor("Novo", [&](QuoteEditor& e) {
        EXPECT_EQ(e.controls().code->text(), "0000000001");
        // Another station saves a quote under the same number meanwhile.
        f.addQuote("0000000001", QDate::currentDate(), QDate(), "", "A");
        // Saving meets the taken code: the header is saved under the next free one, 0000000002,
        // the user is told, and the line fields open.
        e.controls().save->click();  // no client
        settle();
        EXPECT_EQ(e.controls().code->text(), "0000000002");
        EXPECT_TRUE(e.controls().item->isEnabled());
    });
    EXPECT_EQ(texts(), std::vector<QString>{"Novo Código:0000000002"});
    // A header saved with no client keeps the six character client field blank; its status starts
    // as A, shown in the list as Em Aberto.
    EXPECT_EQ(f.quoteField("0000000002", "ORC_CodCli"), "      ");
    EXPECT_EQ(f.quoteField("0000000002", "ORC_Situ"), "A");
}

// Each button's refusal for each status it gates, checked by exact text with the status left as it
// was.
TEST_F(QuoteScreensTest, StatusGatesOfEveryMode) {
    struct Case {
        const char* status;
        const char* button;
        const char* message;  // empty: the mode goes on
    } cases[] = {
        {"C", "Continuar", "Orçamento Cancelado, não pode ser continuado !"},
        {"F", "Continuar", "Orçamento Finalizado, não pode ser continuado !"},
        {"T", "Continuar", "Orçamento Transformado em Venda, não pode ser continuado !"},
        {"C", "Alterar Cabec.", "Orçamento Cancelado, não pode Alterar o Cabeçalho !"},
        {"F", "Alterar Cabec.", "Orçamento Finalizado, não pode alterar o Cabeçalho !"},
        {"T", "Alterar Cabec.", "Orçamento Transformado em Venda, não pode Alterar o Cabeçalho !"},
        {"C", "Cancelar", "Orçamento já Cancelado, não pode ser cancelado novamente !"},
        {"C", "Finalizar", "Orçamento não pode ser Finalizado pois está cancelado"},
        {"T", "Finalizar", "Este Orçamento já foi Finalizado"},
        {"F", "Finalizar", "Este Orçamento não pode ser Finalizado"},
        {"F", "Cancelar", ""},  // a finished quote may be cancelled
    };
    // Each case gets its own quote, 0000000001 to 0000000011, so a quote changed in one case does
    // not meet the next.
    int code = 0;
    for (const Case& c : cases) {
        const std::string quote =
            QStringLiteral("%1").arg(++code, 10, 10, QLatin1Char('0')).toStdString();
        f.addQuote(quote, QDate::currentDate(), QDate(), "", c.status);
        // Typing the code into the quick field and searching puts the list on the case's quote
        // before the button acts.
        list().controls().quickCode->setText(QString::fromStdString(quote));
        list().quickSearch();  // finds a quote of any status
        press(c.button);
        const std::vector<QString> shown = texts();
        // A case with a message is refused and its status checked unchanged; the one without is
        // the cancellation of a finished quote, which goes ahead.
        if (*c.message) {
            EXPECT_EQ(shown, std::vector<QString>{QString::fromUtf8(c.message)}) << c.button;
            EXPECT_EQ(f.quoteField(quote, "ORC_Situ"), c.status);
        } else {
            // Only the last message is checked, so whatever is shown before it does not matter
            // here.
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back(), "Orçamento Cancelado com Sucesso");
            EXPECT_EQ(f.quoteField(quote, "ORC_Situ"), "C");
            // The refill repeats the quick search: the same quote, now cancelled.
            EXPECT_NE(listed().at(0).find("|Cancelado|"), std::string::npos);
        }
    }
    // An empty list: the operations find no quote.
    list().controls().finished->setChecked(false);
    // With all three status boxes unchecked no quote passes the filter and the grid is disabled.
    list().controls().open->setChecked(false);
    list().controls().cancelled->setChecked(false);
    EXPECT_FALSE(list().controls().grid->isEnabled());
    press("Continuar");
    // The message is compared letter for letter as the screen shows it.
    EXPECT_EQ(texts(), std::vector<QString>{"Orçamento não Econtrado"});
}

TEST_F(QuoteScreensTest, DeletingRemovesTheQuoteWithItsLinesAndLogsIt) {
    // User 0001 with no permission refused, logged in, and the access log set to S so the deletion
    // is written to LOG00.
    f.station.writePermissions("0001", {});
    f.station.logIn("0001");
    station::settings().access.log = QStringLiteral("S");
    // A finished quote with two lines: status F does not stop Excluir.
    f.addQuote("0000000001", QDate::currentDate(), QDate(), "000001", "F");
    f.addLine("0000000001", "001", "0000000001", 1, 1);
    f.addLine("0000000001", "002", "0000000001", 1, 1);
    list();
    boxes.shown.clear();
    // Answers No to every box while it lives, so the first Excluir is declined at its question and
    // nothing is deleted.
    ui::ScriptedMessages refuse([](const ui::ShownMessage&) { return ui::Answer::No; });
    press("Excluir");
    EXPECT_FALSE(f.quoteDeleted("0000000001"));
    {
        ui::ScriptedMessages accept;
        press("Excluir");
        // Answered by accept this time: the question, of kind QuestionNo, then the success.
        ASSERT_EQ(accept.shown.size(), 2u);
        EXPECT_EQ(accept.shown[0].text, "Tem certeza que deseja Excluir esse Orçamento ?");
        EXPECT_EQ(accept.shown[0].kind, ui::MessageKind::QuestionNo);
        EXPECT_EQ(accept.shown[1].text, "Orçamento Excluido com Sucesso");
    }
    EXPECT_TRUE(f.quoteDeleted("0000000001"));
    // The lines go with the quote; lines() returns deleted ones too, each marked.
    for (const StoredLine& l : f.lines("0000000001")) EXPECT_TRUE(l.deleted);
    EXPECT_TRUE(listed().empty());
    // The log is read on a workspace of its own, opened on the station folder's LOG00 file.
    engine::Workspace log;
    log.use(f.station.dir.file("LOG00"));
    EXPECT_EQ(log.current()->text("LOG_Desc"), "Orçamento Excluído:0000000001");
}

// A finished quote of last month copied: the copy opens for more lines.
TEST_F(QuoteScreensTest, CopyingAQuoteFromTheListAndContinuingIt) {
    f.station.writePermissions("0001", {});
    f.station.logIn("0001");
    station::settings().access.log = QStringLiteral("S");
    // Last month's quote, finished, with a total of 3 from its two lines at 1,00 each.
    f.addQuote("0000000001", today(-30), today(-20), "000001", "F", 3);
    f.addLine("0000000001", "001", "0000000002", 2, 1);  // Porca costs 0,50 today
    f.addLine("0000000001", "002", "0000000001", 1, 1);
    // Quick code 1 reaches quote 0000000001 although its date lies outside the list's default
    // period of today.
    list().controls().quickCode->setText(QStringLiteral("1"));
    list().quickSearch();
    ui::TBrowseGrid& grid = *list().controls().grid;
    grid.setFocus();
    {
        ui::ScriptedMessages refuse([](const ui::ShownMessage&) { return ui::Answer::No; });
        // Ctrl+C on the grid is the keyboard form of Copiar: it asks first, naming the code the
        // copy would get.
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        settle();
        ASSERT_EQ(refuse.shown.size(), 1u);
        EXPECT_EQ(refuse.shown[0].text,
                  "Deseja Copiar esse Orçamento para o novo Orçamento 0000000002 ?");
        EXPECT_EQ(refuse.shown[0].kind, ui::MessageKind::QuestionNo);
    }
    // Declined: only the original exists.
    EXPECT_EQ(f.quoteCodes(), std::vector<std::string>{"0000000001"});

    inEditor("Copiar", [&](QuoteEditor& e) {
        const auto& c = e.controls();
        EXPECT_EQ(e.windowTitle(), "Inclusão de Orçamento");
        EXPECT_EQ(c.code->text(), "0000000002");
        // The copy takes today's date and a deadline ten days on, not the original's dates, while
        // keeping the client and the lines.
        EXPECT_EQ(c.date->text(), shown(today()));
        EXPECT_EQ(c.deadline->text(), shown(today(10)));
        EXPECT_EQ(c.clientName->text(), "Bruno Alves");
        EXPECT_EQ(c.lines->KeyCount(), 2);
        // The copied lines keep their stored unit values, 2 × 1 + 1 × 1 = 3,00, not Porca's price
        // today.
        EXPECT_EQ(c.total->text(), "3,00");
        ASSERT_EQ(QApplication::focusWidget(), c.item);
        typeAndEnter(c.item, QStringLiteral("2"));
        c.addItem->click();
        settle();
        // The new line takes Porca's current 0,50: 3,00 + 0,50.
        EXPECT_EQ(c.total->text(), "3,50");
        c.close->click();
    });
    // Only the question from the Copiar button reached boxes; the one from Ctrl+C went to refuse.
    EXPECT_EQ(texts(), std::vector<QString>{
                           "Deseja Copiar esse Orçamento para o novo Orçamento 0000000002 ?"});
    // The list now stands on the copy: its quick search turned to it.
    EXPECT_EQ(list().selectedCode(), "0000000002");
    // Later refills repeat the quick search, so they find the copy again.
    EXPECT_EQ(list().controls().quickCode->text(), "0000000002");
    EXPECT_EQ(f.lines("0000000002"),
              (std::vector<StoredLine>{
                  {"0000000002", "001", "0000000002", "         2.000", "          1.00"},
                  {"0000000002", "002", "0000000001", "         1.000", "          1.00"},
                  {"0000000002", "003", "0000000002", "         1.000", "          0.50"}}));
    // The copy is open as A while the original stays finished.
    EXPECT_EQ(f.quoteField("0000000002", "ORC_Situ"), "A");
    EXPECT_EQ(f.quoteField("0000000002", "ORC_Total"), "          3.50");
    EXPECT_EQ(f.quoteField("0000000001", "ORC_Situ"), "F");
    engine::Workspace log;
    log.use(f.station.dir.file("LOG00"));
    // Copying is logged as a new quote.
    EXPECT_EQ(log.current()->text("LOG_Desc"), "Novo Orçamento:0000000002");
}

TEST_F(QuoteScreensTest, CopiesTakeTheNextCodeAndAskThePermissionOfNovo) {
    // One open quote with no lines to copy.
    f.addQuote("0000000001", QDate::currentDate(), QDate::currentDate(), "", "A");
    list();
    {
        // Another station saves a new quote while the question is up.
        ui::ScriptedMessages meanwhile([&](const ui::ShownMessage& m) {
            // The copy's question is the QuestionNo box; adding quote 0000000002 while it is up
            // makes the code it proposed taken by the time the copy is saved.
            if (m.kind == ui::MessageKind::QuestionNo)
                f.addQuote("0000000002", QDate::currentDate(), QDate(), "", "A");
            return ui::Answer::Yes;
        });
        inEditor("Copiar", [&](QuoteEditor& e) {
            // The taken code is skipped to the next free one, and the copy of a quote without
            // lines has none.
            EXPECT_EQ(e.controls().code->text(), "0000000003");
            EXPECT_EQ(e.controls().lines->KeyCount(), 0);
        });
        // Two boxes: the question and the new code.
        ASSERT_EQ(meanwhile.shown.size(), 2u);
        EXPECT_EQ(meanwhile.shown[1].text, "Novo Código:0000000003");
    }
    EXPECT_EQ(f.quoteField("0000000003", "ORC_Situ"), "A");
    // Closed with the close box: the list was filled again when the copy was
    // made, and stands on the copy.
    EXPECT_EQ(list().selectedCode(), "0000000003");
    // The original, the quote added meanwhile and the copy.
    EXPECT_EQ(listed().size(), 3u);

    // Permission 2.1.1 refused, the one Novo also asks, as the permissions test shows.
    f.station.writePermissions("0001", {{"2.1.1", false}});
    f.station.logIn("0001");
    press("Copiar");
    EXPECT_EQ(texts(), std::vector<QString>{"Sem permissão para entrar neste módulo"});
    // Refused before anything is written: still three quotes.
    EXPECT_EQ(f.quoteCodes().size(), 3u);
}

TEST_F(QuoteScreensTest, TheListsFiltersAndOrders) {
    const QDate d = QDate::currentDate();
    f.addClient("000002", "Ana");
    // Quote 1 is open, dated today and due in three days, for Bruno; 2 finished today and due
    // tomorrow, for Ana; 3 cancelled, dated yesterday and due today, for Ana.
    f.addQuote("0000000001", d, d.addDays(3), "000001", "A", 1);
    f.addQuote("0000000002", d, d.addDays(1), "000002", "F", 2);
    f.addQuote("0000000003", d.addDays(-1), d, "000002", "C", 3);
    const auto codes = [&] {
        std::string out;
        // Character 9 is the last digit of the ten digit code, enough to tell 1, 2 and 3 apart.
        for (const std::string& row : listed()) out += row.substr(9, 1);
        return out;
    };
    const auto& c = list().controls();
    // Quote 3, dated yesterday, is outside the period.
    EXPECT_EQ(codes(), "12");  // today's quotes
    c.open->setChecked(false);
    // Unchecking open drops quote 1, the only open one.
    EXPECT_EQ(codes(), "2");
    c.open->setChecked(true);
    c.sort[1]->setChecked(true);  // "Prazo": the order only, the same rows
    // By deadline: 2, due tomorrow, before 1, due in three days.
    EXPECT_EQ(codes(), "21");
    c.filter->click();  // now the period is the deadline's
    // Only 3 is due within today's period; it is listed though cancelled, so the cancelled box
    // starts checked.
    EXPECT_EQ(codes(), "3");
    c.sort[2]->setChecked(true);  // "Cliente"
    c.from->setText(shown(d.addDays(-5)));
    c.to->setText(shown(d.addDays(5)));
    c.filter->click();
    // The period widened to five days either side of today: by client, Ana's 3 (due today) and 2
    // (due tomorrow) before Bruno's 1.
    EXPECT_EQ(codes(), "321");  // Ana, Ana (as selected, by deadline), Bruno
    c.client->setText(QStringLiteral("000001"));
    c.client->setFocus();
    // Entering selects it all, once the focus has settled.
    EXPECT_TRUE(test::waitUntil([&] { return c.client->selectedText() == "000001"; }))
        << c.client->selectedText().toStdString();
    typeAndEnter(c.client, QStringLiteral("2"));
    EXPECT_EQ(c.clientName->text(), "Ana");
    // The client filter on Ana keeps 3 and 2, still by client then deadline.
    c.filter->click();
    EXPECT_EQ(codes(), "32");
    c.sort[3]->setChecked(true);  // "Código"
    EXPECT_EQ(codes(), "23");
    c.sort[0]->setChecked(true);
    c.to->setFocus();
    settle();
    // A final date ten days before the initial one is refused, and the filter keeps no final date.
    typeAndEnter(c.to, typed(d.addDays(-10)));
    EXPECT_EQ(texts(),
              std::vector<QString>{"A Data Final deve ser igual ou maior que a Data Inicial"});
    EXPECT_FALSE(list().filter().to.isValid());
}

TEST_F(QuoteScreensTest, AQuoteFinishedElsewhereWhileContinuingTakesNoMoreLines) {
    f.addQuote("0000000001", QDate::currentDate(), QDate(), "", "A");
    list();
    inEditor("Continuar", [&](QuoteEditor& e) {
        const auto& c = e.controls();
        typeAndEnter(c.item, QStringLiteral("1"));
        // The other station finishes the quote while the editor is still adding lines to it.
        ASSERT_EQ(changeStatus(f.other(), QStringLiteral("0000000001"), kFinished, {}).result,
                  Result::Done);
        // Adding checks the status as stored, not as it was on opening: refused, the line fields
        // are closed and the status label switched.
        c.addItem->click();
        settle();
        EXPECT_FALSE(c.item->isEnabled());
        EXPECT_FALSE(c.addItem->isEnabled());
        EXPECT_EQ(c.status->text(), "Orçamento Finalizado:");
    });
    EXPECT_EQ(texts(), std::vector<QString>{"Este Orçamento foi Finalizado em outra estação, o "
                                            "item não foi incluído !"});
    EXPECT_TRUE(f.lines("0000000001").empty());
}

// A line added while another station holds the quote's lock.
TEST_F(QuoteScreensTest, ALockHeldElsewhereIsSaidAndTheLineKeptForAnotherTry) {
    f.addQuote("0000000001", QDate::currentDate(), QDate(), "", "A");
    list();
    inEditor("Continuar", [&](QuoteEditor& e) {
        const auto& c = e.controls();
        typeAndEnter(c.item, QStringLiteral("1"));
        // The other station locks record 1, the only quote, as another editor writing to it would.
        engine::WorkArea& quotes = *f.other().area("ORC");
        quotes.goTo(1);
        ASSERT_TRUE(quotes.rlock());
        c.addItem->click();
        settle();
        EXPECT_EQ(c.item->text(), "0000000001");  // kept for another try
        quotes.unlock();
        // With the lock released the same line goes in as 001 and the field clears.
        c.addItem->click();
        settle();
        EXPECT_EQ(c.item->text(), "");
    });
    // The lock gives a single message; the second try is silent.
    EXPECT_EQ(texts(), std::vector<QString>{"Este Orçamento está sendo alterado em outra estação. "
                                            "Nada foi gravado, tente novamente."});
    EXPECT_EQ(f.lineNumbers("0000000001"), std::vector<std::string>{"001"});
}

TEST_F(QuoteScreensTest, TheHeaderChangedAndTheObservationSaved) {
    f.addClient("000002", "Ana");
    f.addQuote("0000000001", QDate::currentDate(), QDate(), "000001", "A");
    list();
    inEditor("Alterar Cabec.", [&](QuoteEditor& e) {
        const auto& c = e.controls();
        EXPECT_EQ(e.windowTitle(), "Alteração de Cabeçalho");
        // Code and item fields stay disabled when only the header is changed, and the focus starts
        // at the date.
        EXPECT_FALSE(c.code->isEnabled());
        EXPECT_FALSE(c.item->isEnabled());
        EXPECT_EQ(c.status->text(), "Orçamento Ativo");
        ASSERT_EQ(QApplication::focusWidget(), c.date);
        key(Qt::Key_Return);
        typeAndEnter(c.deadline, typed(today(7)));
        typeAndEnter(c.client, QStringLiteral("2"));
        key(Qt::Key_Return);  // Gravar: saved, and the screen closes
        EXPECT_FALSE(e.isVisible());
    });
    // Saved: the client is now 000002.
    EXPECT_EQ(f.quoteField("0000000001", "ORC_CodCli"), "000002");
    EXPECT_NE(listed().at(0).find("|Ana|"), std::string::npos);  // filled again

    // Registered before the editor opens: the observation button opens this dialog, and the step
    // types the text and saves it.
    test::whenShown<ObservationDialog>([](ObservationDialog& d) {
        d.text()->setPlainText(QStringLiteral("Entrega às sextas"));
        d.saveButton()->click();
    });
    inEditor("Continuar", [](QuoteEditor& e) { e.controls().observations->click(); });
    // Only the first 17 characters are compared since the stored field is longer than the text;
    // the literal holds the text as the file stores it.
    EXPECT_EQ(f.quoteField("0000000001", "ORC_OBS").substr(0, 17), "Entrega \xE0s sextas");

    test::whenShown<ObservationDialog>([](ObservationDialog& d) {
        // Opened from Consultar the dialog is read only: no save button, focus on close, the saved
        // text shown back as typed.
        EXPECT_TRUE(d.text()->isReadOnly());
        EXPECT_FALSE(d.saveButton()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d.closeButton());
        EXPECT_EQ(d.text()->toPlainText(), "Entrega às sextas");
    });
    inEditor("Consultar", [](QuoteEditor& e) {
        EXPECT_EQ(e.windowTitle(), "Consulta de Orçamento");
        EXPECT_FALSE(e.controls().item->isEnabled());
        EXPECT_FALSE(e.controls().save->isEnabled());
        e.controls().observations->click();
    });
    // None of these steps showed a box.
    EXPECT_TRUE(texts().empty());
}

TEST_F(QuoteScreensTest, ClientsArePickedAndAddedFromTheQuoteScreens) {
    f.addClient("000002", "Ana");
    list();
    // F5 in the list's client field: the first client by name.
    list().controls().client->setFocus();
    settle();
    // select() takes the dialog's first row; by name Ana comes before Bruno Alves, so 000002.
    test::whenShown<registers::PickDialog>([](registers::PickDialog& pick) { pick.select(); });
    key(Qt::Key_F5);
    backTo(list());
    // The picked code goes into the field and the focus returns to it.
    EXPECT_EQ(list().controls().client->text(), "000002");
    EXPECT_EQ(QApplication::focusWidget(), list().controls().client);

    inEditor("Novo", [&](QuoteEditor& e) {
        const auto& c = e.controls();
        // Three Returns accept the proposed code, date and deadline and bring the focus to the
        // client.
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), c.client);
        test::whenShown<registers::PickDialog>([](registers::PickDialog& pick) { pick.select(); });
        key(Qt::Key_F5);
        backTo(e);
        ASSERT_EQ(QApplication::focusWidget(), c.client);
        key(Qt::Key_Return);  // the code picked is checked as typed
        EXPECT_EQ(c.client->text(), "000002");
        EXPECT_EQ(c.clientName->text(), "Ana");
        // F7: a new client, saved from here with no client list behind.
        c.client->setFocus();
        settle();
        test::whenShown<registers::DataDialog>([](registers::DataDialog& d) {
            // Opened from here the data dialog is in mode NovoFora.
            EXPECT_EQ(d.mode(), registers::Mode::NovoFora);
            qobject_cast<ui::VoTget*>(d.input("CLI_Nome"))->setText(QStringLiteral("Carla"));
            d.actionButton()->click();
        });
        key(Qt::Key_F7);
        backTo(e);
        EXPECT_EQ(QApplication::focusWidget(), c.client);
    });
    // Any box shown while picking or adding is a failure, named by its text.
    for (const QString& t : texts()) ADD_FAILURE() << t.toStdString();
    engine::WorkArea& clients = *f.other().area("CLI");
    // Carla is client record 3, after the one the fixture added and Ana.
    clients.goTo(3);
    EXPECT_EQ(clients.text("CLI_Nome"), "Carla");
}

TEST_F(QuoteScreensTest, ANewClientFromTheQuoteScreenAsksTheClientRegistersPermissions) {
    // Closes each client screen that opens, counting them.
    int opened = 0;
    // Polls every 10 ms and closes the client screen as soon as it is the active modal widget,
    // counting each one, so the steps are not held up by it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        auto* d = qobject_cast<registers::DataDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        ++opened;
        d->close();
    });
    closer.start(10);
    struct Case {
        const char* user;
        const char* refused;  // nullptr: permissions off
        bool opens;
    } cases[] = {
        {"0001", nullptr, true},
        {"0002", "1", false},      // no "Cadastros"
        {"0003", "1.2", false},    // no client register
        {"0004", "1.2.1", false},  // no "Novo" in it
        {"0005", "1.2.2", true},   // "Alterar" is not asked
    };
    for (const Case& c : cases) {
        // Case 0001 writes no permissions and logs no one in, so permissions are off; each later
        // case logs in a user refused only the given entry.
        if (c.refused) {
            f.station.writePermissions(c.user, {{c.refused, true}});
            f.station.logIn(c.user);
        }
        inEditor("Novo", [&](QuoteEditor& e) {
            // Each case tries the button beside the client field first, then F7 in the field.
            for (const bool byKey : {false, true}) {
                const int before = opened;
                e.controls().client->setFocus();
                settle();
                if (byKey)
                    key(Qt::Key_F7);
                else
                    e.controls().newClient->click();
                // When the screen should not open the condition holds at once; when it should, the
                // wait ends as soon as the timer has counted it.
                EXPECT_TRUE(QTest::qWaitFor([&] { return opened > before || !c.opens; }));
                backTo(e);
                EXPECT_EQ(opened, before + (c.opens ? 1 : 0)) << c.user << " " << byKey;
                // Opened or refused, the focus goes back to the client field.
                EXPECT_EQ(QApplication::focusWidget(), e.controls().client);
            }
        });
        // Refusals come as boxes titled Sem Permissão, one for the button and one for F7.
        for (const ui::ShownMessage& m : boxes.shown) EXPECT_EQ(m.title, "Sem Permissão");
        const std::vector<QString> said = texts();
        // Only entries 1, 1.2 and 1.2.1 stop the client screen from opening.
        EXPECT_EQ(said, c.opens ? std::vector<QString>{}
                                : std::vector<QString>(2, "Sem permissão para entrar neste módulo"))
            << c.user;
    }
}

TEST_F(QuoteScreensTest, ItemsArePickedAndEveryLineShowsItsItemsDescriptionAsItIsNow) {
    f.addQuote("0000000004", today(), QDate(), "000001", "A");
    // One line of item 1 at 3,33, written before the rename below.
    f.addLine("0000000004", "001", "0000000001", 1, 3.33);
    // Another station renames the item after the line was written: lines
    // keep only the item's code, and show its description as it is now.
    {
        engine::WorkArea& items = *f.other().area("ITE");
        items.goTo(1);
        ASSERT_TRUE(items.rlock());
        ASSERT_TRUE(items.putText("ITE_Desc", "Parafuso sextavado inox"));
        // Committed before unlock, so the rename is in the file when the editor opens the quote.
        ASSERT_TRUE(items.commit());
        items.unlock();
    }
    list();
    inEditor("Continuar", [&](QuoteEditor& e) {
        const auto& c = e.controls();
        // The text of the lines grid's column holding either item's description, trimmed; empty
        // when neither shows.
        const auto description = [&] {
            for (const auto& column : c.lines->columns())
                if (column->text().contains(QStringLiteral("Parafuso")) ||
                    column->text().contains(QStringLiteral("Porca")))
                    return column->text().trimmed();
            return QString();
        };
        // The line shows the renamed description, read from the item file as it is now.
        EXPECT_EQ(description(), "Parafuso sextavado inox");

        // F5 in the item field: the pick dialog, its second item by code.
        ASSERT_EQ(QApplication::focusWidget(), c.item);
        test::whenShown<registers::PickDialog>([](registers::PickDialog& pick) {
            // The second row of the pick dialog, ordered by item code: item 0000000002.
            pick.grid()->GoDown();
            pick.select();
        });
        key(Qt::Key_F5);
        backTo(e);
        ASSERT_EQ(QApplication::focusWidget(), c.item);
        key(Qt::Key_Return);  // the code picked is checked as typed
        EXPECT_EQ(c.item->text(), "0000000002");
        EXPECT_EQ(c.description->text().trimmed(), "Porca");
        EXPECT_EQ(c.unit->text().trimmed(), "CX");
        EXPECT_EQ(c.unitValue->text(), "0,50");
        c.addItem->click();
        settle();
        EXPECT_EQ(description(), "Porca");  // the newest line, selected
        // 3,33 from the first line plus 1 × 0,50.
        EXPECT_EQ(c.total->text(), "3,83");

        // The small button beside the field picks the same way.
        test::whenShown<registers::PickDialog>([](registers::PickDialog& pick) { pick.select(); });
        c.itemSearch->click();
        backTo(e);
        // The first row, item 0000000001.
        EXPECT_EQ(c.item->text(), "0000000001");
        c.close->click();
    });
    for (const QString& t : texts()) ADD_FAILURE() << t.toStdString();
    // One line was added after F5; the search button only filled the field, and no third line is
    // stored.
    EXPECT_EQ(f.lineNumbers("0000000004"), (std::vector<std::string>{"001", "002"}));
    EXPECT_EQ(f.lines("0000000004").at(1).item, "0000000002");
}

TEST_F(QuoteScreensTest, AQuoteWhoseClientWasDeletedIsListedWithoutAName) {
    // A quote with total 7,50 for client 000001, whose record the other station then deletes.
    f.addQuote("0000000001", today(), today(3), "000001", "A", 7.5);
    {
        engine::WorkArea& clients = *f.other().area("CLI");
        clients.goTo(1);
        ASSERT_TRUE(clients.rlock());
        ASSERT_TRUE(clients.deleteRecord());
        ASSERT_TRUE(clients.commit());
        clients.unlock();
    }
    // The row keeps the client code and shows an empty name, with no box shown.
    EXPECT_EQ(listed(), std::vector<std::string>{"0000000001|" + shown(today()).toStdString() + "|" +
                                                 shown(today(3)).toStdString() +
                                                 "|7,50|Em Aberto|000001||"});
    for (const QString& t : texts()) ADD_FAILURE() << t.toStdString();
}

TEST_F(QuoteScreensTest, ClosingWithEscAfterWritingShowsTheNewTotalInTheList) {
    // A quote with total 0; one line of item 2 at 0,50 raises it to 0,50.
    f.addQuote("0000000006", today(), today(3), "000001", "A", 0);
    list();
    inEditor("Continuar", [&](QuoteEditor& e) {
        typeAndEnter(e.controls().item, QStringLiteral("2"));
        e.controls().addItem->click();
        settle();
        // Esc closes the editor after a line was written; the list is refilled and shows the new
        // total.
        key(Qt::Key_Escape);
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(listed(), std::vector<std::string>{"0000000006|" + shown(today()).toStdString() + "|" +
                                                 shown(today(3)).toStdString() +
                                                 "|0,50|Em Aberto|000001|Bruno Alves|"});
}

TEST_F(QuoteScreensTest, ButtonsAskTheirPermissionAndImprimirAsksForTheCopies) {
    // User 0001 refused 2.1.1: Novo says so and opens nothing.
    f.station.writePermissions("0001", {{"2.1.1", false}});
    f.station.logIn("0001");
    list();
    press("Novo");
    QString caption;
    // Imprimir is not stopped by 2.1.1: its copies dialog opens and its title is taken.
    test::whenShown<QDialog>([&caption](QDialog& copies) { caption = copies.windowTitle(); });
    press("Imprimir");
    EXPECT_EQ(caption, QStringLiteral("Impressão de Orçamento"));
    // One refusal only, from Novo.
    EXPECT_EQ(texts(), (std::vector<QString>{"Sem permissão para entrar neste módulo"}));
}


// The focus once it has reached the widget and no move of it is still to
// come (false when it never does): waits for the focus itself, never for a
// fixed time.
bool focusReachesWithoutPause(QWidget* widget) {
    // Besides the focus being on the widget, no deferred focus move may be waiting, or the focus
    // could still leave it.
    return QTest::qWaitFor(
        [widget] { return QApplication::focusWidget() == widget && !ui::focusMovePending(); });
}

// Typed over the field's text, then Enter, without waiting afterwards.
void typeThenEnter(ui::VoTget* field, const QString& text) {
    // Nothing is settled after Return; the callers wait with qWaitFor for the box or the focus
    // they expect.
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// A date the calendar does not have, or a header without its dates, is
// refused with the reason; what was typed stays, and nothing is written.
TEST_F(QuoteScreensTest, TheHeaderSaysWhatIsWrongWithItsDates) {
    std::vector<ui::ShownMessage> shown;
    ui::ScriptedMessages answered([&](const ui::ShownMessage& m) {
        shown.push_back(m);
        return ui::Answer::Ok;
    });
    list();
    // Registered before Novo is clicked below; the whole session runs in the step while the editor
    // is up.
    test::whenShown<QuoteEditor>([&](QuoteEditor& e) {
        const auto& c = e.controls();
        ASSERT_TRUE(focusReachesWithoutPause(c.code));
        // Return on the code accepts the one proposed.
        QTest::keyClick(c.code, Qt::Key_Return);
        ASSERT_TRUE(focusReachesWithoutPause(c.date));
        // 31 February does not exist: the box names the date as shown, with its slashes.
        typeThenEnter(c.date, QStringLiteral("31022026"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.empty(); }));
        EXPECT_EQ(shown[0].text, "A data 31/02/2026 não existe: confira o dia e o mês.");
        EXPECT_EQ(shown[0].title, "Erro");
        EXPECT_TRUE(focusReachesWithoutPause(c.date));
        // The wrong date stays in the field for correction.
        EXPECT_EQ(c.date->text(), "31/02/2026");
        // Gravar pressed from there is stopped by the date, and says so again.
        QTest::mouseClick(c.save, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }));
        EXPECT_TRUE(focusReachesWithoutPause(c.date));
        // Neither refusal stored a quote.
        EXPECT_EQ(f.quoteCodes(), std::vector<std::string>{});

        // A date mended, a deadline left empty: the header is refused.
        typeThenEnter(c.date, QStringLiteral("28022026"));
        ASSERT_TRUE(focusReachesWithoutPause(c.deadline));
        c.deadline->selectAll();
        QTest::keyClick(c.deadline, Qt::Key_Delete);
        // The deadline emptied; Return accepts the empty field and moves on, the refusal coming
        // only at Gravar.
        QTest::keyClick(c.deadline, Qt::Key_Return);
        ASSERT_TRUE(focusReachesWithoutPause(c.client));
        // An empty client is accepted here too.
        QTest::keyClick(c.client, Qt::Key_Return);
        ASSERT_TRUE(focusReachesWithoutPause(c.save));
        QTest::keyClick(c.save, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 3; }));
        // The third box names the empty deadline, and the focus goes to it.
        EXPECT_EQ(shown[2].text, "O Prazo do Orçamento precisa ser preenchido");
        EXPECT_TRUE(focusReachesWithoutPause(c.deadline));
        // Gravar stays enabled for another try.
        EXPECT_TRUE(c.save->isEnabled());
    });
    // Clicked directly, without press() and its settle; the click returns after the editor closes.
    list().button(QStringLiteral("Novo"))->click();
    // Exactly the three boxes, and no quote stored.
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(f.quoteCodes(), std::vector<std::string>{});
}

// Copying the last of more quotes than the list shows at once: the list
// stands on the copy with the original just above it and no empty rows.
TEST_F(QuoteScreensTest, AfterACopyTheListShowsTheCopyAmongTheQuotesBeforeIt) {
    const QDate today = QDate::currentDate();
    constexpr int kQuotes = 40;
    // Forty quotes dated today, codes 0000000001 to 0000000040, so all are in the list's default
    // period.
    for (int n = 1; n <= kQuotes; ++n)
        f.addQuote(QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')).toStdString(), today,
                   today.addDays(5), "000001", "A", n);
    ui::TBrowseGrid& grid = *list().controls().grid;
    // More quotes than the grid has rows, so the copy must be found with the list scrolled.
    ASSERT_LT(grid.RowCount(), kQuotes);
    grid.setFocus();
    // End takes the grid to the last quote.
    QTest::keyClick(&grid, Qt::Key_End);
    ASSERT_EQ(list().selectedCode(), "0000000040");
    // The editor the copy opens is closed at once; the list is what is checked.
    test::whenShown<QuoteEditor>([](QuoteEditor& e) { e.controls().close->click(); });
    // Ctrl+C, with boxes answering the question, copies quote 0000000040 as 0000000041.
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);

    EXPECT_EQ(list().selectedCode(), "0000000041");
    // The snapshot records behind each visible row, top to bottom.
    const std::vector<std::uint32_t> rows = grid.rowRecords();
    EXPECT_EQ(int(rows.size()), grid.RowCount());  // no empty rows below
    // rowSel counts from 1, so equal to RowCount means the bottom row.
    EXPECT_EQ(grid.rowSel(), grid.RowCount());     // the copy is the last row
    engine::WorkArea& snapshot = *station::workspace().area("TOR");
    // The snapshot's current record is the copy the list stands on.
    const std::uint32_t copy = snapshot.recNo();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.back(), copy);
    // The row just above the copy holds the original, so the grid shows the quotes before the
    // copy.
    snapshot.goTo(rows[rows.size() - 2]);
    EXPECT_EQ(snapshot.text("ORC_Codigo"), "0000000040");
    // Back on the copy, since the grid's selection is the snapshot's current record.
    snapshot.goTo(copy);
}

// Every button's caption shows whole beside its bitmap, in one row from
// left to right without overlapping ("Enviar" beside "Imprimir").
TEST_F(QuoteScreensTest, EveryButtonShowsItsWholeCaption) {
    // Right edge of the previous button; -1 lets the first start at x 0.
    int right = -1;
    for (const char* caption : {"Novo", "Alterar Cabec.", "Continuar", "Cancelar", "Excluir",
                                "Finalizar", "Consultar", "Imprimir", "Enviar", "Fechar", "Copiar"}) {
        SCOPED_TRACE(caption);
        ui::BitmapButton* b = list().button(QString::fromUtf8(caption));
        ASSERT_NE(b, nullptr);
        // Not narrower than its size hint, so the caption is not cut.
        EXPECT_GE(b->width(), b->sizeHint().width());
        EXPECT_TRUE(list().rect().contains(b->geometry()));
        // Starts right of the previous button's right edge: the order of the captions above, with
        // no overlap.
        EXPECT_GT(b->x(), right);
        right = b->geometry().right();
    }
}

}  // namespace
}  // namespace corvane::quotes
