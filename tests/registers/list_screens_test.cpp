// The list screens, pick dialogs and data dialogs of the registers driven
// from the keyboard and the buttons: accented searches, what is stored of a
// typed text, where the list stands after a delete, the keyboard's way
// through a list screen, and another station's changes.
#include "station/this_station.h"
#include "data/engine/text.h"
#include "registers/data_dialog.h"
#include "registers/definitions.h"
#include "registers/maintenance_screen.h"
#include "registers/order_search.h"
#include "registers/pick_dialog.h"
#include "support/modal_driver.h"
#include "support/station_fixture.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace corvane::registers {
namespace {

using engine::WorkArea;

class ListScreensTest : public ::testing::Test {
protected:
    void SetUp() override { station::openFiles({"GRI", "GRC", "CLI", "ITE", "IOR"}); }
    void TearDown() override {
        station::workspace().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    WorkArea& table(const std::string& alias) { return *station::workspace().area(alias); }

    // Records added as another station would add them.
    void addRecords(const RegisterDefinition& d, const std::vector<const char*>& descriptions) {
        engine::Workspace other;
        other.use(station.dir.file(d.alias + "00"));
        WorkArea& a = *other.current();
        int code = 0;
        for (const char* description : descriptions) {
            ASSERT_TRUE(a.append());
            a.putText(d.code.field, QString::number(++code)
                                        .rightJustified(d.code.width, QLatin1Char('0'))
                                        .toStdString());
            a.putText(d.alias + "_Desc", description);
        }
        a.commit();
    }

    std::string described(const RegisterDefinition& d) {
        WorkArea& a = table(d.alias);
        return a.eof() ? std::string() : a.text(d.alias + "_Desc");
    }

    static void show(QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(test::waitActive(&dialog));
        test::settleFocus();  // the focus the dialog gives itself
    }

    static QPushButton* button(QWidget& dialog, const char* caption) {
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            if (b->text().trimmed() == QString::fromUtf8(caption)) return b;
        return nullptr;
    }

    // Presses a list screen's button; the data dialog it opens is run by
    // the function, then closed if still open.
    static void press(MaintenanceScreen& screen, const char* caption,
                      const std::function<void(DataDialog&)>& run) {
        test::whenShown<DataDialog>(run);
        QPushButton* b = button(screen, caption);
        ASSERT_NE(b, nullptr) << caption;
        b->click();
        QApplication::processEvents();
    }

    test::StationFixture station;
};

// The search box is typed into, then Enter goes to the search button and
// Enter presses it.
void searchFor(OrderSearchPanel& panel, const QString& text) {
    ui::VoTget* box = panel.searchBox();
    box->setFocus();
    box->setText(text.leftJustified(50));
    QTest::keyClick(box, Qt::Key_Return);
    test::settleFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    test::settleFocus();
}

TEST_F(ListScreensTest, AccentedSearchesLandOnTheirOwnRecords) {
    addRecords(items(), {"Pá de lixo", "Pé de cabra", "Pão", "Maçã", "Mação", "Botões", "ÇAPA",
                         "Ímã", "Pedra"});
    const QString lost = QStringLiteral(
        "O texto contém caracteres que as tabelas não guardam (ő); eles foram trocados por \"?\".");
    struct Case {
        const char* typed;
        const char* landsOn;
        const char* boxAfter;  // what the search box shows afterwards
        bool told;             // the user is told of characters without a byte
    } cases[] = {
        {"Pé", "Pé de cabra", "Pé", false},
        {"Pá", "Pá de lixo", "Pá", false},
        {"Pã", "Pão", "Pã", false},
        {"Maç", "Maçã", "Maç", false},
        {"Mação", "Mação", "Mação", false},
        {"Botõ", "Botões", "Botõ", false},
        {"ÇA", "ÇAPA", "ÇA", false},
        {"Í", "Ímã", "Í", false},
        {"PÉ", "Pá de lixo", "PÉ", false},  // capitals are other bytes: the next key
        {"Pő", "Pedra", "P?", true},        // sought as stored: "P?"
    };
    for (const bool pickDialog : {false, true}) {
        QString target = QString(10, QLatin1Char(' '));
        ui::VoTget targetField(&target);
        std::unique_ptr<QDialog> screen;
        OrderSearchPanel* panel = nullptr;
        if (pickDialog) {
            auto* pick = new PickDialog(items(), targetField, nullptr);
            panel = pick->panel();
            screen.reset(pick);
        } else {
            auto* list = new MaintenanceScreen(items(), nullptr);
            panel = list->panel();
            screen.reset(list);
        }
        show(*screen);
        for (const Case& c : cases) {
            ui::ScriptedMessages boxes;
            searchFor(*panel, QString::fromUtf8(c.typed));
            EXPECT_EQ(described(items()), c.landsOn) << c.typed << " pick " << pickDialog;
            EXPECT_EQ(panel->searchBox()->text(), QString::fromUtf8(c.boxAfter)) << c.typed;
            ASSERT_EQ(boxes.shown.size(), c.told ? 1u : 0u) << c.typed;
            if (c.told) {
                EXPECT_EQ(boxes.shown[0].text, lost);
            }
        }
        screen->close();
    }
}

TEST_F(ListScreensTest, TypedTextIsStoredInTheTablesCodePage) {
    ui::ScriptedMessages boxes;
    {
        DataDialog dialog(items(), Mode::Incluir, nullptr, nullptr);
        show(dialog);
        auto* description = qobject_cast<ui::VoTget*>(dialog.input("ITE_Desc"));
        description->setFocus();
        description->setText(QStringLiteral("Pão de açúcar Ŵ ÇÃÕ"));
        QTest::keyClick(description, Qt::Key_Tab);
        test::settleFocus();
        // Told, and shown as it will be stored.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("O texto contém caracteres que as tabelas "
                                                      "não guardam (Ŵ); eles foram trocados por "
                                                      "\"?\"."));
        EXPECT_EQ(boxes.shown[0].title, "Aviso");
        EXPECT_EQ(description->text(), QStringLiteral("Pão de açúcar ? ÇÃÕ"));
        dialog.actionButton()->click();
        dialog.close();
    }
    WorkArea& ite = table("ITE");
    ite.setOrder(1);
    ite.goTop();
    EXPECT_EQ(ite.stored("ITE_Desc"),
              engine::cp1252FromUtf8("Pão de açúcar ? ÇÃÕ") + std::string(31, ' '));
}

