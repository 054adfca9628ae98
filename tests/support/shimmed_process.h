// A program run as a child process with the kill shim preloaded
// (support/kill_shim.c), which stops, kills or fails it at the file-system
// call one setting names ("KILL_AFTER=rename:3").
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace corvane::test {

class ShimmedProcess {
public:
    // Starts the program with its arguments; its standard output and error
    // go to one file, read by output().
    ShimmedProcess(const std::vector<std::string>& argv, const std::string& setting);
    // Kills and reaps a child still running.
    ~ShimmedProcess();
    ShimmedProcess(const ShimmedProcess&) = delete;
    ShimmedProcess& operator=(const ShimmedProcess&) = delete;

    // Waits for the end: the exit code, or minus the signal that ended it.
    int wait();
    // Waits until the child stopped itself (STOP_AFTER); false when it ended.
    bool waitStopped();
    void resume();
    // What it printed so far.
    std::string output() const;

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
    std::string outputFile_;
};

// Runs the program to its end under the setting: how it ended (as wait())
// and, in `output`, what it printed.
int runShimmed(const std::vector<std::string>& argv, const std::string& setting,
               std::string* output = nullptr);

// corvane-dados as built beside the tests.
std::string dadosProgram();

}  // namespace corvane::test
