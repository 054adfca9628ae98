// The program's start in a working folder, as a user meets it.
#include "app/error_report/error_reporter.h"
#include "station/this_station.h"
#include "app/startup.h"
#include "data/backup/backup.h"
#include "support/shimmed_process.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace corvane::app {
namespace {

using test::TempDir;

// Each start() runs startProgram on the temporary folder, with scripted answers to its boxes, and
// keeps that start's wait-box lines and box texts. The table helpers open their own
// engine::Workspace, apart from station::workspace(), so that they do not disturb the program's
// open areas.
class StartupTest : public ::testing::Test {
protected:
    // Starts in the folder; the wait box lines and the boxes shown are kept.
    std::unique_ptr<MainWindow> start(std::function<bool()> login = {},
                                      ui::ScriptedMessages::Answerer answer = {}) {
        // Cleared first, so that progress holds the lines of this start alone.
        progress.clear();
        // The scripted boxes exist only during startProgram; boxes shown after it returns are not
        // captured.
        boxes = std::make_unique<ui::ScriptedMessages>(std::move(answer));
        StartupHooks hooks;
        hooks.login = std::move(login);
        hooks.onProgress = [this](const QString& line) { progress << line; };
        auto window = startProgram(folder(), hooks);
        // Each box is kept as "title: text", the form the tests compare against.
        shown.clear();
        for (const auto& m : boxes->shown) shown << m.title + ": " + m.text;
        boxes.reset();
        return window;
    }
    QString folder() const { return QString::fromStdString(dir.path().string()); }

    // An unopenable table gives "<unreadable>", so a version comparison fails with a readable
    // value instead of stopping the helper.
    std::string versionStored() {
        engine::Workspace ws;
        if (!ws.use(dir.file("VERSAO"))) return "<unreadable>";
        return ws.current()->text("VERSAO");
    }

    void storeVersion(const std::string& version) {
        engine::Workspace ws;
        ASSERT_TRUE(ws.use(dir.file("VERSAO")));
        // The record lock must be held before writing, and the assertion ends the helper if it
        // cannot be taken.
        ASSERT_TRUE(ws.current()->rlock());
        ws.current()->putText("VERSAO", version);
    }

    int clients() {
        engine::Workspace ws;
        // -1 tells an unopenable table apart from one with zero records.
        if (!ws.use(dir.file("CLI00"))) return -1;
        return int(ws.current()->recCount());
    }
    void addClient() {
        engine::Workspace ws;
        ASSERT_TRUE(ws.use(dir.file("CLI00")));
        ASSERT_TRUE(ws.current()->append());
        ws.current()->putText("CLI_Codigo", "000001");
        // The appended record is committed before the local workspace closes.
        ws.current()->commit();
    }
    // A backup of the folder as it is now.
    std::string archive() {
        const std::string file = dir.file("copia.zip");
        // The backup covers the station's files in the folder as they are at this moment, before
        // the tests add anything.
        const auto made = data::backup::makeBackup(
            data::backup::stationFiles("", dir.path().string()), file, {});
        EXPECT_TRUE(made.ok()) << made.reason();
        return file;
    }
    std::vector<std::string> restoreCommand(const std::string& archive) const {
        // The command line that runs the data program's "restaurar" with the archive and this
        // folder as target.
        return {test::dadosProgram(), "restaurar", archive, dir.path().string()};
    }

