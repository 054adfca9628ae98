/*
 * Empties a folder for a benchmark only when it is new, empty or carries the mark file of an
 * earlier call, then recreates it and writes that mark, so the next run may empty it again.
 */
#include "scratch_folder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace corvane::bench {
namespace {

constexpr const char* kMark = ".corvane-bench-scratch";

bool refuse(const std::string& folder, const std::string& why) {
    std::fprintf(stderr, "%s: %s; give a new or empty folder\n", folder.c_str(), why.c_str());
    return false;
}

}  // namespace

bool emptyScratchFolder(const std::string& folder) {
    std::error_code error;
    const fs::path path(folder);
    if (fs::exists(path, error)) {
        if (!fs::is_directory(path, error)) return refuse(folder, "not a folder");
        // Only the mark allows a folder with contents to be removed; an unmarked folder is
        // accepted only when empty.
        const bool ours = fs::exists(path / kMark, error);
        if (!ours && !fs::is_empty(path, error)) return refuse(folder, "holds files no benchmark made");
        if (error) return refuse(folder, error.message());
        fs::remove_all(path, error);
        if (error) return refuse(folder, "cannot be emptied: " + error.message());
    }
    fs::create_directories(path, error);
    if (error) return refuse(folder, "cannot be made: " + error.message());
    // The mark is written after each successful emptying, so a folder made by this call can be
    // emptied by the next run.
    std::ofstream mark(path / kMark);
    if (!mark) return refuse(folder, "cannot be marked");
    return true;
}

}  // namespace corvane::bench
