#pragma once

namespace corvane::app {

// Starts the program and runs it until the main window closes; the process's
// exit code.
int runApplication(int argc, char** argv);

}  // namespace corvane::app
