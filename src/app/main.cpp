/*
 * Entry point: runApplication does the whole run, and its result is the exit code.
 */
#include "app/application.h"

int main(int argc, char** argv) { return corvane::app::runApplication(argc, argv); }
