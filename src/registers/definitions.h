// The registers built on the shared maintenance screens.
#pragma once

#include "registers/register_definition.h"

namespace corvane::registers {

const RegisterDefinition& itemGroups();
const RegisterDefinition& clientGroups();
const RegisterDefinition& items();

}  // namespace corvane::registers
