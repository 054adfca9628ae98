// The data folder screen: the test of a folder and the saved setting agree
// with where the tables are opened from, whether or not the folder is
// typed with its final separator.
#include "station/config/configuration.h"
#include "app/data_folder_screen.h"
#include "station/this_station.h"
#include "app/main_menu.h"
#include "app/screens.h"
#include "data/catalogue_files.h"
#include "support/modal_driver.h"
#include "support/station_fixture.h"
#include "ui/fields/template_dialog.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include <QTest>
#include <gtest/gtest.h>

namespace corvane::app {
namespace {

// Checks the data folder setting against where tables really open from. Each test has a station
// fixture as the working folder, plus a shared temporary folder whose "dados" subfolder gets a
// full set of tables from CRIA_ARQUIVOS. TESTA_PATH is judged by the one message box it shows. The
// "Caminho da Base de Dados" screen, reached through the fourth top menu, saves a prefix, which is
// then read back from the configuration and used to open tables. A configuration that cannot be
// written must leave the previous prefix in use.
QString q(const std::string& text) { return QString::fromStdString(text); }

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerScreens();
        // The folder must exist before CRIA_ARQUIVOS writes the tables into it.
        std::filesystem::create_directories(shared.path() / "dados");
        // The string callback ignores whatever it is given.
        data::CRIA_ARQUIVOS(ws, (shared.path() / "dados").string(), data::kProgramVersion,
                            [](const std::string&) {});
        // Closes the local workspace so these tables are not held open while the station opens
        // them.
        ws.closeAll();
        // Writes the station's configuration in the working folder. The third test later replaces
        // that file with a folder.
        station::CRIAINI(station::workingFolder());
    }
    void TearDown() override {
        station::workspace().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    std::string dataFolder() const { return (shared.path() / "dados").string(); }

    // What TESTA_PATH says of the prefix.
    static QString tested(const QString& prefix) {
        // Scoped to this call, so only TESTA_PATH's own box is counted.
        ui::ScriptedMessages boxes;
        TESTA_PATH(prefix);
        EXPECT_EQ(boxes.shown.size(), 1u);
        // For example "Aviso: Caminho Encontrado !", or an empty string if no box was shown.
        return boxes.shown.empty() ? QString() : boxes.shown[0].title + ": " + boxes.shown[0].text;
    }

    // The working folder, which holds its own tables. A blank prefix tests this folder.
    test::StationFixture station;  // the working folder, with its own tables
    test::TempDir shared;
    // Used only in SetUp to create the shared tables.
    engine::Workspace ws;
};

TEST_F(DataFolderTest, AFolderIsFoundWithOrWithoutItsFinalSeparator) {
    const QString found = "Aviso: Caminho Encontrado !";
    const QString missing =
        "Aviso: Caminho Não Encontrado, Verifique se o Caminho para a Base de Dados está correto !";
    // Blanks around the prefix are ignored. A blank prefix means the working folder, where tables
    // exist. The shared folder itself holds no tables, so it is missing.
    struct Case {
        QString prefix;
        QString answer;
    } cases[] = {
        {q(dataFolder()), found},
        {q(dataFolder() + "/"), found},
        {"  " + q(dataFolder()) + "/   ", found},
        {QString(80, QLatin1Char(' ')), found},  // the working folder
        {q(shared.path().string()), missing},
        {q(dataFolder() + "x"), missing},
    };
    for (const Case& c : cases) EXPECT_EQ(tested(c.prefix), c.answer) << c.prefix.toStdString();
    ui::ScriptedMessages boxes;
    TESTA_PATH(q(dataFolder()));
    // A found folder shows an Information box and a missing one shows a Warning.
    EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::Information);
    TESTA_PATH(q(dataFolder() + "x"));
    EXPECT_EQ(boxes.shown[1].kind, ui::MessageKind::Warning);
}

TEST_F(DataFolderTest, TheSavedFolderIsWhereTheNextTablesComeFrom) {
    // Both spellings must lead to the same tables.
    for (const std::string& typed : {dataFolder(), dataFolder() + "/"}) {
        ui::ScriptedMessages boxes;
        test::whenShown<ui::TemplateDialog>([&](ui::TemplateDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Caminho da Base de Dados");
            auto* entry = dialog.findChild<ui::VoTget*>();
            entry->setFocus();
            // Selecting first makes the typed prefix replace the old one.
            entry->selectAll();
            QTest::keyClicks(entry, q(typed));
            // "Testar" and then "Gravar", so two boxes are expected: found, then saved.
            test::buttonCaptioned(dialog, "Testar")->click();
            test::buttonCaptioned(dialog, "Gravar")->click();
        });
        for (const MenuEntry& e : menuEntries()[3].children)
            if (e.caption == "Caminho da Base de Dados") runMenuEntry(e);
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[0].text, "Caminho Encontrado !");
        EXPECT_EQ(boxes.shown[1].text, "Dados Alterados com Sucesso");
        EXPECT_EQ(boxes.shown[1].title, "");
        // The prefix is kept exactly as typed, final separator included, both in memory and in the
        // configuration file.
        EXPECT_EQ(station::settings().paths.dataPrefix, q(typed));
        station::Settings read;
        station::readConfiguration(station::workingFolder(), read);
        EXPECT_EQ(read.paths.dataPrefix, q(typed));

        station::openFiles({"GRC", "CLI"});
        ASSERT_NE(station::workspace().find("CLI"), nullptr) << typed;
        // Either way a single separator joins prefix and file. "…/dados" and "…/dados/" both open
        // "…/dados/CLI00.DBF".
        EXPECT_EQ(station::workspace().find("CLI")->path(), dataFolder() + "/CLI00.DBF");
        station::workspace().closeAll();
    }
}

TEST_F(DataFolderTest, AFolderThatCouldNotBeSavedIsNotUsed) {
    // A config.ini that cannot be written, even by root: a folder in its place.
    const std::filesystem::path config = station.dir.path() / "config.ini";
    // A directory in the file's place makes every write fail.
    std::filesystem::remove(config);
    std::filesystem::create_directory(config);
    ui::ScriptedMessages boxes;
    bool stayed = false;
    test::whenShown<ui::TemplateDialog>([&](ui::TemplateDialog& dialog) {
        auto* entry = dialog.findChild<ui::VoTget*>();
        entry->setFocus();
        QTest::keyClicks(entry, q(dataFolder()));
        test::buttonCaptioned(dialog, "Gravar")->click();
        // Read right after the failed "Gravar": the dialog must still be open.
        stayed = dialog.isVisible();
        EXPECT_EQ(entry->text(), q(dataFolder()));  // kept for another try
    });
    for (const MenuEntry& e : menuEntries()[3].children)
        if (e.caption == "Caminho da Base de Dados") runMenuEntry(e);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Não Consegui Gravar, tente novamente");
    EXPECT_EQ(boxes.shown[0].title, "Erro !");
    EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::Warning);
    EXPECT_TRUE(stayed);
    // The unsaved prefix is not taken into the settings, which stay empty.
    EXPECT_EQ(station::settings().paths.dataPrefix, "");

    // Every table still comes from the working folder, as at the next start.
    station::openFiles({"CLI"});
    ASSERT_NE(station::workspace().find("CLI"), nullptr);
    EXPECT_EQ(station::workspace().find("CLI")->path(), station.dir.file("CLI00.DBF"));
    station::workspace().closeAll();
}

}  // namespace
}  // namespace corvane::app
