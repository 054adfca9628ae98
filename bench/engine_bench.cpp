// The storage engine side by side with SQLite on the same work over the
// client table (66 fields, 12 tags; SQLite: one table, an index per tag
// key, write-ahead log, full sync on commit, page cache as large as the
// engine's index page cache):
//
//   first 30 in name order   what a list screen shows
//   all in name order        the whole name tag, reading each record
//   seek by name / by code   soft seeks of existing keys, reading the record
//   build all 12 tags        reindex / REINDEX
//   scan reading 3 fields    natural order, a read-only report pass; also
//                            against cat and read() of the table file
//   append + durable commit  one record per commit, shared, with its 12
//                            tags; also the same table without index file
//
// Every row reads three fields per record (code, name, limit) and both sides
// must give the same answer (the codes in the same order). Each row runs as
// pairs engine/SQLite (alternating which goes first) and prints the median
// of each side and the median of the per-pair ratios.
//
//   cmake -S . -B build-bench -G Ninja -DCORVANE_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target engine_bench
//   build-bench/bench/engine_bench [--runs N] [--folder DIR] [--round-trips] [RECORDS...]
//
// RECORDS defaults to 10000 100000 1000000. The tables are made once per
// size in DIR (default: the temporary folder) and copied for each run.
// --round-trips adds, for the engine side, the calls of one operation (a
// page, a walk, a seek, an append) that would each be a round trip to the
// file server if the folder were on a network share (see
// data/engine/round_trips.h); they are counted on a local disk.
#include "engine_side.h"
#include "sqlite_side.h"

