#include "app/station.h"

namespace corvane::app {

engine::Workspace& workspace() {
    static engine::Workspace areas;
    return areas;
}

}  // namespace corvane::app
