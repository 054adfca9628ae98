/*
 * Takes the current thread's raw return addresses with backtrace and turns each into a Frame
 * through dladdr and demangling. It then drops the leading frames that belong to the report
 * itself, so the list starts at the routine that raised the error. Frame keeps the demangled
 * routine name for that matching and the finished text for output.
 */
#include "app/error_report/stack_trace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace corvane::app {
namespace {

struct Frame {
    std::string routine;  // empty when the address has no symbol
    std::string text;
};

// Library types spelled out in full make a routine's signature unreadable.
void shortenLibraryNames(std::string& routine) {
    static const std::pair<const char*, const char*> kShortNames[] = {
        {"std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >",
         "std::string"},
        {"std::basic_string_view<char, std::char_traits<char> >", "std::string_view"},
    };
    // Each long name is replaced wherever it occurs. The short names do not contain the long ones,
    // so the loop ends.
    for (const auto& [longName, shortName] : kShortNames)
        for (std::size_t at; (at = routine.find(longName)) != std::string::npos;)
            routine.replace(at, std::strlen(longName), shortName);
}

std::string demangle(const char* symbol) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(
        abi::__cxa_demangle(symbol, nullptr, nullptr, &status), &std::free);
    // A nonzero status covers names that are not mangled C++ names, such as plain C symbols, which
    // are shown as they are.
    if (status != 0 || !plain) return symbol;
    std::string routine = plain.get();
    shortenLibraryNames(routine);
    return routine;
}

std::string hex(std::uintptr_t value) {
    // Room for "0x", two hex digits per byte and the terminating NUL: 19 bytes when uintptr_t is 8
    // bytes.
    char buffer[2 + 2 * sizeof value + 1];
    std::snprintf(buffer, sizeof buffer, "0x%jx", static_cast<std::uintmax_t>(value));
    return buffer;
}

Frame describe(void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return {"", "?? => " + hex(at)};
    const char* slash = std::strrchr(info.dli_fname, '/');
    const std::string module = slash ? slash + 1 : info.dli_fname;
    // With a module but no symbol, the offset is taken from the module's load base, which is what
    // addr2line needs. With a symbol, the offset is taken from the symbol's start.
    if (info.dli_sname == nullptr || info.dli_saddr == nullptr)
        return {"", module + " => ?? (" + module + "+" +
                        hex(at - reinterpret_cast<std::uintptr_t>(info.dli_fbase)) + ")"};
    std::string routine = demangle(info.dli_sname);
    const std::string text =
        module + " => " + routine + " +" + hex(at - reinterpret_cast<std::uintptr_t>(info.dli_saddr));
    return {std::move(routine), text};
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The frames between the failing routine and here: everything up to the
// engine's raising function when the error came through it, otherwise the
// report's own leading frames.
std::size_t handlerFrameCount(const std::vector<Frame>& frames) {
    const auto raising = std::find_if(frames.begin(), frames.end(), [](const Frame& frame) {
        return startsWith(frame.routine, "corvane::engine::raiseError(");
    });
    // Frames such as captureCallers, ErrorReporter::…, raiseError, safeDivide give raiseError's
    // index plus one, so the kept list starts at safeDivide.
    if (raising != frames.end()) return static_cast<std::size_t>(raising - frames.begin()) + 1;
    std::size_t count = 0;
    while (count < frames.size() &&
           (startsWith(frames[count].routine, "corvane::app::captureCallers(") ||
            startsWith(frames[count].routine, "corvane::app::ErrorReporter::")))
        ++count;
    return count;
}

}  // namespace

std::vector<std::string> captureCallers() {
    void* addresses[128];
    const int count = ::backtrace(addresses, static_cast<int>(std::size(addresses)));
    std::vector<Frame> frames;
    frames.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) frames.push_back(describe(addresses[i]));

    std::vector<std::string> texts;
    for (std::size_t i = handlerFrameCount(frames); i < frames.size(); ++i)
        texts.push_back(std::move(frames[i].text));
    return texts;
}

}  // namespace corvane::app