// Deleting C from A … E leaves the list on D, on the third row: the delete
// steps up and down off the deleted record, the closing steps down and up.
TEST_F(ListScreensTest, AfterADeleteTheListStandsOnTheNextRecord) {
    for (const RegisterDefinition* d : {&itemGroups(), &clientGroups(), &items()}) {
        addRecords(*d, {"A", "B", "C", "D", "E"});
        MaintenanceScreen screen(*d, nullptr);
        show(screen);
        ui::TBrowseGrid& grid = *screen.grid();
        ASSERT_TRUE(grid.hasFocus()) << d->alias;
        QTest::keyClick(&grid, Qt::Key_Down);
        QTest::keyClick(&grid, Qt::Key_Down);
        ASSERT_EQ(described(*d), "C");
        press(screen, "Excluir", [](DataDialog& dialog) { dialog.actionButton()->click(); });
        EXPECT_EQ(described(*d), "D") << d->alias;
        EXPECT_EQ(grid.rowSel(), 3) << d->alias;
        // Viewing and changing leave it where it was.
        press(screen, "Alterar", [](DataDialog& dialog) { dialog.actionButton()->click(); });
        EXPECT_EQ(described(*d), "D") << d->alias;
        EXPECT_EQ(grid.rowSel(), 3) << d->alias;
        screen.close();
    }
}

TEST_F(ListScreensTest, TheKeyboardGoesThroughAListScreenTopToBottom) {
    MaintenanceScreen screen(items(), nullptr);
    show(screen);
    EXPECT_EQ(QApplication::focusWidget(), screen.grid());
    std::vector<QString> seen;
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        if (w == screen.grid()) seen.push_back(QStringLiteral("grid"));
        else if (w == screen.panel()->searchBox()) seen.push_back(QStringLiteral("search"));
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            seen.push_back(b->text().trimmed().isEmpty() ? QStringLiteral("[buscar]")
                                                         : b->text().trimmed());
    }
    EXPECT_EQ(seen, (std::vector<QString>{"Novo", "Alterar", "Consultar", "Excluir", "Fechar",
                                          "Código", "search", "[buscar]", "grid"}));
    screen.close();
}

