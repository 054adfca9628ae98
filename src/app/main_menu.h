// The program's one menu, built once after the login with only the entries
// the user may use.
#pragma once

#include <QString>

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
    std::string routine;              // a screen's; empty for a report or a sub-menu
    std::function<void()> report;     // a report's screen, with the report it starts
    std::vector<MenuEntry> children;
};

// The whole menu, in order.
const std::vector<MenuEntry>& menuEntries();

// The screens by routine name. A routine not yet registered shows that it is
// not available yet.
using ScreenRoutine = std::function<void()>;
void registerScreen(const std::string& routine, ScreenRoutine screen);

// Runs an entry's action: opens its tables, calls its routine (or starts its
// report), closes every table.
void runMenuEntry(const MenuEntry& entry);

// Fills the menu bar: the entries the user may use (asked silently), then
// "Saída", which closes every table and then the window.
void MENU_PRINCIPAL(QMenuBar& bar, const std::function<void()>& leave);

}  // namespace corvane::app
