/*
 * Starts a program under the kill shim with posix_spawn and follows it to its end or to a stop.
 * The constructor builds the child's environment from the test's own, adds the shim and one
 * setting, and sends both output streams to one temporary file. wait, waitStopped and resume then
 * follow the child through waitpid and signals. They share one status and an ended flag, so the
 * child is reaped only once. The destructor kills and reaps a child still running and removes the
 * file.
 */
#include "support/shimmed_process.h"

#include "support/temp_dir.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace corvane::test {
namespace {

// The environment of the tests plus the shim: preloaded first, allowed
// before the address sanitizer's runtime in a sanitizer build, and without
// waits for the disk (see kill_shim.c).
std::vector<std::string> childEnvironment(const std::string& setting) {
    // Any preload or shim setting the tests already carry is dropped, so the child gets exactly
    // one action and only this preload.
    std::vector<std::string> env;
    std::string sanitizer = "ASAN_OPTIONS=verify_asan_link_order=0";
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("LD_PRELOAD=", 0) == 0 || entry.rfind("KILL_AFTER=", 0) == 0 ||
            entry.rfind("STOP_AFTER=", 0) == 0 || entry.rfind("FAIL_FROM=", 0) == 0 ||
            entry.rfind("FAIL_AT=", 0) == 0 || entry.rfind("SKIP_SYNC=", 0) == 0)
            continue;
        // An existing ASAN_OPTIONS keeps its options, and the link-order check is switched off
        // after them.
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0) {
            sanitizer = entry + ":verify_asan_link_order=0";
            continue;
        }
        env.push_back(entry);
    }
    env.push_back("LD_PRELOAD=" CORVANE_KILL_SHIM);
    env.push_back(sanitizer);
    env.push_back("SKIP_SYNC=1");
    if (!setting.empty()) env.push_back(setting);
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& words) {
    std::vector<char*> out;
    for (std::string& w : words) out.push_back(w.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

ShimmedProcess::ShimmedProcess(const std::vector<std::string>& argv, const std::string& setting) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "corvane-saida-XXXXXX").string();
    const int out = ::mkstemp(pattern.data());
    if (out < 0) throw std::runtime_error("mkstemp failed");
    outputFile_ = pattern;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, out, 2);
    std::vector<std::string> args = argv;
    std::vector<std::string> env = childEnvironment(setting);
    // The vectors that pointers returns live until the end of this statement, which covers the
    // spawn; args[0] is taken as a path, not searched for.
    const int failed = ::posix_spawn(&pid_, args[0].c_str(), &actions, nullptr,
                                     pointers(args).data(), pointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out);
    if (failed) throw std::runtime_error(std::string("posix_spawn: ") + std::strerror(failed));
}

ShimmedProcess::~ShimmedProcess() {
    if (!ended_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
    }
    ::unlink(outputFile_.c_str());
}

int ShimmedProcess::wait() {
    if (!ended_) {
        ::waitpid(pid_, &status_, 0);
        ended_ = true;
    }
    // A kill through KILL_AFTER gives minus SIGKILL; because ended_ is set, later calls return the
    // same status without waiting again.
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -WTERMSIG(status_);
}

bool ShimmedProcess::waitStopped() {
    if (ended_) return false;
    if (::waitpid(pid_, &status_, WUNTRACED) != pid_) return false;
    if (WIFSTOPPED(status_)) return true;
    // The child exited or was killed instead of stopping, so its status is kept as its end and
    // wait() will not wait again.
    ended_ = true;
    return false;
}

void ShimmedProcess::resume() { ::kill(pid_, SIGCONT); }

std::string ShimmedProcess::output() const { return readFile(outputFile_); }

int runShimmed(const std::vector<std::string>& argv, const std::string& setting,
               std::string* output) {
    ShimmedProcess child(argv, setting);
    const int how = child.wait();
    if (output) *output = child.output();
    return how;
}

std::string dadosProgram() { return CORVANE_DADOS_PROGRAM; }

}  // namespace corvane::test
