/*
 * Passes the arguments after the program name to the admin commands, with standard output and
 * error as their streams.
 */
#include "tools/admin_commands.h"

#include <iostream>

int main(int argc, char** argv) {
    return corvane::admin::run(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                               std::cerr);
}
