/*
 * Fills the routine table that runMenuEntry consults, binding each menu routine name to a callable
 * that opens its screen. Most names forward straight to one screen function; the four register
 * maintenances and the user maintenance share one factory. The company-data entry also refreshes
 * every open main window once its screen returns. registerScreens has to run before a menu entry
 * is chosen, or the routine shows as not yet available.
 */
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
#include "reports/printer_settings_screen.h"
#include "reports/quote_dashboard_screen.h"
#include "reports/quote_screens.h"

#include <QApplication>

namespace corvane::app {

void registerScreens() {
    // Turns a getter for a register definition into a screen that calls MANUT with it; the
    // definition is fetched each time the screen opens, not when it is registered.
    const auto maintenance = [](const registers::RegisterDefinition& (*definition)()) {
        return [definition]() { registers::MANUT(definition()); };
    };
    registerScreen("MANUT_GRI", maintenance(&registers::itemGroups));
    registerScreen("MANUT_GRC", maintenance(&registers::clientGroups));
    registerScreen("MANUT_ITE", maintenance(&registers::items));
    registerScreen("MANUT_CLI", maintenance(&registers::clients));
    registerScreen("DADOS_EMP", [] {
        // showCompany rereads the labels from station::settings(), so any window found below shows
        // what DADOS_EMP left there.
        registers::DADOS_EMP();
        // The window shows the company as just saved.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<MainWindow*>(window)) main->showCompany(station::settings());
    });
    registerScreen("MANUT_USU", maintenance(&registers::users));
    registerScreen("CONFIG_LOGIN", [] { access::CONFIG_LOGIN(); });
    registerScreen("CONFIG_LOG", [] { access::CONFIG_LOG(); });
    registerScreen("CONFIG_PER", [] { access::CONFIG_PER(); });
    registerScreen("MANUT_PER", [] { access::MANUT_PER(); });
    registerScreen("CONSULTA_LOG", [] { access::CONSULTA_LOG(); });
    registerScreen("CAMINHO_DADOS", [] { CAMINHO_DADOS(); });
    registerScreen("MANUT_ORC", [] { quotes::MANUT_ORC(); });
    registerScreen("PAINEL_ORC", [] { reports::PAINEL_ORC(); });
    registerScreen("BACKUP", [] { BACKUP(); });
    registerScreen("RESTAURA", [] { RESTAURA(); });
    registerScreen("REEINDEXAR", [] { REEINDEXAR(); });
    registerScreen("TIPOI", [] { reports::TIPOI(); });
    registerScreen("CONFIG_ORC", [] { reports::CONFIG_ORC(); });
}

}  // namespace corvane::app
