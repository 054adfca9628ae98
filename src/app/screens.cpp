#include "app/screens.h"

#include "app/global_settings.h"
#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/utilities/utility_screens.h"
#include "quotes/quote_list.h"
#include "registers/definitions.h"
#include "registers/maintenance_screen.h"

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
            if (auto* main = qobject_cast<MainWindow*>(window)) main->showCompany(globals());
    });
    registerScreen("MANUT_ORC", [](const QStringList&) { quotes::MANUT_ORC(); });
    registerScreen("BACKUP", [](const QStringList&) { BACKUP(); });
    registerScreen("RESTAURA", [](const QStringList&) { RESTAURA(); });
    registerScreen("REEINDEXAR", [](const QStringList&) { REEINDEXAR(); });
}

}  // namespace corvane::app
