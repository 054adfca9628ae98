/*
 * Drives the program's start in a fixed order: fresh settings and working folder, fonts, recovery
 * of an interrupted restore in the working folder, config.ini and version check, configuration,
 * the same recovery in the data folder, consent for lost tables, table creation under a wait box,
 * access switches, an optional login, then the company data and the main window. Any step that
 * says the program must stop makes startProgram return nullptr before a window exists. Each helper
 * opens one table by alias code, reads it into the settings and closes every work area, so no
 * table stays open between steps.
 */
#include "app/startup.h"

#include "access/login.h"
#include "station/config/configuration.h"
#include "ui/fonts.h"
#include "station/this_station.h"
#include "app/version_check.h"
#include "app/x11_session.h"
#include "data/backup/backup.h"
#include "data/catalogue_files.h"
#include "ui/message_box.h"
#include "ui/wait_box.h"

namespace corvane::app {
namespace {

// If EMP does not open, the company fields stay as the reset at the start of startProgram left
// them.
void loadCompany(engine::Workspace& ws, station::Settings& s) {
    station::openFiles({"EMP"});
    if (engine::WorkArea* emp = ws.area("EMP")) station::readCompany(*emp, s.company);
    ws.closeAll();
}

void readSwitches(engine::Workspace& ws, station::Settings& s) {
    station::openFiles({"C00"});
    if (engine::WorkArea* c000 = ws.area("C00")) {
        const data::AccessSwitches on = data::readSwitches(*c000);
        // The switches are stored as the words "S" or "N"; startProgram compares the login word
        // with "S" to decide whether to ask for a login.
        const auto word = [](bool value) { return value ? QStringLiteral("S") : QStringLiteral("N"); };
        s.access.login = word(on.login);
        s.access.permissions = word(on.permissions);
        s.access.log = word(on.activityLog);
    }
    ws.closeAll();
}

// Finishes a restore killed in the folder and says what was done; false,
// after saying why, when it cannot be done now.
bool settled(const std::string& folder) {
    const data::backup::Recovery r = data::backup::finishInterruptedRestore(folder);
    for (const std::string& note : r.notes) ui::information(QString::fromStdString(note));
    if (r.outcome.ok()) return true;
    QString reason = QString::fromStdString(r.outcome.reason());
    // The reason's first letter is raised so it starts a sentence below the fixed heading, and a
    // full stop ends it.
    reason[0] = reason[0].toUpper();
    ui::warning(QStringLiteral("O programa não pode ser iniciado.\n\n") + reason +
                QLatin1Char('.'));
    return false;
}

// Tables lost from a folder in use are not made again, empty, without the
// user's word: their data would be gone without a trace.
bool missingTablesAccepted(const QString& folder) {
    const std::vector<std::string> missing = data::missingTables(folder.toStdString());
    if (missing.empty()) return true;
    QStringList names;
    for (const std::string& name : missing) names << QString::fromStdString(name);
    // The wording follows the count: one name gives the singular question, two or more names are
    // joined with ", " into the plural one.
    const bool one = names.size() == 1;
    const QString question =
        (one ? QStringLiteral("Falta na pasta %1 a tabela %2.\n\nSe for criada agora, ficará "
                              "vazia: os dados que tinha só voltam restaurando um backup "
                              "(Utilitários > Restaura Backup).\n\nCriar essa tabela vazia e "
                              "continuar?")
             : QStringLiteral("Faltam na pasta %1 as tabelas %2.\n\nSe forem criadas agora, "
                              "ficarão vazias: os dados que tinham só voltam restaurando um "
                              "backup (Utilitários > Restaura Backup).\n\nCriar essas tabelas "
                              "vazias e continuar?"))
            .arg(folder, names.join(QStringLiteral(", ")));
    // A true answer lets the start go on and the tables be made empty; otherwise the user is told
    // nothing was created and the start ends.
    if (ui::askNo(question)) return true;
    ui::information(one ? QStringLiteral("O programa foi encerrado sem criar a tabela.")
                        : QStringLiteral("O programa foi encerrado sem criar as tabelas."));
    return false;
}

}  // namespace

QString footerText(const QString& version) {
    return QStringLiteral("Corvane Informática - www.corvane.com.br - Telefone: (11) 3456-7890 - "
                          "Versão:") +
           version;
}

std::unique_ptr<MainWindow> startProgram(const QString& workingFolder, const StartupHooks& hooks) {
    station::Settings& s = station::settings();
    // Starting from default settings keeps nothing from an earlier start when startProgram runs
    // again in the same process.
    s = station::Settings{};
    station::setWorkingFolder(workingFolder);
    engine::Workspace& ws = station::workspace();
    // Set on the shared workspace before any table opens, so every area opened during the start
    // follows it.
    ws.settings().deletedHidden = true;
    ui::makeFonts();
    // The working folder's own files (config.ini, VERSAO) first, then the
    // data folder config.ini names.
    if (!settled(workingFolder.toStdString())) return nullptr;
    station::CRIAINI(workingFolder);
    CHECA_VERSAO(ws, workingFolder, s.version);
    station::readConfiguration(workingFolder, s);
    // The data folder comes from the configuration just read, so its restore can only be settled
    // after readConfiguration; when that fails, the short-circuit skips the question about lost
    // tables.
    if (!settled(station::dataFolder()) || !missingTablesAccepted(workingFolder)) return nullptr;
    {
        // The wait box lives only for this block and closes as soon as the tables are made; each
        // progress message updates it and also goes to the optional hook.
        ui::WaitBox wait(QStringLiteral("Criando Arquivos... Aguarde !"),
                         QStringLiteral("Criando Arquivos"));
        data::CRIA_ARQUIVOS(ws, workingFolder.toStdString(), s.version.toStdString(),
                            [&](const std::string& message) {
                                const QString line = QString::fromStdString(message);
                                wait.setMessage(line);
                                if (hooks.onProgress) hooks.onProgress(line);
                            });
    }
    readSwitches(ws, s);
    // The login runs only when the switch read from C00 is "S"; a login hook, when given, replaces
    // the real login screen, and false ends the start.
    if (s.access.login == QLatin1String("S")) {
        // Caps Lock counts as off when the X11 lock lights cannot be read.
        const auto capsLock = [] {
            const std::optional<LockLights> lights = x11LockLights();
            return lights && lights->caps;
        };
        const bool loggedIn =
            hooks.login ? hooks.login() : access::TELA_LOGIN(access::realSeconds(), capsLock);
        if (!loggedIn) return nullptr;
    }
    // Built from s.version as the earlier steps left it.
    s.messageBar = footerText(s.version);
    loadCompany(ws, s);
    // Built from the now complete settings but not shown; the caller owns the window and shows it.
    return std::make_unique<MainWindow>(s, ui::fonts());
}

}  // namespace corvane::app
