// The screens that turn the login, the permission check and the activity
// log on and off: each a "Sim"/"Não" choice saved enciphered in C000.
#pragma once

namespace corvane::access {

// Each expects its tables open (CONFIG_LOGIN: USU and C00; the others: C00)
// and closes every table when it ends.
void CONFIG_LOGIN();
void CONFIG_PER();
void CONFIG_LOG();

}  // namespace corvane::access
