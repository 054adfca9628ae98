// The login asked at start when the login switch is on.
#pragma once

namespace corvane::access {

// True once a user has logged in (and AMB_CODUSU names them); false when the
// user gave up, which ends the program.
bool TELA_LOGIN();

}  // namespace corvane::access
