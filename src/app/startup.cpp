#include "app/startup.h"

#include "access/login.h"
#include "app/config/configuration.h"
#include "app/fonts.h"
#include "app/global_settings.h"
#include "app/station.h"
#include "app/version_check.h"
#include "data/catalogue_files.h"
#include "ui/wait_box.h"

namespace corvane::app {
namespace {

void loadCompany(engine::Workspace& ws, GlobalSettings& s) {
    openFiles({"EMP"});
    if (engine::WorkArea* emp = ws.area("EMP")) readCompany(*emp, s);
    ws.closeAll();
}

void readSwitches(engine::Workspace& ws, GlobalSettings& s) {
    openFiles({"C00"});
    if (engine::WorkArea* c000 = ws.area("C00")) {
        const data::AccessSwitches on = data::readSwitches(*c000);
        const auto word = [](bool value) { return value ? QStringLiteral("S") : QStringLiteral("N"); };
        s.AMB_LOGINSN = word(on.login);
        s.AMB_PERSN = word(on.permissions);
        s.AMB_LOGSN = word(on.activityLog);
    }
    ws.closeAll();
}

}  // namespace

QString footerText(const QString& version) {
    return QStringLiteral("Corvane Informática - www.corvane.com.br - Telefone: (11) 3456-7890 - "
                          "Versão:") +
           version;
}

std::unique_ptr<MainWindow> startProgram(const QString& workingFolder, const StartupHooks& hooks) {
    GlobalSettings& s = globals();
    s = GlobalSettings{};
    setWorkingFolder(workingFolder);
    engine::Workspace& ws = workspace();
    ws.settings().deletedHidden = true;
    makeFonts();
    CRIAINI(workingFolder);
    CHECA_VERSAO(ws, workingFolder, s.CVERSAO);
    readConfiguration(workingFolder, s);
    {
        ui::WaitBox wait(QStringLiteral("Criando Arquivos... Aguarde !"),
                         QStringLiteral("Criando Arquivos"));
        data::CRIA_ARQUIVOS(ws, workingFolder.toStdString(), s.CVERSAO.toStdString(),
                            [&](const std::string& message) {
                                const QString line = QString::fromStdString(message);
                                wait.setMessage(line);
                                if (hooks.onProgress) hooks.onProgress(line);
                            });
    }
    readSwitches(ws, s);
    if (s.AMB_LOGINSN == QLatin1String("S")) {
        const bool loggedIn = hooks.login ? hooks.login() : access::TELA_LOGIN();
        if (!loggedIn) return nullptr;
    }
    s.CRODAPE = footerText(s.CVERSAO);
    loadCompany(ws, s);
    return std::make_unique<MainWindow>(s, fonts());
}

}  // namespace corvane::app
