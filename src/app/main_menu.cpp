/*
 * Describes the main menu as a static tree of MenuEntry values and builds it into a QMenuBar,
 * showing only what this station's user may use. A leaf either runs a report function or names a
 * screen routine. That routine is looked up when the entry is clicked, in a map that
 * registerScreen fills. A screen gets its tables opened first, and after either kind of leaf the
 * workspace is closed. Top-level captions get Alt mnemonics from unused letters, and F10 opens the
 * first menu.
 */
#include "app/main_menu.h"

#include "ui/permission_question.h"
#include "business/access/permission_codes.h"
#include "reports/quote_receipts.h"
#include "reports/quote_screens.h"
#include "reports/report_screens.h"
#include "station/this_station.h"
#include "ui/message_box.h"

#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace corvane::app {

namespace permission = access::permission;
namespace {

using Tables = std::vector<std::string>;

// A screen leaf carries a permission code, the tables to open before it, and the name under which
// its routine is registered. It has no report and no children.
MenuEntry screen(const char* caption, const char* code, Tables tables, const char* routine) {
    return {QString::fromUtf8(caption), QString::fromLatin1(code), std::move(tables), routine, {}, {}};
}

// A report leaf carries no permission code, so addEntries shows it whenever its submenu is shown.
MenuEntry report(const char* caption, std::function<void()> start) {
    return {QString::fromUtf8(caption), {}, {}, {}, std::move(start), {}};
}

// The report with its output choice, or through the screen that asks for
// its arguments first.
template <class Arguments>
std::function<void()> outputChoice(const reports::Report<Arguments>& r) {
    // The Report is captured by reference, so it must outlive the menu. It runs only when the
    // entry is triggered.
    return [&r] { reports::TI(r); };
}
template <class Arguments>
std::function<void()> through(void (*screen)(const reports::Report<Arguments>&),
                              const reports::Report<Arguments>& r) {
    return [screen, &r] { screen(r); };
}

// A submenu has a code but no tables, routine or report. runMenuEntry is never reached for it,
// because its children are added in its place.
MenuEntry subMenu(const char* caption, const char* code, std::vector<MenuEntry> children) {
    return {QString::fromUtf8(caption), QString::fromLatin1(code), {}, {}, {}, std::move(children)};
}

std::vector<MenuEntry> build() {
    return {
        subMenu(
            "Cadastros", permission::kRegisters,
            {screen("Grupo de Clientes", permission::kClientGroups, {"GRC", "CLI"}, "MANUT_GRC"),
             screen("Clientes", permission::kClients, {"CLI", "GRC"}, "MANUT_CLI"),
             screen("Grupo de Itens", permission::kItemGroups, {"GRI", "ITE"}, "MANUT_GRI"),
             screen("Itens", permission::kItems, {"GRI", "ITE", "IOR"}, "MANUT_ITE")}),
        subMenu("Orçamentos", permission::kQuotesMenu,
                {screen("Orçamentos", permission::kQuotes, {"CLI", "ITE", "ORC", "TOR", "IOR"},
                        "MANUT_ORC"),
                 screen("Painel de Orçamentos", permission::kQuoteReports, {"CLI", "ORC"},
                        "PAINEL_ORC")}),
        subMenu(
            "Relatórios", permission::kReports,
            {subMenu(
                 "Clientes", permission::kClientReports,
                 {report("Contatos I", outputChoice(reports::kClientContactsI)),
                  report("Contatos II", outputChoice(reports::kClientContactsII)),
                  report("Contatos III", outputChoice(reports::kClientContactsIII)),
                  report("Aniversariantes do Mês",
                         through(&reports::TELA_MES, reports::kClientBirthdays)),
                  report("Lista de Clientes (Ordenada por Código)",
                         outputChoice(reports::kClientListByCode)),
                  report("Lista de Clientes (Ordenada por Nome)",
                         outputChoice(reports::kClientListByName)),
                  report("Ficha do Cliente", through(&reports::TELA_PEGACLI, reports::kClientCard))}),
             subMenu(
                 "Orçamentos", permission::kQuoteReports,
                 {report("Impressão do Orçamento",
                         [] { reports::TELA_CORC(reports::kQuoteReceipt, reports::kReceiptFromMenu); }),
                  report("Por Data (Finalizados) I",
                         through(&reports::TELA_DATAS, reports::kFinishedQuotes)),
                  report("Por Data (Em Aberto) I", through(&reports::TELA_DATAS, reports::kOpenQuotes)),
                  report("Por Data (Cancelados) I",
                         through(&reports::TELA_DATAS, reports::kCancelledQuotes)),
                  report("Por Prazo(Em Aberto) I",
                         through(&reports::TELA_DATAS, reports::kOpenQuotesByDeadline)),
                  report("Por Prazo(Cancelados) I",
                         through(&reports::TELA_DATAS, reports::kCancelledQuotesByDeadline)),
                  report("Por Cliente e Data (Finalizados) I",
                         through(&reports::TELA_DATASCLI, reports::kClientFinishedQuotes)),
                  report("Por Cliente e Data (Em Aberto) I",
                         through(&reports::TELA_DATASCLI, reports::kClientOpenQuotes)),
                  report("Por Cliente e Data (Cancelados) I",
                         through(&reports::TELA_DATASCLI, reports::kClientCancelledQuotes)),
                  report("Por Cliente e Prazo (Em Aberto) I",
                         through(&reports::TELA_DATASCLI, reports::kClientOpenQuotesByDeadline)),
                  report("Por Cliente e Prazo (Cancelados) I",
                         through(&reports::TELA_DATASCLI,
                                 reports::kClientCancelledQuotesByDeadline))})}),
        subMenu(
            "Utilitários", permission::kUtilities,
            {screen("Backup", permission::kBackup, {}, "BACKUP"),
             screen("Restaura Backup", permission::kRestore, {}, "RESTAURA"),
             screen("Reeindexar", permission::kReindex, {}, "REEINDEXAR"),
             screen("Caminho da Base de Dados", permission::kDataFolder, {}, "CAMINHO_DADOS"),
             subMenu("Usuários", permission::kUsers,
                     {screen("Manutenção de Usuários", permission::kUserMaintenance, {"USU", "PER"},
                             "MANUT_USU"),
                      screen("Configuração de Login", permission::kLoginSwitch, {"USU", "C00"},
                             "CONFIG_LOGIN"),
                      screen("Configuração de Log", permission::kLogSwitch, {"C00"}, "CONFIG_LOG"),
                      screen("Configuração de Permissão de Usuários", permission::kPermissionSwitch,
                             {"C00"}, "CONFIG_PER"),
                      screen("Dá/Retira Permissão de Usuários", permission::kPermissionGrants,
                             {"USU", "PER"}, "MANUT_PER"),
                      screen("Consulta de Log de Usuários", permission::kLogQuery, {"USU", "LOG"},
                             "CONSULTA_LOG")}),
             screen("Dados da Empresa", permission::kCompany, {"EMP"}, "DADOS_EMP"),
             screen("Tipo de Impressora/Config.Relatórios", permission::kPrinterSettings, {},
                    "TIPOI"),
             screen("Configurações de Orçamentos", permission::kQuoteSettings, {}, "CONFIG_ORC")}),
    };
}

// Function-local, so the map exists on first use, whichever caller comes first. registerScreen and
// runMenuEntry share it.
std::map<std::string, ScreenRoutine>& screens() {
    static std::map<std::string, ScreenRoutine> registered;
    return registered;
}

void addEntries(QMenu& menu, const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& entry : entries) {
        // Entries with an empty code, which are the reports, are not checked. Others are hidden
        // when PER_USU refuses this station's user, and a hidden submenu hides everything beneath
        // it.
        if (!entry.code.isEmpty() && !ui::PER_USU(station::thisStation(), entry.code, false)) continue;
        if (!entry.children.empty()) {
            addEntries(*menu.addMenu(entry.caption), entry.children);
            continue;
        }
        // The lambda keeps a reference to the entry. It stays valid because every entry here comes
        // from the static vector of menuEntries().
        QObject::connect(menu.addAction(entry.caption), &QAction::triggered,
                         [&entry] { runMenuEntry(entry); });
    }
}