    void TearDown() override {
        // Tests keep their windows in locals, which are destroyed before TearDown runs, so closing
        // the areas should leave no top-level widget at all.
        station::workspace().closeAll();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    TempDir dir;
    QStringList progress;
    QStringList shown;
    std::unique_ptr<ui::ScriptedMessages> boxes;
};

TEST_F(StartupTest, FirstStartInAnEmptyFolderMakesEverythingAndAsksNothing) {
    // The login callback fails the test if it is ever called, because with the switches off start
    // must not ask.
    const auto window = start([] {
        ADD_FAILURE() << "no login with the switches off";
        return false;
    });
    ASSERT_TRUE(window);
    // VERSAO is made without a line in the wait box.
    EXPECT_EQ(progress.size(), 20);  // every creation message but VERSAO's
    EXPECT_FALSE(progress.contains("Criando Arquivo VERSAO.DBF"));
    EXPECT_EQ(progress.first(), "Criando Arquivo GRI00.DBF");
    EXPECT_EQ(progress.last(), "Criando Arquivo IOR00.CDX");
    EXPECT_TRUE(shown.isEmpty()) << shown.join("\n").toStdString();
    // The first start stores the current data version.
    EXPECT_EQ(versionStored(), "1.0.3-17032008");
    EXPECT_TRUE(std::filesystem::exists(dir.file("config.ini")));

    const station::Settings& s = station::settings();
    EXPECT_EQ(s.access.login, "N");
    EXPECT_EQ(s.access.permissions, "N");
    EXPECT_EQ(s.access.log, "N");
    EXPECT_EQ(s.printer.kind, "G");
    EXPECT_EQ(s.company.name, "AQUI O NOME DE SUA EMPRESA");
    EXPECT_EQ(s.messageBar, footerText("1.0.3-17032008"));
    EXPECT_TRUE(s.messageBar.endsWith(" - Versão:1.0.3-17032008"));

    EXPECT_EQ(window->windowTitle(), "Corvane Orçamentos");
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(window->labelTexts(),
              QStringList({"AQUI O NOME DE SUA EMPRESA", "Endereço:", "Bairro:", "Telefone:",
                           "Email:", "Home Page:"}));
    EXPECT_TRUE(station::workspace().areas().empty());  // start-up leaves no table open
}

TEST_F(StartupTest, AnOldDataVersionRebuildsTheIndexesAndSaysSoOnce) {
    start();
    // An older stored version makes the next start rebuild the indexes.
    storeVersion("1.0.2-15012008");
    const auto window = start();
    EXPECT_EQ(shown, QStringList{"Informação: Versão Atualizada com Sucesso"});
    EXPECT_EQ(progress.size(), 9);  // every index but the scratch table's, announced
    EXPECT_TRUE(progress.contains("Criando Arquivo CLI00.CDX"));
    EXPECT_EQ(versionStored(), "1.0.3-17032008");
    // A third start has nothing left to do.
    start();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(progress.isEmpty());

    // Any other older version is brought up to date without rebuilding.
    storeVersion("0.9");
    // Any version other than the one that rebuilds is brought up to date without rebuilding.
    start();
    EXPECT_EQ(shown, QStringList{"Informação: Versão Atualizada com Sucesso"});
    EXPECT_TRUE(progress.isEmpty());
}

TEST_F(StartupTest, AMissingIndexIsRebuiltAlone) {
    start();
    // Only this index is removed, so only it is announced.
    std::filesystem::remove(dir.file("CLI00.CDX"));
    start();
    EXPECT_EQ(progress, QStringList{"Criando Arquivo CLI00.CDX"});
}

TEST_F(StartupTest, TheLoginDecidesWhetherTheProgramGoesOn) {
    start();
    {
        engine::Workspace ws;
        ASSERT_TRUE(ws.use(dir.file("C000")));
        ASSERT_TRUE(ws.current()->rlock());
        ws.current()->put("C_1", std::string("outra coisa"));  // anything but "No" is on
    }
    int asked = 0;
    // The comma operator counts the call and then refuses the login; start then returns no window
    // and leaves no table open.
    EXPECT_EQ(start([&] { return ++asked, false; }), nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(station::workspace().areas().empty());
    // An accepted login lets the start go on, and the login switch then reads "S".
    EXPECT_NE(start([&] { return ++asked, true; }), nullptr);
    EXPECT_EQ(station::settings().access.login, "S");
}

TEST_F(StartupTest, ADamagedTableEndsTheStartWithTheErrorReport) {
    start();
    std::string bytes = test::readFile(dir.file("EMP00.DBF"));
    bytes[0] = 0x47;  // no table version
    test::writeFile(dir.file("EMP00.DBF"), bytes);

    struct Ended {
        int code;
    };
    // The screen callback records each request and answers Retry. The exit callback throws Ended
    // instead of ending the process, so the catch below sees the exit code.
    std::vector<ErrorScreenRequest> screens;
    ErrorReportContext context;
    context.workingFolder = dir.path();
    context.describeTables = [] { return snapshotAreas(station::workspace()); };
    ErrorReporter reporter(context, {[&](const ErrorScreenRequest& r) {
                                         screens.push_back(r);
                                         return ErrorChoice::Retry;
                                     },
                                     [](const std::string&) {},
                                     [](int code) { throw Ended{code}; }});
    // While this handler is in scope, engine errors go to the reporter.
    engine::ScopedErrorHandler handler([&](const auto& e) { return reporter.handle(e); });
    try {
        start();
        ADD_FAILURE() << "the start went on";
    } catch (const Ended& ended) {
        EXPECT_EQ(ended.code, 1);
    }
    ASSERT_EQ(screens.size(), 1u);  // during start-up even Retry ends the program
    EXPECT_EQ(screens[0].message, "Error DBFCDX/1012  Corruption detected: " + dir.file("EMP00.DBF"));
    EXPECT_EQ(screens[0].advice,
              "O arquivo EMP00.DBF está danificado e seus dados não podem ser usados como estão. "
              "É preciso restaurar o último backup (Utilitários > Restaura Backup) ou reindexar "
              "os arquivos (Utilitários > Reeindexar) antes de continuar.");
    // The reporter also writes Error.log in the working folder, with the tables section filled
    // from describeTables.
    const std::string log = test::readFile(dir.file("Error.log"));
    for (const char* section : {"Application", "Stack Calls", "DataBases in use"})
        EXPECT_NE(log.find(std::string(section) + "\r\n"), std::string::npos) << section;
}

TEST_F(StartupTest, TablesLostFromAFolderInUseAreNamedAndMadeOnlyWhenTheUserSaysSo) {
    start();
    for (const char* name : {"IOR00.DBF", "IOR00.CDX"}) std::filesystem::remove(dir.file(name));
    // The expected box, in the "title: text" form that start() keeps.
    const QString question =
        "Confirme: Falta na pasta " + folder() +
        " a tabela IOR00.DBF.\n\nSe for criada agora, ficará vazia: os dados que tinha só voltam "
        "restaurando um backup (Utilitários > Restaura Backup).\n\nCriar essa tabela vazia e "
        "continuar?";
    // Builds an answerer that gives a to QuestionNo boxes and Ok to any other box.
    const auto answering = [](ui::Answer a) {
        return [a](const ui::ShownMessage& m) {
            return m.kind == ui::MessageKind::QuestionNo ? a : ui::Answer::Ok;
        };
    };
    // Refusing ends the start without a window, creates nothing, and adds an information box.
    EXPECT_EQ(start({}, answering(ui::Answer::No)), nullptr);
    EXPECT_EQ(shown, QStringList({question,
                                  "Informação: O programa foi encerrado sem criar a tabela."}));
    EXPECT_TRUE(progress.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("IOR00.DBF")));

    // Accepting recreates the table together with its index, both announced.
    EXPECT_NE(start({}, answering(ui::Answer::Yes)), nullptr);
    EXPECT_EQ(shown, QStringList{question});
    EXPECT_EQ(progress, QStringList({"Criando Arquivo IOR00.DBF", "Criando Arquivo IOR00.CDX"}));

    // Two missing tables switch the wording to the plural and list the names separated by commas.
    for (const char* name : {"ITE00.DBF", "IOR00.DBF"}) std::filesystem::remove(dir.file(name));
    EXPECT_EQ(start({}, answering(ui::Answer::No)), nullptr);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith("Confirme: Faltam na pasta " + folder() +
                                    " as tabelas ITE00.DBF, IOR00.DBF.\n\nSe forem criadas"));
    EXPECT_EQ(shown[1], "Informação: O programa foi encerrado sem criar as tabelas.");
}

TEST_F(StartupTest, ALostSwitchTableBesideUsersComesBackWithLoginOn) {
    start();
    // A user record and a permission record are added beside the switch table that is about to be
    // removed.
    for (const auto& [table, field] : {std::pair{"USU00", "USU_Codigo"}, {"PER00", "PER_CodUSU"}}) {
        engine::Workspace ws;
        ASSERT_TRUE(ws.use(dir.file(table)));
        ASSERT_TRUE(ws.current()->append());
        ws.current()->putText(field, "0001");
        ws.current()->commit();
    }
    std::filesystem::remove(dir.file("C000.DBF"));
    int asked = 0;
    // The recreated switch table has login on, so the login is asked exactly once.
    EXPECT_NE(start([&] { return ++asked, true; }), nullptr);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.value(0).contains(" a tabela C000.DBF.")) << shown.value(0).toStdString();
    EXPECT_EQ(asked, 1);
    const station::Settings& s = station::settings();
    EXPECT_EQ(s.access.login, "S");
    EXPECT_EQ(s.access.permissions, "S");
    EXPECT_EQ(s.access.log, "S");
}

