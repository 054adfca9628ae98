// libFuzzer target: a table, its compound index and its memo file made from
// the fuzzer's bytes, opened and walked in every order.
#include "table_exercise.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const std::string& scratchFolder() {
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base ? base : "/tmp") + "/corvane-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    corvane::fuzz::writeFiles(scratchFolder(), data, size);
    if (!corvane::fuzz::exerciseTable(scratchFolder())) std::abort();
    return 0;
}
