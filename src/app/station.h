// This station's work areas: every screen opens and closes its tables here.
#pragma once

#include "data/engine/workspace.h"

namespace corvane::app {

engine::Workspace& workspace();

}  // namespace corvane::app
