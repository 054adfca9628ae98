// "Dados da Empresa" from the menu: the main window shows the company as
// saved, without waiting for the next start.
#include "ui/fonts.h"
#include "station/this_station.h"
#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/screens.h"
#include "registers/data_dialog.h"
#include "support/modal_driver.h"
#include "support/station_fixture.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace corvane::app {
namespace {

// Opens the main window on a station fixture and runs "Dados da Empresa" from the fourth top menu.
// The company fields are filled while the data dialog is up, and the test checks that the window's
// labels show the saved values at once. Before the save, the name line is empty and each caption
// stands alone. After it, each caption is followed by its value.
TEST(CompanyScreen, SavedFromTheMenuAndShownInTheMainWindow) {
    test::StationFixture station;
    registerScreens();
    ui::makeFonts();
    {
        MainWindow window(station::settings(), ui::fonts());
        window.show();
        ASSERT_TRUE(test::waitActive(&window));
        EXPECT_EQ(window.labelTexts(), (QStringList{"", "Endereço:", "Bairro:", "Telefone:",
                                                    "Email:", "Home Page:"}));
        const MenuEntry* entry = nullptr;
        // Index 3 is the top menu holding the entry. If captions repeat, the last match is kept.
        for (const MenuEntry& e : menuEntries()[3].children)
            if (e.caption == QStringLiteral("Dados da Empresa")) entry = &e;
        ASSERT_NE(entry, nullptr);

        // Queued before runMenuEntry, so it fills and saves the dialog as soon as it opens.
        test::whenShown<registers::DataDialog>([](registers::DataDialog& dialog) {
            const std::pair<const char*, const char*> typed[] = {
                {"EMP_Nome", "Açougue São Jorge"}, {"EMP_Ender", "Rua Ceará, 45"},
                {"EMP_Bairro", "Zona 7"},          {"EMP_Fone", "(44) 3222-0000"},
                {"EMP_Email", "a@sjorge.com.br"},  {"EMP_HomeP", "www.sjorge.com.br"}};
            for (const auto& [field, value] : typed)
                qobject_cast<ui::VoTget*>(dialog.input(field))->setText(QString::fromUtf8(value));
            dialog.actionButton()->click();
        });
        ui::ScriptedMessages boxes;
        runMenuEntry(*entry);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Dados Atualizados com Sucesso");
        // The screen leaves no table open in the station workspace.
        EXPECT_TRUE(station::workspace().areas().empty());
        EXPECT_EQ(window.labelTexts(),
                  (QStringList{"Açougue São Jorge", "Endereço:Rua Ceará, 45", "Bairro:Zona 7",
                               "Telefone:(44) 3222-0000", "Email:a@sjorge.com.br",
                               "Home Page:www.sjorge.com.br"}));
        window.close();
    }
    // Once the window's scope ends, no top-level widget may remain.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

}  // namespace
}  // namespace corvane::app
