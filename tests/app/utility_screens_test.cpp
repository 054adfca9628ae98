// Backup, restore and reindex as a user runs them from the "Utilitários" menu.
#include "station/this_station.h"
#include "app/main_menu.h"
#include "app/screens.h"
#include "data/backup/data_folder.h"
#include "data/engine/file_names.h"
#include "data/engine/workspace.h"
#include "support/station_fixture.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "ui/progress_window.h"

#include <QApplication>
#include <QDate>
#include <gtest/gtest.h>

#include <filesystem>

namespace corvane::app {
namespace {

namespace fs = std::filesystem;

// Turns the std::string paths built on station.dir into QStrings, both for comparing against the
// folders the dialogs report and for the file answers passed to run.
QString q(const std::string& text) { return QString::fromStdString(text); }

// A station whose working folder has its own config.ini and tables, over a
// data folder elsewhere with a few records in every table.
class UtilityScreens : public ::testing::Test {
protected:
    // Screens are registered before any menu entry runs. The data folder is filled, and config.ini
    // points its PATH at that folder with a trailing slash. The station's dataPrefix is set to the
    // same path, so the file and the in-memory settings agree from the start.
    void SetUp() override {
        registerScreens();
        test::fillDataFolder(data, 30);
        test::writeFile(config, "[DADOS]\nPATH=" + data + "/\n[TI]\nTG=G\n");
        station::settings().paths.dataPrefix = q(data + "/");
    }
    // Every area of the station's workspace is closed first. Then the test fails if any top-level
    // widget outlives it, such as a progress window or box left open by a menu entry.
    void TearDown() override {
        station::workspace().closeAll();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    // Runs the menu entry; the boxes it shows are answered by `answer`, the
    // file dialog by `file`.
    void run(const char* caption, ui::ScriptedMessages::Answerer answer = {},
             const QString& file = {}) {
        // The entry is looked up by caption among the children of the fourth top-level menu (index
        // 3). An ASSERT inside a helper returns only from run, so on a missing caption the test
        // goes on with shown and asked left from the previous call.
        const MenuEntry* entry = nullptr;
        for (const MenuEntry& e : menuEntries()[3].children)
            if (e.caption == QString::fromUtf8(caption)) entry = &e;
        ASSERT_NE(entry, nullptr);
        // The scripted boxes and dialogs exist only for this call. Every file dialog gets `file`,
        // so the default empty QString plays the part of a cancelled dialog. Their records are
        // copied out below, before the scripts are destroyed.
        ui::ScriptedMessages messages(std::move(answer));
        ui::ScriptedFileDialogs dialogs([&](const ui::FileDialogRequest&) { return file; });
        runMenuEntry(*entry);
        shown = messages.shown;
        asked = dialogs.asked;
    }
    // Joins each box's title and text with ": " so that a whole exchange compares in one
    // EXPECT_EQ; a box titled "Aviso" yields "Aviso: O backup sempre...".
    QStringList texts() const {
        QStringList t;
        for (const auto& m : shown) t << m.title + ": " + m.text;
        return t;
    }
    std::string working() const { return station.dir.path().string(); }
    // The progress window on screen, if any.
    static ui::ProgressWindow* progressWindow() {
        // Only a visible window counts. Called from inside an answerer, it tells which progress
        // window was on screen while that box was up.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<ui::ProgressWindow*>(w); p && p->isVisible()) return p;
        return nullptr;
    }

    // The station must stay declared first: data and config are initialised from station.dir in
    // declaration order.
    test::StationFixture station;
    std::string data = station.dir.file("servidor");
    std::string config = station.dir.file("config.ini");
    std::vector<ui::ShownMessage> shown;
    std::vector<ui::FileDialogRequest> asked;
};

// The backup's opening question, stored already joined as "title: text" so it can sit directly in
// the expected texts() lists.
const QString kBackupQuestion = QStringLiteral(
    "Escolha uma Opção: Essa máquina que está fazendo o Backup é o Servidor, e todas as outras "
    "máquinas estão fechadas ?");

TEST_F(UtilityScreens, BackupAsksWritesTheArchiveAndSaysSo) {
    // Answering No to the question ends in a warning, and no file dialog is ever asked.
    run("Backup", [](const ui::ShownMessage& m) {
        return m.kind == ui::MessageKind::QuestionNo ? ui::Answer::No : ui::Answer::Ok;
    });
    EXPECT_EQ(texts(), QStringList({kBackupQuestion,
                                    "Aviso: O backup sempre deve ser feito no servidor, com todas "
                                    "as outras máquinas fechadas, caso esse procedimento não seja "
                                    "feito o backup poderá não ser feito corretamente"}));
    EXPECT_TRUE(asked.empty());

    // Cancelling the dialog still makes the backup, named after today.
    int barAtTheEnd = -1;
    QString windowTitle;
    run("Backup", [&](const ui::ShownMessage& m) {
        if (ui::ProgressWindow* w = progressWindow()) {
            barAtTheEnd = w->value();
            windowTitle = w->windowTitle();
        }
        return m.kind == ui::MessageKind::QuestionNo ? ui::Answer::Yes : ui::Answer::Ok;
    });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, ui::FileDialogKind::Save);
    EXPECT_EQ(asked[0].title, "Escolha um local para Gravar o Backup");
    EXPECT_EQ(asked[0].folder, q(working()));
    EXPECT_EQ(asked[0].filter, "*.zip");
    EXPECT_EQ(texts(), QStringList({kBackupQuestion, "Informação: Backup Realizado com Sucesso"}));
    EXPECT_EQ(shown[0].kind, ui::MessageKind::QuestionNo);
    EXPECT_EQ(windowTitle, "Aguarde Fazendo Backup....");
    EXPECT_EQ(barAtTheEnd, 100);
    // Cancelling the dialog still writes an archive in the working folder, named yyyyMMdd of today
    // plus ".zip".
    const std::string today = QDate::currentDate().toString("yyyyMMdd").toStdString() + ".zip";
    EXPECT_TRUE(fs::exists(station.dir.file(today)));

