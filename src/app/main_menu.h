// The program's one menu, built once after the login with only the entries
// the user may use.
#pragma once

#include <QStringList>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QMenuBar;

namespace corvane::app {

struct MenuEntry {
    QString caption;
    QString code;  // permission code; empty: always shown
    std::vector<std::string> tables;  // opened before the routine, closed after
    std::string routine;              // empty for a sub-menu
    QStringList arguments;
    std::vector<MenuEntry> children;
};

// The whole menu, in order.
const std::vector<MenuEntry>& menuEntries();

// The screens by routine name. A routine not yet registered shows that it is
// not available yet.
using ScreenRoutine = std::function<void(const QStringList& arguments)>;
void registerScreen(const std::string& routine, ScreenRoutine screen);

// Runs an entry's action: opens its tables, calls its routine, closes every
// table.
void runMenuEntry(const MenuEntry& entry);

// Fills the menu bar: the entries the user may use (asked silently), then
// "Saída", which closes every table and then the window.
void MENU_PRINCIPAL(QMenuBar& bar, const std::function<void()>& leave);

}  // namespace corvane::app
