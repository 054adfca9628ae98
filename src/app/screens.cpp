#include "app/screens.h"

#include "access/log_screen.h"
#include "access/permission_screen.h"
#include "access/switch_screens.h"
#include "app/data_folder_screen.h"
#include "station/this_station.h"
#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/utilities/utility_screens.h"
#include "quotes/quote_list.h"
#include "registers/definitions.h"
#include "registers/maintenance_screen.h"
#include "registers/users.h"
#include "reports/client_reports.h"
#include "reports/printer_settings_screen.h"
#include "reports/quote_receipts.h"
#include "reports/quote_reports.h"
#include "reports/quote_screens.h"
#include "reports/report_screens.h"

#include <QApplication>

namespace corvane::app {

void registerScreens() {
    const auto maintenance = [](const registers::RegisterDefinition& (*definition)()) {
        return [definition](const QStringList&) { registers::MANUT(definition()); };
    };
    registerScreen("MANUT_GRI", maintenance(&registers::itemGroups));
    registerScreen("MANUT_GRC", maintenance(&registers::clientGroups));
    registerScreen("MANUT_ITE", maintenance(&registers::items));
    registerScreen("MANUT_CLI", maintenance(&registers::clients));
    registerScreen("DADOS_EMP", [](const QStringList&) {
        registers::DADOS_EMP();
        // The window shows the company as just saved.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<MainWindow*>(window)) main->showCompany(station::settings());
    });
    registerScreen("MANUT_USU", maintenance(&registers::users));
    registerScreen("CONFIG_LOGIN", [](const QStringList&) { access::CONFIG_LOGIN(); });
    registerScreen("CONFIG_LOG", [](const QStringList&) { access::CONFIG_LOG(); });
    registerScreen("CONFIG_PER", [](const QStringList&) { access::CONFIG_PER(); });
    registerScreen("MANUT_PER", [](const QStringList&) { access::MANUT_PER(); });
    registerScreen("CONSULTA_LOG", [](const QStringList&) { access::CONSULTA_LOG(); });
    registerScreen("CAMINHO_DADOS", [](const QStringList&) { CAMINHO_DADOS(); });
    registerScreen("MANUT_ORC", [](const QStringList&) { quotes::MANUT_ORC(); });
    registerScreen("BACKUP", [](const QStringList&) { BACKUP(); });
    registerScreen("RESTAURA", [](const QStringList&) { RESTAURA(); });
    registerScreen("REEINDEXAR", [](const QStringList&) { REEINDEXAR(); });
    reports::registerClientReports();
    registerScreen("TI", [](const QStringList& a) { reports::TI(a.value(0)); });
    registerScreen("TELA_MES", [](const QStringList& a) { reports::TELA_MES(a.value(0)); });
    registerScreen("TELA_PEGACLI", [](const QStringList& a) { reports::TELA_PEGACLI(a.value(0)); });
    registerScreen("TIPOI", [](const QStringList&) { reports::TIPOI(); });
    reports::registerQuoteReceipt();
    reports::registerQuoteReports();
    registerScreen("TELA_CORC",
                   [](const QStringList& a) { reports::TELA_CORC(a.value(0), a.value(1)); });
    registerScreen("TELA_DATAS", [](const QStringList& a) { reports::TELA_DATAS(a.value(0)); });
    registerScreen("TELA_DATASCLI", [](const QStringList& a) { reports::TELA_DATASCLI(a.value(0)); });
    registerScreen("CONFIG_ORC", [](const QStringList&) { reports::CONFIG_ORC(); });
}

}  // namespace corvane::app
