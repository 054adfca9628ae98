/*
 * Gathers the report's program, system and memory lines from /proc, /etc/os-release, sysinfo,
 * uname, mallinfo2 and the compiler's macros. A source that cannot be read gives "unknown" or a
 * size of 0 in place of its value.
 */
#include "app/error_report/system_facts.h"

#include <QtGlobal>

#include <malloc.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace corvane::app {
namespace {

// The value after "key" and its separator in a "key: value" or "key=value"
// file such as /proc/cpuinfo or /etc/os-release; the first match wins.
std::optional<std::string> lookUp(const char* fileName, const std::string& key) {
    std::ifstream in(fileName);
    std::string line;
    while (std::getline(in, line)) {
        // Keys match as prefixes of the line, and the first matching line wins. A file that cannot
        // be opened reads as no lines and gives nullopt.
        if (line.compare(0, key.size(), key) != 0) continue;
        // The separator is any run of spaces, tabs, colons, equals signs and quotes. "model
        // name\t: X" yields X, and KEY="x y" yields x y once the closing quote is trimmed. A key
        // with nothing after it yields an empty string.
        const std::size_t start = line.find_first_not_of(" \t:=\"", key.size());
        if (start == std::string::npos) return std::string();
        std::string value = line.substr(start);
        while (!value.empty() && (value.back() == '"' || value.back() == ' ')) value.pop_back();
        return value;
    }
    return std::nullopt;
}

std::string megabytes(unsigned long long units, unsigned int unitSize) {
    // Bytes are units times the unit size, shown in whole mebibytes rounded down: 8589934592 units
    // of 1 byte give 8192 MB.
    return std::to_string(units * unitSize / (1024 * 1024)) + " MB";
}

std::string compilerVersion() {
#if defined(__clang__)
    return "Clang " __clang_version__;
#elif defined(__GNUC__)
    return "GCC " __VERSION__;
#else
    return "unknown";
#endif
}

std::string processor() {
    std::string text = lookUp("/proc/cpuinfo", "model name").value_or("unknown model");
    if (const auto speed = lookUp("/proc/cpuinfo", "cpu MHz")) {
        try {
            // stod throws on text that is not a number or is out of range. The speed is rounded to
            // whole MHz.
            text += ", " + std::to_string(std::lround(std::stod(*speed))) + " MHz";
        } catch (const std::exception&) {
            // A speed that is not a number is simply left out.
        }
    }
    return text + ", " + std::to_string(std::thread::hardware_concurrency()) + " processors";
}

std::string operatingSystem() {
    std::string text = lookUp("/etc/os-release", "PRETTY_NAME").value_or("unknown distribution");
    struct utsname names {};
    if (::uname(&names) == 0)
        text += std::string(", ") + names.sysname + " " + names.release + " " + names.version + " " +
                names.machine;
    return text;
}

}  // namespace

ProgramFile currentProgramFile() {
    ProgramFile program;
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without the /proc link, the path is "unknown" and the size 0. A path whose size cannot be
    // read keeps the path with a size of 0.
    if (error) return {"unknown", 0};
    program.path = path.string();
    program.size = std::filesystem::file_size(path, error);
    if (error) program.size = 0;
    return program;
}

std::vector<std::string> describeSystem(const std::string& version) {
    std::vector<std::string> facts;
    facts.push_back("Processor: " + processor());
    struct sysinfo memory {};
    if (::sysinfo(&memory) == 0) {
        facts.push_back("Memory: " + megabytes(memory.totalram, memory.mem_unit));
        facts.push_back("Free memory: " + megabytes(memory.freeram, memory.mem_unit));
    } else {
        facts.push_back("Memory: unknown");
    }
    facts.push_back("Program version: " + version);
    facts.push_back("Compiler: " + compilerVersion());
    facts.push_back(std::string("Qt: ") + qVersion() + " (built with " QT_VERSION_STR ")");
    facts.push_back("Operating system: " + operatingSystem());
    facts.push_back("Running applications: not collected");
    return facts;
}

std::vector<std::string> describeMemory() {
    std::vector<std::string> facts;
    facts.push_back("Static variables: not counted in a compiled program");
    const struct mallinfo2 heap = ::mallinfo2();
    // Heap in use is malloc's allocated arena bytes plus its separately mapped blocks.
    facts.push_back("Heap in use: " + std::to_string(heap.uordblks + heap.hblkhd) + " bytes");
    // VmRSS and VmHWM keep the unit text that /proc gives with them.
    const auto resident = lookUp("/proc/self/status", "VmRSS");
    const auto highest = lookUp("/proc/self/status", "VmHWM");
    facts.push_back("Resident memory: " + resident.value_or("unknown") +
                    ", at its highest: " + highest.value_or("unknown"));
    return facts;
}

}  // namespace corvane::app
