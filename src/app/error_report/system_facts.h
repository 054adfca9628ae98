// Facts about the program and the machine for the report, read when the
// error happens. Each is a line of its own; what cannot be learned says so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::app {

struct ProgramFile {
    std::string path;
    std::uintmax_t size = 0;
};

ProgramFile currentProgramFile();

// Processor, memory, the program's version text, build and operating system.
std::vector<std::string> describeSystem(const std::string& version);

// Heap and resident memory of this process.
std::vector<std::string> describeMemory();

}  // namespace corvane::app