#include "data/engine/round_trips.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace corvane::bench;
using Clock = std::chrono::steady_clock;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Work>
double timed(Work work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Row {
    std::string name;
    double engine = 0;  // milliseconds, median
    double other = 0;
    double ratio = 0;   // median of the paired ratios
    std::string note;
    double trips = -1;  // engine side, an operation's; -1 when not counted
};

// Counts the engine side's round trips, when asked to: around() makes a
// piece of work that keeps the count of its last run, per operation.
class TripMeter {
public:
    explicit TripMeter(const corvane::engine::RoundTripCounter* counter) : counter_(counter) {}

    std::function<Answer()> around(int operations, std::function<Answer()> work) {
        if (!counter_) return work;
        return [this, operations, work = std::move(work)] {
            const corvane::engine::RoundTrips before = counter_->counted();
            const Answer answer = work();
            last_ = double((counter_->counted() - before).total()) / operations;
            return answer;
        };
    }
    Row counted(Row row) const {
        row.trips = counter_ ? last_ : -1;
        return row;
    }

private:
    const corvane::engine::RoundTripCounter* counter_;
    double last_ = -1;
};

// Runs `engine` and `other` as `runs` pairs, alternating which goes first;
// the two must answer alike.
Row paired(const std::string& name, int runs, const std::function<Answer()>& engine,
           const std::function<Answer()>& other, const std::function<void()>& between = {}) {
    std::vector<double> a, b, ratios;
    Answer ea, oa;
    for (int run = 0; run < runs; ++run) {
        double te = 0, to = 0;
        const auto runEngine = [&] { te = timed([&] { ea = engine(); }); };
        const auto runOther = [&] { to = timed([&] { oa = other(); }); };
        if (run % 2 == 0) {
            runEngine();
            if (between) between();
            runOther();
        } else {
            runOther();
            if (between) between();
            runEngine();
        }
        if (!(ea == oa)) {
            std::fprintf(stderr, "%s: the answers differ (%llu rows against %llu)\n", name.c_str(),
                         (unsigned long long)ea.rows, (unsigned long long)oa.rows);
            std::exit(1);
        }
        a.push_back(te);
        b.push_back(to);
        ratios.push_back(te / to);
    }
    return {name, median(a), median(b), median(ratios), {}};
}

// Reads the whole file in blocks of 1 MiB.
void readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::vector<char> block(1 << 20);
    while (::read(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
}

std::string nameOf(std::uint32_t n) {
    const ClientRow row = clientRow(n);
    return row[1];
}

struct Files {
    std::string dbf, cdx, sqlite;
};

// The pristine tables of one size, made once.
Files pristine(const std::string& folder, std::uint32_t records) {
    const std::string dir = folder + "/" + std::to_string(records);
    const Files files{dir + "/CLI00.DBF", dir + "/CLI00.CDX", dir + "/cli.sqlite"};
    if (fs::exists(dir + "/ready")) return files;
    fs::create_directories(dir);
    std::printf("making %u clients in %s ...\n", records, dir.c_str());
    std::fflush(stdout);
    EngineSide::create(files.dbf, records);
    SqliteSide::create(files.sqlite, records);
    std::FILE* ready = std::fopen((dir + "/ready").c_str(), "w");
    std::fclose(ready);
    return files;
}

Files workingCopy(const Files& from, const std::string& dir) {
    fs::create_directories(dir);
    const Files to{dir + "/CLI00.DBF", dir + "/CLI00.CDX", dir + "/cli.sqlite"};
    for (const auto& name : {"cli.sqlite-wal", "cli.sqlite-shm"}) fs::remove(dir + "/" + name);
    const auto over = fs::copy_options::overwrite_existing;
    fs::copy_file(from.dbf, to.dbf, over);
    fs::copy_file(from.cdx, to.cdx, over);
    fs::copy_file(from.sqlite, to.sqlite, over);
    return to;
}

void runSize(const std::string& folder, std::uint32_t records, int runs,
             const corvane::engine::RoundTripCounter* counter) {
    const Files files = workingCopy(pristine(folder, records), folder + "/work");
    const std::string bare = folder + "/work/BARE.DBF";
    fs::copy_file(files.dbf, bare, fs::copy_options::overwrite_existing);

    std::mt19937 random(records);
    std::vector<std::string> names, codes;
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t n = 1 + random() % records;
        names.push_back(nameOf(n));
        char code[16];
        std::snprintf(code, sizeof code, "%06u",
                      unsigned(1 + random() % std::min<std::uint32_t>(records, 999999)));
        codes.push_back(code);
    }
    std::vector<ClientRow> added;
    for (std::uint32_t n = 0; n < std::uint32_t(runs) * 2 * 20; ++n)
        added.push_back(clientRow(records + 1 + n));

    EngineSide engine(files.dbf);
    SqliteSide other(files.sqlite);
    const int heavyRuns = records >= 1000000 ? std::max(3, runs / 2) : runs;
    std::vector<Row> rows;
    TripMeter trips(counter);

    rows.push_back(trips.counted(paired("first 30 in name order", runs,
                                        trips.around(100,
                                                     [&] {
                                                         Answer a;
                                                         for (int i = 0; i < 100; ++i)
                                                             a = engine.firstByName(30);
                                                         return a;
                                                     }),
                                        [&] {
                                            Answer a;
                                            for (int i = 0; i < 100; ++i) a = other.firstByName(30);
                                            return a;
                                        })));
    rows.push_back(trips.counted(paired("all in name order", heavyRuns,
                                        trips.around(1, [&] { return engine.firstByName(-1); }),
                                        [&] { return other.firstByName(-1); })));
    // The same walks taking the index lock, and reading the record, at every
    // step.
    char note[160];
    for (Row* row : {&rows[0], &rows[1]}) {
        const bool page = row == &rows[0];
        const Row stepwise = paired(row->name, page ? runs : heavyRuns,
                                    [&] {
                                        Answer a;
                                        for (int i = 0; i < (page ? 100 : 1); ++i)
                                            a = engine.firstByNameStepwise(page ? 30 : -1);
                                        return a;
                                    },
                                    [&] {
                                        Answer a;
                                        for (int i = 0; i < (page ? 100 : 1); ++i)
                                            a = other.firstByName(page ? 30 : -1);
                                        return a;
                                    });
        std::snprintf(note, sizeof note, "step by step: %.3f ms, ratio %.2f", stepwise.engine,
                      stepwise.ratio);
        row->note = note;
    }
    const int seeks = int(names.size());
    rows.push_back(trips.counted(paired("seek by name", runs,
                                        trips.around(seeks, [&] { return engine.seekByName(names); }),
                                        [&] { return other.seekByName(names); })));
    rows.push_back(trips.counted(paired("seek by code", runs,
                                        trips.around(seeks, [&] { return engine.seekByCode(codes); }),
                                        [&] { return other.seekByCode(codes); })));
    engine.release();
    rows.push_back(trips.counted(paired("build all 12 tags", heavyRuns,
                                        trips.around(1, [&] { return engine.buildIndexes(); }),
                                        [&] { return other.buildIndexes(); })));
    engine.reopen();
    Row scan = trips.counted(paired("scan reading 3 fields", heavyRuns,
                                    trips.around(1, [&] { return engine.scan(); }),
                                    [&] { return other.scan(); }));
    std::vector<double> reads, cats;
    for (int run = 0; run < heavyRuns; ++run) {
        reads.push_back(timed([&] { readFile(files.dbf); }));
        cats.push_back(timed([&] {
            const std::string command = "cat '" + files.dbf + "' > /dev/null";
            if (std::system(command.c_str()) != 0) std::exit(1);
        }));
    }
    std::snprintf(note, sizeof note, "engine/read() %.2f, engine/cat %.2f (read() %.1f ms, cat %.1f ms)",
                  scan.engine / median(reads), scan.engine / median(cats), median(reads),
                  median(cats));
    scan.note = note;
    rows.push_back(scan);

    // Each side appends the same clients to its own store.
    std::size_t nextEngine = 0, nextOther = 0;
    const auto batch = [&](std::size_t& next) {
        std::vector<ClientRow> some(added.begin() + std::ptrdiff_t(next),
                                    added.begin() + std::ptrdiff_t(next + 20));
        next += 20;
        return some;
    };
    Row append = trips.counted(paired("append + durable commit", runs,
                                      trips.around(20, [&] { return engine.append(batch(nextEngine)); }),
                                      [&] { return other.append(batch(nextOther)); }));
    {
        corvane::engine::Workspace ws;
        ws.use(bare);
        corvane::engine::WorkArea& area = *ws.current();
        std::vector<double> plain;
        for (int run = 0; run < runs; ++run) {
            std::size_t next = nextEngine + std::size_t(run) * 20;
            const auto rowsToAdd = batch(next);
            plain.push_back(timed([&] { appendRows(area, rowsToAdd); }));
        }
        std::snprintf(note, sizeof note, "engine without index file %.2f ms, engine/that %.2f",
                      median(plain), append.engine / median(plain));
        append.note = note;
    }
    rows.push_back(append);

    std::printf("\n%u records, median of %d paired runs (%d for the long rows)\n", records, runs,
                heavyRuns);
    std::printf("%-26s %12s %12s %9s%s\n", "work", "engine ms", "sqlite ms", "ratio",
                counter ? "  round trips an operation" : "");
    for (const Row& row : rows) {
        std::printf("%-26s %12.3f %12.3f %9.2f", row.name.c_str(), row.engine, row.other, row.ratio);
        if (row.trips >= 0) std::printf("  %12.2f", row.trips);
        if (!row.note.empty()) std::printf("   %s", row.note.c_str());
        std::printf("\n");
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    std::string folder = (fs::temp_directory_path() / "corvane-bench").string();
    std::vector<std::uint32_t> sizes;
    bool countTrips = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--round-trips")
            countTrips = true;
        else if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--folder" && i + 1 < argc)
            folder = argv[++i];
        else
            sizes.push_back(std::uint32_t(std::strtoul(arg.c_str(), nullptr, 10)));
    }
    if (sizes.empty()) sizes = {10000, 100000, 1000000};
    // Installed before any table is opened, so that every data file is
    // known by its name.
    std::optional<corvane::engine::RoundTripCounter> counter;
    std::optional<corvane::engine::ScopedFileIo> counting;
    if (countTrips) {
        counter.emplace(corvane::engine::fileIo());
        counting.emplace(*counter);
    }
    for (const std::uint32_t records : sizes)
        runSize(folder, records, runs, counter ? &*counter : nullptr);
    return 0;
}