TEST_F(ListScreensTest, DataDialogLabelsAndTheDescriptionsWidth) {
    DataDialog itemDialog(items(), Mode::Incluir, nullptr, nullptr);
    DataDialog groupDialog(itemGroups(), Mode::Incluir, nullptr, nullptr);
    for (DataDialog* dialog : {&itemDialog, &groupDialog}) {
        show(*dialog);
        QStringList labels;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text() != dialog->windowTitle()) labels << label->text();
        const bool item = dialog == &itemDialog;
        const QStringList expected =
            item ? QStringList{"Código", "Descrição", "Unidade", "Grupo", "Valor", "Observações"}
                 : QStringList{"Código:", "Descrição:"};
        EXPECT_EQ(labels, expected);
        // Fifty of the widest letter show whole, the caret at their end.
        auto* description = qobject_cast<ui::VoTget*>(
            dialog->input(item ? "ITE_Desc" : "GRI_Desc"));
        description->setFocus();
        description->setText(QString(50, QLatin1Char('W')));
        description->setCursorPosition(50);
        EXPECT_EQ(description->cursorPositionAt({description->contentsRect().left() + 3,
                                                 description->height() / 2}),
                  0);
        dialog->close();
    }
}

// A list opened on an empty table sizes its columns from blank fields: the
// code column must still hold a whole code.
TEST_F(ListScreensTest, AnEmptyListStillHasRoomForAWholeCode) {
    for (const RegisterDefinition* d : {&itemGroups(), &clientGroups(), &items()}) {
        MaintenanceScreen screen(*d, nullptr);
        show(screen);
        ui::TBrowseGrid& grid = *screen.grid();
        const ui::TBrowseColumn& code = *grid.columns()[0];
        const QFont font = code.dataFont.value_or(grid.font());
        EXPECT_GE(code.width,
                  QFontMetrics(font).horizontalAdvance(QString(d->code.width, QLatin1Char('0'))))
            << d->alias;
        screen.close();
    }
}

// Another station changes a record and adds one while the list is open:
// the list shows both when its window comes forward again.
TEST_F(ListScreensTest, AListShowsAnotherStationsChangesWhenItComesForward) {
    addRecords(itemGroups(), {"Alfa", "Beta"});
    MaintenanceScreen screen(itemGroups(), nullptr);
    // As on most desktops, an inactive window looks as an active one, so
    // coming forward repaints nothing by itself.
    QPalette same = screen.palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        same.setColor(QPalette::Inactive, r, same.color(QPalette::Active, r));
    }
    screen.setPalette(same);
    show(screen);
    ui::TBrowseGrid& grid = *screen.grid();
    QStringList painted;
    ui::TBrowseColumn& column = *grid.columns()[1];
    column.data = [&painted, text = column.data] {
        painted << text().trimmed();
        return text();
    };

    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(test::waitActive(&elsewhere));
    {
        engine::Workspace other;
        other.use(station.dir.file("GRI00"));
        WorkArea& a = *other.current();
        a.goTo(1);
        ASSERT_TRUE(a.rlock());
        a.putText("GRI_Desc", "Alfa nova");
        ASSERT_TRUE(a.append());
        a.putText("GRI_Codigo", "0003");
        a.putText("GRI_Desc", "Gama");
        a.commit();
    }
    QApplication::processEvents();
    painted.clear();
    screen.activateWindow();
    ASSERT_TRUE(test::waitActive(&screen));
    EXPECT_TRUE(test::waitUntil(
        [&] { return painted.contains("Alfa nova") && painted.contains("Gama"); }))
        << painted.join(',').toStdString();
    EXPECT_EQ(grid.keyCountSeen(), 3);
    elsewhere.close();
    screen.close();
}

}  // namespace
}  // namespace corvane::registers
