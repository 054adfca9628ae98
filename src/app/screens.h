// Binds the menu's routine names to the screens built so far.
#pragma once

namespace corvane::app {

void registerScreens();

}  // namespace corvane::app