// The caption with its first letter not yet taken by an earlier caption
// underlined, for Alt and the letter; `taken` collects the letters used.
QString withMnemonic(const QString& caption, QString& taken) {
    // Letters compare in lower case, so C and c share one mnemonic. In the menu bar, Cadastros
    // takes c, Orçamentos o, Relatórios r, Utilitários u and Saída s, each on its first letter. A
    // caption whose letters are all taken is returned without an ampersand.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar letter = caption[i].toLower();
        if (!letter.isLetter() || taken.contains(letter)) continue;
        taken += letter;
        return caption.left(i) + QLatin1Char('&') + caption.mid(i);
    }
    return caption;
}

}  // namespace

const std::vector<MenuEntry>& menuEntries() {
    // Built once on the first call and never changed, which lets menu actions hold references into
    // it.
    static const std::vector<MenuEntry> entries = build();
    return entries;
}

void registerScreen(const std::string& routine, ScreenRoutine screen) {
    // Registering the same routine name again replaces the earlier routine.
    screens()[routine] = std::move(screen);
}

void runMenuEntry(const MenuEntry& entry) {
    // A report runs straight away, with no tables opened. Afterwards the workspace is closed, as
    // after a screen.
    if (entry.report) {
        entry.report();
        station::workspace().closeAll();
        return;
    }
    const auto it = screens().find(entry.routine);
    // A routine that was never registered only shows a notice. No tables are opened, and the
    // workspace is left as it is.
    if (it == screens().end()) {
        ui::information(QStringLiteral("Esta função ainda não está disponível nesta versão."));
        return;
    }
    // Tables are opened before the routine runs, and all are closed after it returns.
    if (!entry.tables.empty()) station::openFiles(entry.tables);
    it->second();
    station::workspace().closeAll();
}