    // The ending is added unless present in any letter case.
    run("Backup", {}, q(station.dir.file("copia")));
    run("Backup", {}, q(station.dir.file("COPIA2.ZIP")));
    EXPECT_TRUE(fs::exists(station.dir.file("copia.zip")));
    EXPECT_TRUE(fs::exists(station.dir.file("COPIA2.ZIP")));
    EXPECT_FALSE(fs::exists(station.dir.file("COPIA2.ZIP.zip")));

    // A second Workspace holding CLI00 open stands for another station. progressShown starts true,
    // so it turns false only if a box was shown with no progress window up; the check on shown
    // guards against no box at all.
    engine::Workspace other;
    ASSERT_TRUE(other.use(data + "/CLI00"));
    bool progressShown = true;
    run("Backup",
        [&](const ui::ShownMessage& m) {
            progressShown = progressWindow() != nullptr;
            return m.kind == ui::MessageKind::QuestionNo ? ui::Answer::Yes : ui::Answer::Ok;
        },
        q(station.dir.file("ocupado.zip")));
    EXPECT_FALSE(progressShown);  // refused before any work began
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(texts().last(),
              "Aviso: Backup não pode ser realizado\n\nOutra estação está usando CLI00.DBF: "
              "feche o programa nas outras máquinas e tente novamente.");
    EXPECT_EQ(shown.back().kind, ui::MessageKind::Warning);
    EXPECT_FALSE(fs::exists(station.dir.file("ocupado.zip")));
}

TEST_F(UtilityScreens, RestorePutsTablesInTheDataFolderAndTheConfigurationInTheWorkingFolder) {
    const std::string archive = station.dir.file("copia.zip");
    run("Backup", {}, q(archive));
    ASSERT_TRUE(fs::exists(archive));
    // Snapshots are taken right after the backup: the records, the configuration text and the
    // working folder's own tables. Each later phase is compared against them.
    const auto records = test::tableRecords(data);
    const std::string configuration = test::readFile(config);
    const auto ownTables = test::folderBytes(working());
    {
        // Deleting record 2 of CLI00 under a record lock and appending to TOR change the data, so
        // that the restore's effect can be seen.
        engine::Workspace ws;
        ws.use(data + "/CLI00");
        ws.current()->goTo(2);
        ws.current()->rlock();
        ws.current()->deleteRecord();
        ws.closeAll();
        station::openFiles({"TOR"});  // the quote list's snapshot holds a line
        station::workspace().area("TOR")->append();
        station::workspace().closeAll();
    }
    // The station's settings changed since the backup; where it finds its
    // data stays its own.
    test::writeFile(config, "[DADOS]\nPATH=/outra/pasta/\n[TI]\nTG=T\n");

    // Declining the question leaves only the warning as the last box.
    run("Restaura Backup", [](const ui::ShownMessage& m) {
        return m.kind == ui::MessageKind::QuestionNo ? ui::Answer::No : ui::Answer::Ok;
    });
    EXPECT_EQ(texts().last(),
              "Aviso: A Restauração do backup sempre deve ser feito no servidor, com todas as "
              "outras máquinas fechadas, caso esse procedimento não seja feito a restauração do "
              "backup poderá não ser feita corretamente");
    // With the open dialog cancelled, only the question is shown, and the data still differs from
    // the snapshot.
    run("Restaura Backup");  // the dialog cancelled
    EXPECT_EQ(texts().size(), 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, ui::FileDialogKind::Open);
    EXPECT_EQ(asked[0].title, "Escolha o Arquivo onde o Backup foi Gravado");
    EXPECT_NE(test::tableRecords(data), records);

    run("Restaura Backup", {}, q(archive));
    EXPECT_EQ(texts(),
              QStringList({"Escolha uma Opção: Essa máquina que está fazendo a Restauração do "
                           "Backup é o Servidor, e todas as outras máquinas estão fechadas ?",
                           "Informação: Restauração Realizada com Sucesso"}));
    EXPECT_EQ(test::tableRecords(data), records);
    EXPECT_TRUE(test::indexProblems(data).empty());
    // Before the restore the file held /outra/pasta/ and TG=T. After it, TG is back to G from the
    // archive while PATH keeps the station's current value.
    EXPECT_EQ(configuration, "[DADOS]\nPATH=" + data + "/\n[TI]\nTG=G\n");
    EXPECT_EQ(test::readFile(config), "[DADOS]\nPATH=/outra/pasta/\n[TI]\nTG=G\n");
    station::openFiles({"TOR"});
    // TOR is empty again, so the line appended after the backup is gone.
    EXPECT_EQ(station::workspace().area("TOR")->recCount(), 0u);
    station::workspace().closeAll();
    // The station's own copies of the tables are not its data: untouched.
    for (const char* own : {"CLI00.DBF", "ITE00.DBF", "C000.DBF"})
        EXPECT_EQ(test::readFile(station.dir.file(own)), ownTables.at(own)) << own;

    // A damaged archive changes nothing and says so.
    test::writeFile(station.dir.file("ruim.zip"), test::readFile(archive).substr(0, 2000));
    // The damaged archive is the first 2000 bytes of a real one. The data folder must stay
    // byte-for-byte as it was.
    const auto before = test::folderBytes(data);
    run("Restaura Backup", {}, q(station.dir.file("ruim.zip")));
    EXPECT_EQ(texts().last(),
              "Informação: Restauração não pode ser realizado\n\nNão é um arquivo ZIP, ou está "
              "incompleto.\n\n"
              "Nenhum arquivo foi alterado.");
    EXPECT_EQ(test::folderBytes(data), before);
}

TEST_F(UtilityScreens, ReindexRebuildsTheDataFolderIndexes) {
    // Answering No to the confirmation gives the warning and nothing else.
    run("Reeindexar", [](const ui::ShownMessage& m) {
        return m.kind == ui::MessageKind::QuestionNo ? ui::Answer::No : ui::Answer::Ok;
    });
    EXPECT_EQ(texts(),
              QStringList({"Confirme: Essa máquina que está fazendo a Reeindexação é o Servidor, "
                           "e todas as outras máquinas estão fechadas ?",
                           "Aviso: A Reeindexação sempre deve ser feita no servidor, com todas as "
                           "outras máquinas fechadas, caso esse procedimento não seja feito a "
                           "Reeindexação não será feita corretamente"}));

    // One index is overwritten with 2048 'x' bytes and another deleted. resolveCaseInsensitive
    // finds each file whatever letter case it has on disk. A single reindex must leave no index
    // problems and also produce TOR00.CDX in the working folder.
    test::writeFile(engine::resolveCaseInsensitive(data + "/ORC00.CDX"), std::string(2048, 'x'));
    fs::remove(engine::resolveCaseInsensitive(data + "/CLI00.CDX"));
    run("Reeindexar");
    EXPECT_EQ(texts().size(), 1);  // the question only
    EXPECT_TRUE(test::indexProblems(data).empty());
    EXPECT_TRUE(fs::exists(engine::resolveCaseInsensitive(station.dir.file("TOR00.CDX"))));

    // Another workspace holding IOR00 makes the reindex refuse, and the warning names that table.
    engine::Workspace other;
    ASSERT_TRUE(other.use(data + "/IOR00"));
    run("Reeindexar");
    EXPECT_EQ(texts().last(),
              "Aviso: A Reeindexação não pode ser realizada\n\nOutra estação está usando "
              "IOR00.DBF: feche o programa nas outras máquinas e tente novamente.");
}

}  // namespace
}  // namespace corvane::app
