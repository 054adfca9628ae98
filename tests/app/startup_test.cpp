// The program's start in a working folder, as a user meets it.
#include "app/error_report/error_reporter.h"
#include "app/global_settings.h"
#include "app/startup.h"
#include "app/station.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace corvane::app {
namespace {

using test::TempDir;

class StartupTest : public ::testing::Test {
protected:
    // Starts in the folder; the wait box lines and the boxes shown are kept.
    std::unique_ptr<MainWindow> start(std::function<bool()> login = {}) {
        progress.clear();
        boxes = std::make_unique<ui::ScriptedMessages>();
        StartupHooks hooks;
        hooks.login = std::move(login);
        hooks.onProgress = [this](const QString& line) { progress << line; };
        auto window = startProgram(folder(), hooks);
        shown.clear();
        for (const auto& m : boxes->shown) shown << m.title + ": " + m.text;
        boxes.reset();
        return window;
    }
    QString folder() const { return QString::fromStdString(dir.path().string()); }

    std::string versionStored() {
        engine::Workspace ws;
        if (!ws.use(dir.file("VERSAO"))) return "<unreadable>";
        return ws.current()->text("VERSAO");
    }

    void storeVersion(const std::string& version) {
        engine::Workspace ws;
        ASSERT_TRUE(ws.use(dir.file("VERSAO")));
        ASSERT_TRUE(ws.current()->rlock());
        ws.current()->putText("VERSAO", version);
    }

    void TearDown() override {
        workspace().closeAll();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    TempDir dir;
    QStringList progress;
    QStringList shown;
    std::unique_ptr<ui::ScriptedMessages> boxes;
};

TEST_F(StartupTest, FirstStartInAnEmptyFolderMakesEverythingAndAsksNothing) {
    const auto window = start([] {
        ADD_FAILURE() << "no login with the switches off";
        return false;
    });
    ASSERT_TRUE(window);
    EXPECT_EQ(progress.size(), 20);  // every creation message but VERSAO's
    EXPECT_FALSE(progress.contains("Criando Arquivo VERSAO.DBF"));
    EXPECT_EQ(progress.first(), "Criando Arquivo GRI00.DBF");
    EXPECT_EQ(progress.last(), "Criando Arquivo IOR00.CDX");
    EXPECT_TRUE(shown.isEmpty()) << shown.join("\n").toStdString();
    EXPECT_EQ(versionStored(), "1.0.3-17032008");
    EXPECT_TRUE(std::filesystem::exists(dir.file("config.ini")));

    const GlobalSettings& s = globals();
    EXPECT_EQ(s.AMB_LOGINSN, "N");
    EXPECT_EQ(s.AMB_PERSN, "N");
    EXPECT_EQ(s.AMB_LOGSN, "N");
    EXPECT_EQ(s.AMB_TG, "G");
    EXPECT_EQ(s.AMB_NOMEE, "AQUI O NOME DE SUA EMPRESA");
    EXPECT_EQ(s.CRODAPE, footerText("1.0.3-17032008"));
    EXPECT_TRUE(s.CRODAPE.endsWith(" - Versão:1.0.3-17032008"));

    EXPECT_EQ(window->windowTitle(), "Corvane Orçamentos");
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(window->labelTexts(),
              QStringList({"AQUI O NOME DE SUA EMPRESA", "Endereço:", "Bairro:", "Telefone:",
                           "Email:", "Home Page:"}));
    EXPECT_TRUE(workspace().areas().empty());  // start-up leaves no table open
}

TEST_F(StartupTest, AnOldDataVersionRebuildsTheIndexesAndSaysSoOnce) {
    start();
    storeVersion("1.0.2-15012008");
    const auto window = start();
    EXPECT_EQ(shown, QStringList{"Informação: Versão Atualizada com Sucesso"});
    EXPECT_EQ(progress.size(), 9);  // every index but the scratch table's, announced
    EXPECT_TRUE(progress.contains("Criando Arquivo CLI00.CDX"));
    EXPECT_EQ(versionStored(), "1.0.3-17032008");
    start();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(progress.isEmpty());

    // Any other older version is brought up to date without rebuilding.
    storeVersion("0.9");
    start();
    EXPECT_EQ(shown, QStringList{"Informação: Versão Atualizada com Sucesso"});
    EXPECT_TRUE(progress.isEmpty());
}

TEST_F(StartupTest, AMissingIndexIsRebuiltAlone) {
    start();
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
    EXPECT_EQ(start([&] { return ++asked, false; }), nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(workspace().areas().empty());
    EXPECT_NE(start([&] { return ++asked, true; }), nullptr);
    EXPECT_EQ(globals().AMB_LOGINSN, "S");
}

TEST_F(StartupTest, ADamagedTableEndsTheStartWithTheErrorReport) {
    start();
    std::string bytes = test::readFile(dir.file("EMP00.DBF"));
    bytes[0] = 0x47;  // no table version
    test::writeFile(dir.file("EMP00.DBF"), bytes);

    struct Ended {
        int code;
    };
    std::vector<ErrorScreenRequest> screens;
    ErrorReportContext context;
    context.workingFolder = dir.path();
    context.describeTables = [] { return snapshotAreas(workspace()); };
    ErrorReporter reporter(context, {[&](const ErrorScreenRequest& r) {
                                         screens.push_back(r);
                                         return ErrorChoice::Retry;
                                     },
                                     [](const std::string&) {},
                                     [](int code) { throw Ended{code}; }});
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
    const std::string log = test::readFile(dir.file("Error.log"));
    for (const char* section : {"Application", "Stack Calls", "DataBases in use"})
        EXPECT_NE(log.find(std::string(section) + "\r\n"), std::string::npos) << section;
}

}  // namespace
}  // namespace corvane::app
