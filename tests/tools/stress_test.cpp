// Several processes writing one table at once, and processes killed while
// they write: afterwards every committed write is there exactly once, no
// memo is shared or foreign, every walk ends, verificar is clean (what the
// killed ones left half done is finished by the stations that come after,
// with no reindexar) and an independent reader walks every tag in our
// order.
//
// Short by default; CORVANE_STRESS_SECONDS makes the stress run (and the
// crash test's killing) last that many seconds, and CORVANE_STRESS_KILLS
// sets how many processes the crash test kills otherwise.
#include "data/engine/workspace.h"
#include "support/index_reader.h"
#include "support/temp_dir.h"
#include "tools/dados.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::admin {
namespace {

using engine::WorkArea;
using engine::Workspace;
using test::TempDir;

int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

const std::vector<std::vector<std::string>> kTags = {
    {"S001", "ID"},          {"S002", "NOME", "d"}, {"S003", "VALOR"},
    {"S004", "NOME+DTOS(DATA)"}, {"S005", "DATA", "d"}, {"S006", "DAY(DATA)"},
    {"S007", "DTOS(DATA)+ID"}};

// One writer's record of what it committed, one line per write, appended
// only after the commit answered true: "A id", "C id version", "D id".
class Journal {
public:
    explicit Journal(const std::string& path)
        : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644)) {}
    ~Journal() { ::close(fd_); }
    void note(const std::string& line) {
        const std::string text = line + "\n";
        if (::write(fd_, text.data(), text.size()) < 0) std::abort();
    }

private:
    int fd_;
};

std::string nameFor(int version) { return "N" + std::to_string(version % 37) + "-" + std::to_string(version); }

std::string memoFor(const std::string& id, int version) {
    return "ID=" + id + " v=" + std::to_string(version) + " " +
           std::string(std::size_t(version * 13 % 200), 'm');
}

// Appends, changes keyed fields and memos of its own records, deletes some,
// and changes the amount of anybody's record it can lock, until the time is
// up. Engine errors (a peer killed mid-write leaves damage) fail the write
// only.
void writer(const std::string& table, const std::string& journal, int number,
            std::chrono::steady_clock::time_point until) {
    const engine::ScopedErrorHandler quiet(
        [](const engine::EngineError&) { return engine::ErrorAction::Default; });
    Journal log(journal);
    std::mt19937 random(std::uint32_t(number * 7919 + ::getpid()));
    Workspace ws;
    if (!ws.use(table)) ::_exit(1);
    WorkArea& a = *ws.current();
    struct Own {
        std::uint32_t record;
        int version;
    };
    std::map<std::string, Own> own;
    int next = 0;
    while (std::chrono::steady_clock::now() < until) {
        const int what = int(random() % 20);
        if (what < 7 || own.empty()) {
            const std::string id = std::to_string(number * 100000 + next++);
            const bool ok = a.append() && a.put("ID", id) && a.put("NOME", nameFor(0)) &&
                            a.put("DATA", engine::Date::fromJulianDay(2454000 + long(random() % 60))) &&
                            a.put("TEXTO", memoFor(id, 0)) && a.commit();
            if (ok) {
                own[id] = {a.recNo(), 0};
                log.note("A " + id);
            } else {
                a.discardChanges();
            }
            a.unlock();
            continue;
        }
        auto mine = own.begin();
        std::advance(mine, long(random() % own.size()));
        const std::string& id = mine->first;
        if (what < 17) {
            const int version = mine->second.version + 1;
            a.goTo(mine->second.record);
            const bool ok = a.rlock() && a.put("NOME", nameFor(version)) &&
                            a.put("DATA", engine::Date::fromJulianDay(2454000 + long(random() % 60))) &&
                            a.put("TEXTO", memoFor(id, version)) && a.commit();
            if (ok) {
                mine->second.version = version;
                log.note("C " + id + " " + std::to_string(version));
            } else {
                a.discardChanges();
            }
        } else if (what == 17) {
            a.goTo(mine->second.record);
            if (a.rlock() && a.deleteRecord() && a.commit()) {
                log.note("D " + id);
                own.erase(mine);
            } else {
                a.discardChanges();
            }
        } else {
            a.goTo(std::uint32_t(1 + random() % std::max<std::uint32_t>(1, a.recCount())));
            if (!a.eof() && a.rlock()) {
                if (!(a.put("VALOR", double(long(random() % 20000) - 10000) / 100) && a.commit()))
                    a.discardChanges();
            }
        }
        a.unlock();
    }
    ws.closeAll();
    ::_exit(0);
}

struct Expected {
    int versions = 0;      // last committed version
    bool deleted = false;  // committed deletion
};

// What the journals say every record holds.
std::map<std::string, Expected> readJournals(const std::vector<std::string>& journals) {
    std::map<std::string, Expected> expected;
    for (const std::string& path : journals) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string kind, id;
            int version = 0;
            words >> kind >> id;
            if (kind == "A") expected[id] = {};
            if (kind == "C" && words >> version) expected[id].versions = version;
            if (kind == "D") expected[id].deleted = true;
        }
    }
    return expected;
}

class StressTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(dados({"criar-tabela", table(), "ID:C:8", "NOME:C:12", "VALOR:N:10:2",
                         "DATA:D:8", "TEXTO:M:10"})
                      .code,
                  kSuccess);
        for (auto tag : kTags) {
            std::vector<std::string> args = {"indexar", table(), tag[0], tag[1]};
            if (tag.size() == 3) args.push_back("--descendente");
            ASSERT_EQ(dados(args).code, kSuccess);
        }
    }
    std::string table() const { return dir.file("STRESS.DBF"); }

    pid_t startWriter(int number, std::chrono::steady_clock::time_point until) {
        journals.push_back(dir.file("journal-" + std::to_string(number)));
        const pid_t child = ::fork();
        if (child == 0) writer(table(), journals.back(), number, until);
        return child;
    }

    // Every committed write is in the table exactly once; `killed`: the
    // write a killed writer was making may be there too.
    void expectEveryCommittedWrite(bool killed) {
        const auto expected = readJournals(journals);
        Workspace ws;
        ASSERT_TRUE(ws.use(table()));
        WorkArea& a = *ws.current();
        std::map<std::string, int> seen;
        for (a.goTo(1); !a.eof(); a.skip()) {
            const std::string id = a.text("ID");
            if (id.empty()) {
                // Only a killed append leaves a record without values, and
                // it is one nobody shows.
                EXPECT_TRUE(killed && a.deleted()) << "record " << a.recNo();
                continue;
            }
            if (++seen[id] > 1) ADD_FAILURE() << "id " << id << " twice";
            const auto it = expected.find(id);
            if (it == expected.end()) {
                EXPECT_TRUE(killed) << "id " << id << " was never committed";
                continue;
            }
            const std::string name = a.text("NOME");
            const int version = std::stoi(name.substr(name.find('-') + 1));
            EXPECT_TRUE(version == it->second.versions || (killed && version == it->second.versions + 1))
                << "id " << id << ": " << name << ", committed " << it->second.versions;
            EXPECT_EQ(std::get<std::string>(a.get("TEXTO")), memoFor(id, version)) << "id " << id;
            if (it->second.deleted || !killed) {
                EXPECT_EQ(a.deleted(), it->second.deleted) << "id " << id;
            }
        }
        for (const auto& [id, e] : expected) EXPECT_EQ(seen[id], 1) << "id " << id;
        committed = expected.size();
        records = a.recCount();
    }

    // Our order of every tag against the independent reader's. Comes last
    // in a test: without the reader the test shows as skipped, after every
    // other check has run.
    void expectIndependentReaderAgrees() {
        if (const auto missing = test::indexReaderMissing()) GTEST_SKIP() << *missing;
        const test::IndexReading reading = test::readIndex(table());
        EXPECT_EQ(reading.problems, "");
        for (const auto& t : kTags) {
            const Outcome ours = dados({"listar", table(), "--ordem", t[0], "--deletados"});
            ASSERT_EQ(ours.code, kSuccess) << ours.err;
            std::vector<std::uint32_t> order;
            std::istringstream lines(ours.out);
            for (std::string line; std::getline(lines, line);)
                order.push_back(
                    std::uint32_t(std::stoul(line.substr(0, line.find_first_of("*\t")))));
            ASSERT_TRUE(reading.orders.count(t[0])) << t[0];
            EXPECT_EQ(reading.orders.at(t[0]), order) << t[0];
        }
    }

    TempDir dir;
    std::vector<std::string> journals;
    std::size_t committed = 0;
    std::uint32_t records = 0;
};

TEST_F(StressTest, WritersAtOnceKeepEveryWriteMemoAndKeyInItsPlace) {
    const int seconds = fromEnvironment("CORVANE_STRESS_SECONDS", 3);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::vector<pid_t> writers;
    for (int number = 1; number <= 4; ++number) writers.push_back(startWriter(number, until));
    for (pid_t child : writers) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    expectEveryCommittedWrite(false);
    const Outcome check = dados({"verificar", table()});
    EXPECT_EQ(check.code, kSuccess) << check.err;
    std::cout << "[ stress   ] " << seconds << " s, 4 writers, " << committed << " records committed, "
              << records << " in the table\n";
    expectIndependentReaderAgrees();
}

TEST_F(StressTest, WritersKilledAtRandomLoseNoCommittedWriteAndTheNextStationsRepairTheRest) {
    // A number of kills, or kills for as long as the stress run lasts when
    // that is set.
    const int seconds = fromEnvironment("CORVANE_STRESS_SECONDS", 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    const int kills = fromEnvironment("CORVANE_STRESS_KILLS", 12);
    int killed = 0;
    std::mt19937 random(1012);
    const auto far = std::chrono::steady_clock::now() + std::chrono::hours(1);
    std::vector<pid_t> writers;
    int number = 0;
    for (; number < 4; ++number) writers.push_back(startWriter(number + 1, far));
    for (; seconds ? std::chrono::steady_clock::now() < until : killed < kills; ++killed) {
        ::usleep(useconds_t(20000 + random() % 80000));
        const std::size_t victim = random() % writers.size();
        ::kill(writers[victim], SIGKILL);
        int status = 0;
        ::waitpid(writers[victim], &status, 0);
        writers[victim] = startWriter(++number, far);
    }
    for (pid_t child : writers) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }

    expectEveryCommittedWrite(true);
    for (const auto& t : kTags) {
        const Outcome walk = dados({"listar", table(), "--ordem", t[0], "--deletados"});
        EXPECT_EQ(walk.code, kSuccess) << t[0] << ": " << walk.err;
    }
    const Outcome check = dados({"verificar", table()});
    EXPECT_EQ(check.code, kSuccess) << check.err;
    const std::size_t problems = std::count(check.err.begin(), check.err.end(), '\n');
    std::cout << "[ crash    ] " << killed << " writers killed, " << committed
              << " records committed by all, " << records << " records, verificar found "
              << (check.code == kSuccess ? 0 : problems) << " line(s)\n";
    expectIndependentReaderAgrees();
}

}  // namespace
}  // namespace corvane::admin
