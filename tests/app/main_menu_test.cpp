/*
 * Tests the main menu that MENU_PRINCIPAL builds on a menu bar, both as permissions shape it and
 * as a menu entry runs. menuShape builds a fresh bar and renders its actions as captions with
 * their children in braces. topLevel keeps only the names outside every brace. Each test sets up a
 * StationFixture; permissions written for a user count once that user logs in, and the menu is
 * built after that.
 */
#include "app/main_menu.h"
#include "support/menu_shape.h"
#include "support/station_fixture.h"
#include "ui/message_box.h"

#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace corvane::app {
namespace {

// Flags for writePermissions records.
constexpr bool kRefused = true;
constexpr bool kMissing = false;

QString menuShape() {
    QMenuBar bar;
    // The entries' callback does nothing; only the shape is looked at.
    MENU_PRINCIPAL(bar, [] {});
    return test::menuShape(bar.actions());
}

QStringList topLevel(const QString& shape) {
    QStringList names;
    int depth = 0;
    QString name;
    // '{' raises the depth before the check and '}' lowers it after, so neither brace is kept. For
    // "A{b,c},D" only "A" and "D" are collected, each ended by a comma at depth zero or by the end
    // of the text.
    for (QChar c : shape) {
        if (c == '{') ++depth;
        if (depth == 0 && c != ',') name += c;
        if (depth == 0 && c == ',') names << name, name.clear();
        if (c == '}') --depth;
    }
    // The last name has no comma after it, so it is added here; an empty shape gives one empty
    // name.
    return names << name;
}

TEST(MainMenu, SwitchesOffShowEveryEntry) {
    test::StationFixture station;
    const QString all = menuShape();
    EXPECT_EQ(topLevel(all),
              QStringList({"Cadastros", "Orçamentos", "Relatórios", "Utilitários", "Saída"}));
    EXPECT_TRUE(all.startsWith(
        "Cadastros{Grupo de Clientes,Clientes,Grupo de Itens,Itens},"
        "Orçamentos{Orçamentos,Painel de Orçamentos},"
        "Relatórios{Clientes{Contatos I,Contatos II,Contatos III,Aniversariantes do Mês,"));
    EXPECT_TRUE(all.contains("Usuários{Manutenção de Usuários,Configuração de Login,"
                             "Configuração de Log,Configuração de Permissão de Usuários,"
                             "Dá/Retira Permissão de Usuários,Consulta de Log de Usuários}"));
    EXPECT_TRUE(all.endsWith("Configurações de Orçamentos},Saída"));
    // A list of n rows has n - 1 commas, so 45 rows spread over 8 lists give 45 - 8 = 37 commas.
    EXPECT_EQ(all.count(QLatin1Char(',')), 45 - 8);  // 45 rows in 8 lists
}

TEST(MainMenu, ARefusedRowHidesItsChildren) {
    test::StationFixture station;
    // The codes follow the menu's row positions, as the expectations show: refusing "1" removes
    // Cadastros, and refusing "3.1" and "3.2" leaves Relatórios empty.
    station.writePermissions("0003", {{"1", kRefused},
                                      {"3.1", kRefused},
                                      {"3.2", kRefused},
                                      {"4.5", kRefused},
                                      {"1.1", kRefused}});
    station.logIn("0003");
    const QString s = menuShape();
    EXPECT_FALSE(s.contains("Cadastros"));
    EXPECT_TRUE(s.contains("Relatórios{}"));
    // The dashboard goes with the quote reports.
    EXPECT_TRUE(s.contains("Orçamentos{Orçamentos},"));
    EXPECT_TRUE(s.contains("Utilitários{Backup,Restaura Backup,Reeindexar,"
                           "Caminho da Base de Dados,Dados da Empresa,"));

    // A second, separate fixture, so the records written above do not carry over.
    test::StationFixture other;
    other.writePermissions("0003", {{"1", kMissing}, {"1.1", kRefused}});
    other.logIn("0003");
    const QString granted = menuShape();
    EXPECT_FALSE(granted.contains("Cadastros"));  // the "1.1" record decides "1"
    EXPECT_TRUE(granted.contains("Orçamentos{Orçamentos,Painel de Orçamentos},"));
}

TEST(MainMenu, AnEntryOpensItsTablesRunsItsScreenAndClosesEverything) {
    test::StationFixture station;
    std::vector<std::string> openDuringScreen;
    registerScreen("MANUT_ITE", [&] {
        for (auto* area : station::workspace().areas()) openDuringScreen.push_back(area->alias());
    });
    // The fourth child of the first menu, checked by its caption before use.
    const MenuEntry& items = menuEntries()[0].children[3];
    ASSERT_EQ(items.caption, "Itens");
    runMenuEntry(items);
    // The screen sees the tables open in this order, and none of them remain open after
    // runMenuEntry returns.
    EXPECT_EQ(openDuringScreen, (std::vector<std::string>{"GRI", "ITE", "IOR"}));
    EXPECT_TRUE(station::workspace().areas().empty());

    // Boxes are recorded here instead of shown, so the test can count them.
    ui::ScriptedMessages boxes;
    // The only effect checked is a single information box.
    runMenuEntry(menuEntries()[3].children[0]);  // a screen still to come
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::Information);
}

}  // namespace
}  // namespace corvane::app