void MENU_PRINCIPAL(QMenuBar& bar, const std::function<void()>& leave) {
    QString taken;
    for (const MenuEntry& entry : menuEntries()) {
        // Top-level entries are always checked by their code, without the empty-code exception
        // that addEntries makes.
        if (!ui::PER_USU(station::thisStation(), entry.code, false)) continue;
        addEntries(*bar.addMenu(withMnemonic(entry.caption, taken)), entry.children);
    }
    // Saída is added last, so it gets its mnemonic after the menus have taken theirs. leave is
    // copied into the lambda because the reference parameter does not outlive this call.
    QObject::connect(bar.addAction(withMnemonic(QStringLiteral("Saída"), taken)),
                     &QAction::triggered, [leave] {
                         station::workspace().closeAll();
                         leave();
                     });
    // F10 opens the first menu on its first entry, as Alt and a letter do.
    auto* firstMenu = new QShortcut(QKeySequence(Qt::Key_F10), &bar);
    // WindowShortcut limits F10 to the window that holds the bar.
    firstMenu->setContext(Qt::WindowShortcut);
    QObject::connect(firstMenu, &QShortcut::activated, &bar, [&bar] {
        // The first visible action with a menu is made active, and within it the first enabled
        // entry that is not a separator. Only that one menu is tried.
        for (QAction* a : bar.actions()) {
            if (!a->menu() || !a->isVisible()) continue;
            bar.setActiveAction(a);
            for (QAction* entry : a->menu()->actions()) {
                if (entry->isEnabled() && !entry->isSeparator()) {
                    a->menu()->setActiveAction(entry);
                    break;
                }
            }
            return;
        }
    });
}

}  // namespace corvane::app
