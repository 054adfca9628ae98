// The quote list and the quote screen in a user's hands, keys first: dates
// typed wrong, the list after a copy, its buttons whole. Every step waits
// for what it leads to, never for a fixed time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

#include "app/station.h"
#include "data/engine/workspace.h"
#include "quotes/quote_editor.h"
#include "quotes/quote_list.h"
#include "quotes/quotes_fixture.h"
#include "support/modal_driver.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "ui/message_box.h"

namespace corvane::quotes {
namespace {

bool focusReaches(QWidget* widget) {
    return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; });
}

// Typed over the field's text, then Enter.
void typeAndEnter(ui::VoTget* field, const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

class QuoteListUseTest : public ::testing::Test {
protected:
    void SetUp() override { f.addClient("000001", "Bruno Alves"); }

    void TearDown() override {
        list_.reset();
        app::workspace().closeAll();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    QuoteList& list() {
        if (!list_) {
            list_ = std::make_unique<QuoteList>(nullptr);
            test::showActive(*list_);
        }
        return *list_;
    }

    // The editor the button opens, run by the step.
    void inEditor(const char* caption, std::function<void(QuoteEditor&)> step) {
        test::whenShown<QuoteEditor>(std::move(step));
        list().button(QString::fromUtf8(caption))->click();
    }

    test::QuotesFixture f;
    std::unique_ptr<QuoteList> list_;
};

// A date the calendar does not have, or a header without its dates, is
// refused with the reason; what was typed stays, and nothing is written.
TEST_F(QuoteListUseTest, TheHeaderSaysWhatIsWrongWithItsDates) {
    std::vector<ui::ShownMessage> shown;
    ui::ScriptedMessages boxes([&](const ui::ShownMessage& m) {
        shown.push_back(m);
        return ui::Answer::Ok;
    });
    list();
    inEditor("Novo", [&](QuoteEditor& e) {
        const auto& c = e.controls();
        ASSERT_TRUE(focusReaches(c.code));
        QTest::keyClick(c.code, Qt::Key_Return);
        ASSERT_TRUE(focusReaches(c.date));
        typeAndEnter(c.date, QStringLiteral("31022026"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.empty(); }));
        EXPECT_EQ(shown[0].text, "A data 31/02/2026 não existe: confira o dia e o mês.");
        EXPECT_EQ(shown[0].title, "Erro");
        EXPECT_TRUE(focusReaches(c.date));
        EXPECT_EQ(c.date->text(), "31/02/2026");
        // Gravar pressed from there is stopped by the date, and says so again.
        QTest::mouseClick(c.save, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }));
        EXPECT_TRUE(focusReaches(c.date));
        EXPECT_EQ(f.quoteCodes(), std::vector<std::string>{});

        // A date mended, a deadline left empty: the header is refused.
        typeAndEnter(c.date, QStringLiteral("28022026"));
        ASSERT_TRUE(focusReaches(c.deadline));
        c.deadline->selectAll();
        QTest::keyClick(c.deadline, Qt::Key_Delete);
        QTest::keyClick(c.deadline, Qt::Key_Return);
        ASSERT_TRUE(focusReaches(c.client));
        QTest::keyClick(c.client, Qt::Key_Return);
        ASSERT_TRUE(focusReaches(c.save));
        QTest::keyClick(c.save, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 3; }));
        EXPECT_EQ(shown[2].text, "O Prazo do Orçamento precisa ser preenchido");
        EXPECT_TRUE(focusReaches(c.deadline));
        EXPECT_TRUE(c.save->isEnabled());
    });
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(f.quoteCodes(), std::vector<std::string>{});
}

// Copying the last of more quotes than the list shows at once: the list
// stands on the copy with the original just above it and no empty rows.
TEST_F(QuoteListUseTest, AfterACopyTheListShowsTheCopyAmongTheQuotesBeforeIt) {
    const QDate today = QDate::currentDate();
    constexpr int kQuotes = 40;
    for (int n = 1; n <= kQuotes; ++n)
        f.addQuote(QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')).toStdString(), today,
                   today.addDays(5), "000001", "A", n);
    ui::ScriptedMessages boxes;
    ui::TBrowseGrid& grid = *list().controls().grid;
    ASSERT_LT(grid.RowCount(), kQuotes);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_End);
    ASSERT_EQ(list().selectedCode(), "0000000040");
    test::whenShown<QuoteEditor>([](QuoteEditor& e) { e.controls().close->click(); });
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);

    EXPECT_EQ(list().selectedCode(), "0000000041");
    const std::vector<std::uint32_t> rows = grid.rowRecords();
    EXPECT_EQ(int(rows.size()), grid.RowCount());  // no empty rows below
    EXPECT_EQ(grid.rowSel(), grid.RowCount());     // the copy is the last row
    engine::WorkArea& snapshot = *app::workspace().area("TOR");
    const std::uint32_t copy = snapshot.recNo();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.back(), copy);
    snapshot.goTo(rows[rows.size() - 2]);
    EXPECT_EQ(snapshot.text("ORC_Codigo"), "0000000040");
    snapshot.goTo(copy);
}

// Every button's caption shows whole beside its bitmap.
TEST_F(QuoteListUseTest, EveryButtonShowsItsWholeCaption) {
    for (const char* caption : {"Novo", "Alterar Cabec.", "Continuar", "Cancelar", "Excluir",
                                "Finalizar", "Consultar", "Imprimir", "Fechar", "Copiar"}) {
        SCOPED_TRACE(caption);
        ui::BitmapButton* b = list().button(QString::fromUtf8(caption));
        ASSERT_NE(b, nullptr);
        EXPECT_GE(b->width(), b->sizeHint().width());
        EXPECT_TRUE(list().rect().contains(b->geometry()));
    }
}

}  // namespace
}  // namespace corvane::quotes