TEST_F(StartupTest, ARestoreKilledInTheFolderIsFinishedByTheNextStartOrScreen) {
    start();
    const std::string copy = archive();
    const struct {
        const char* opener;
        std::function<void()> open;
    } openers[] = {
        {"start", [&] { EXPECT_NE(start(), nullptr); }},
        // A station that was running opens a screen's tables.
        {"screen", [&] {
             // Opening a screen's tables is enough to finish the interrupted restore.
             station::openFiles({"CLI"});
             EXPECT_NE(station::workspace().area("CLI"), nullptr);
             station::workspace().closeAll();
         }},
    };
    for (const auto& o : openers) {
        SCOPED_TRACE(o.opener);
        addClient();
        ASSERT_EQ(clients(), 1);
        // The shim kills the restore partway through, leaving the folder mid-restore.
        ASSERT_EQ(test::runShimmed(restoreCommand(copy), "KILL_AFTER=rename:20"), -9);
        o.open();
        // The client added after the backup is gone, so the folder now matches the archive.
        EXPECT_EQ(clients(), 0);
        // The restore's marker file is removed once the restore has been finished.
        EXPECT_FALSE(std::filesystem::exists(dir.file(".corvane-restauracao")));
    }
    // Only the start, which the user watches, says what it did.
    start();
    addClient();
    ASSERT_EQ(test::runShimmed(restoreCommand(copy), "KILL_AFTER=rename:20"), -9);
    // This start finishes the restore left by the killed run and reports it in one box.
    start();
    EXPECT_EQ(shown, QStringList{"Informação: Uma restauração de backup interrompida em " +
                                 folder() + " foi concluída: a pasta está como no backup."});
}

