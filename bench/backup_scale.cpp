// Backup, listing and restore of a large data folder (100,000 clients,
// 500,000 quote lines by default), each timed once, with the archive's size
// and the longest pause between two progress steps (what the progress
// window's repainting depends on). The folder and the archive are left in
// the scratch folder (emptied first) for trying them in the program.
//
//   cmake -S . -B build-bench -DCORVANE_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target backup_scale
//   build-bench/bench/backup_scale [SCRATCH-FOLDER [CLIENTS [QUOTE-LINES]]]
#include "data/backup/backup.h"
#include "data/backup/data_folder.h"
#include "scratch_folder.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
namespace backup = corvane::data::backup;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time of this program so far: the wall clock of a shared machine
// also counts the others' work.
double cpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

// Progress steps and the longest pause between two of them.
struct Pace {
    Clock::time_point last = Clock::now();
    double longest = 0;
    int steps = 0;
    void step() {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double>(now - last).count());
        last = now;
        ++steps;
    }
};

std::uint64_t folderSize(const std::string& folder) {
    std::uint64_t total = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) total += e.file_size();
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string scratch = argc > 1 ? argv[1] : "/tmp/corvane-backup-scale";
    const int clients = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int lines = argc > 3 ? std::atoi(argv[3]) : 500000;
    const std::string data = scratch + "/dados";
    const std::string archive = scratch + "/copia.zip";
    if (!corvane::bench::emptyScratchFolder(scratch)) return 2;

    auto start = Clock::now();
    corvane::test::fillDataFolder(data, 1000,
                                  {{"CLI00", clients}, {"ORC00", lines / 10}, {"IOR00", lines}});
    std::FILE* config = std::fopen((data + "/config.ini").c_str(), "w");
    std::fputs("[DADOS]\nPATH=\n", config);
    std::fclose(config);
    std::printf("data folder: %d clients, %d quotes, %d quote lines, %.1f MB, made in %.1f s\n",
                clients, lines / 10, lines, double(folderSize(data)) / 1e6, secondsSince(start));
    const backup::StationFiles files = backup::stationFiles(data, data);

    Pace written;
    start = Clock::now();
    double cpu = cpuSeconds();
    backup::Outcome outcome = backup::makeBackup(files, archive, [&](int) { written.step(); });
    std::printf("backup: %s in %.1f s (processor %.1f s), archive %.1f MB, %d progress steps, "
                "longest pause %.3f s\n",
                outcome.ok() ? "done" : outcome.reason().c_str(), secondsSince(start),
                cpuSeconds() - cpu, double(fs::file_size(archive)) / 1e6, written.steps,
                written.longest);

    start = Clock::now();
    const backup::Listing listing = backup::listBackup(archive);
    std::printf("listing: %s in %.1f s\n", listing.problem ? listing.problem->c_str() : "sound",
                secondsSince(start));

    Pace restored;
    Pace indexes;
    start = Clock::now();
    cpu = cpuSeconds();
    Clock::time_point indexesStarted{};
    outcome = backup::restoreBackup(
        files, archive, [&](int) { restored.step(); },
        [&](const std::string&) {
            if (indexesStarted == Clock::time_point{}) {
                indexesStarted = Clock::now();
                indexes.last = indexesStarted;
            }
            indexes.step();
        });
    indexes.step();
    std::printf("restore: %s in %.1f s (processor %.1f s; unpacking and checking %.1f s, %d "
                "progress steps, longest pause %.3f s; index files %.1f s, the longest %.1f s)\n",
                outcome.ok() ? "done" : outcome.reason().c_str(), secondsSince(start),
                cpuSeconds() - cpu,
                std::chrono::duration<double>(indexesStarted - start).count(), restored.steps,
                restored.longest, secondsSince(indexesStarted), indexes.longest);
    std::printf("left in %s\n", scratch.c_str());
    return outcome.ok() ? 0 : 1;
}
