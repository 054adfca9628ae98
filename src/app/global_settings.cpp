#include "app/global_settings.h"

namespace corvane::app {

GlobalSettings& globals() {
    static GlobalSettings settings;
    return settings;
}

}  // namespace corvane::app