TEST_F(StartupTest, WhileARestoreIsAtWorkTheStartAndTheScreensAreKeptOut) {
    start();
    const std::string copy = archive();
    addClient();
    // The shim pauses the restore partway through, and the test waits until it is stopped.
    test::ShimmedProcess restore(restoreCommand(copy), "STOP_AFTER=rename:20");
    ASSERT_TRUE(restore.waitStopped()) << restore.output();
    // While the restore is paused, the start refuses to run and shows a warning.
    EXPECT_EQ(start(), nullptr);
    EXPECT_EQ(shown, QStringList{"Aviso: O programa não pode ser iniciado.\n\nUma restauração de "
                                 "backup está em andamento em " +
                                 folder() + ": aguarde o fim dela e tente novamente."});
    // Opening screen tables is refused as well, so no area is opened.
    station::openFiles({"CLI", "ITE"});
    EXPECT_TRUE(station::workspace().areas().empty());
    // After the restore is resumed and ends with status 0, the start goes on with the folder as in
    // the backup.
    restore.resume();
    ASSERT_EQ(restore.wait(), 0) << restore.output();
    EXPECT_NE(start(), nullptr);
    EXPECT_TRUE(shown.isEmpty()) << shown.join("\n").toStdString();
    EXPECT_EQ(clients(), 0);
}

}  // namespace
}  // namespace corvane::app
