// The log query screen over a large activity log (500,000 lines by
// default: 20 users, 500 lines a day over 1,000 days): each query timed from
// "Filtrar" to the grid painted, and apart from it what the tags themselves
// take (the range set, the lines counted, the first line read). A query of
// one day or one user's day must visit that range only, never the whole log.
// The folder is left for trying it in the program.
//
//   cmake -S . -B build-bench -DCORVANE_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target log_query
//   build-bench/bench/log_query [SCRATCH-FOLDER [LINES]]
#include "business/access/log_filter.h"
#include "access/log_screen.h"
#include "access/user_choice.h"
#include "ui/fonts.h"
#include "station/this_station.h"
#include "data/catalogue_files.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "scratch_folder.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace corvane;
using Clock = std::chrono::steady_clock;

constexpr int kUsers = 20;
constexpr int kLinesPerDay = 500;
const QDate kFirstDay(2005, 1, 1);

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time of this program so far: the wall clock of a shared machine
// also counts the others' work.
double cpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

QString userCode(int n) { return QString::number(n).rightJustified(4, QLatin1Char('0')); }

// The log's lines in the order a busy office writes them: day by day, the
// users taking turns. Written without the index, which is then built over
// them at once.
void writeLog(const std::string& folder, int lines) {
    const data::TableDefinition& table = *data::tableByBase("LOG00");
    const std::string dbf = folder + "/" + table.dbfName();
    engine::createTable(dbf, table.fields);
    engine::Workspace ws;
    engine::OpenOptions exclusive;
    exclusive.shared = false;
    ws.use(dbf, exclusive);
    engine::WorkArea& log = *ws.current();
    for (int i = 0; i < lines; ++i) {
        const QDate day = kFirstDay.addDays(i / kLinesPerDay);
        const int second = (i % kLinesPerDay) * 86400 / kLinesPerDay;
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", second / 3600, second / 60 % 60,
                      second % 60);
        log.append();
        log.putText("LOG_CodUSU", userCode(1 + i % kUsers).toStdString());
        log.put("LOG_DATA", engine::Date::fromYmd(day.year(), day.month(), day.day()));
        log.putText("LOG_Hora", time);
        log.putText("LOG_Desc", "Alteração de Cliente:" + std::to_string(100000 + i % 900000));
    }
    ws.closeAll();
    data::createIndexFile(ws, table, dbf, [](const std::string&) {});
}

void addUsers(const std::string& folder) {
    engine::Workspace ws;
    ws.use(folder + "/USU00");
    engine::WorkArea& usu = *ws.current();
    for (int n = 1; n <= kUsers; ++n) {
        usu.append();
        usu.putText("USU_Codigo", userCode(n).toStdString());
        usu.putText("USU_Nome", "Usuário " + std::to_string(n));
        usu.putText("USU_Login", "u" + std::to_string(n));
        usu.putText("USU_AI", "A");
    }
    usu.commit();
}

struct Timing {
    double first = 0;  // wall clock of the first run, pages not yet cached
    double wall = 1e9;
    double cpu = 1e9;
};

// The first of five runs, and the best: the machine is shared.
Timing timed(const std::function<void()>& run) {
    Timing t;
    for (int i = 0; i < 5; ++i) {
        const Clock::time_point start = Clock::now();
        const double cpu = cpuSeconds();
        run();
        if (i == 0) t.first = secondsSince(start);
        t.wall = std::min(t.wall, secondsSince(start));
        t.cpu = std::min(t.cpu, cpuSeconds() - cpu);
    }
    return t;
}

struct Query {
    const char* name;
    QString user;  // empty: everybody
    QDate start, end;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::string folder = argc > 1 ? argv[1] : "/tmp/corvane-log-query";
    const int lines = argc > 2 ? std::atoi(argv[2]) : 500000;
    const int days = (lines + kLinesPerDay - 1) / kLinesPerDay;
    if (!bench::emptyScratchFolder(folder)) return 2;

    station::setWorkingFolder(QString::fromStdString(folder));
    station::workspace().settings().deletedHidden = true;
    ui::makeFonts();
    Clock::time_point start = Clock::now();
    writeLog(folder, lines);
    const double made = secondsSince(start);
    data::CRIA_ARQUIVOS(station::workspace(), folder, data::kProgramVersion, [](const std::string&) {});
    addUsers(folder);
    std::printf("log: %d lines over %d days, %d users, %.1f MB, made in %.1f s\n", lines, days,
                kUsers, double(fs::file_size(folder + "/LOG00.DBF")) / 1e6, made);

    const QDate middle = kFirstDay.addDays(days / 2);
    const Query queries[] = {
        {"one day, everybody", {}, middle, middle},
        {"one day, one user", "7", middle, middle},
        {"the last day, one user", "7", kFirstDay.addDays(days - 1), kFirstDay.addDays(days - 1)},
        {"a month, one user", "7", middle, middle.addDays(30)},
        {"a day with no line", {}, kFirstDay.addDays(days + 10), kFirstDay.addDays(days + 10)},
        {"the whole log, one user", "7", kFirstDay, kFirstDay.addDays(days)},
        {"the whole log, everybody", {}, kFirstDay, kFirstDay.addDays(days)},
    };

    station::openFiles({"USU", "LOG"});
    engine::WorkArea& log = *station::workspace().area("LOG");
    access::LogQueryScreen screen;
    screen.show();
    QApplication::processEvents();
    std::printf("milliseconds, first run / best of five (processor time of the best)\n");
    std::printf("%-26s %8s %31s %31s\n", "query", "lines", "Filtrar to painted", "tags alone");
    for (const Query& q : queries) {
        std::int64_t shown = 0;
        const Timing screenTime = timed([&] {
            screen.user()->codeField()->setText(q.user);
            screen.startField()->setText(q.start.toString(QStringLiteral("dd/MM/yyyy")));
            screen.endField()->setText(q.end.toString(QStringLiteral("dd/MM/yyyy")));
            screen.filterButton()->click();
            screen.grid()->repaint();
            shown = screen.grid()->KeyCount();
        });
        const Timing tagTime = timed([&] {
            access::FILTRA_CL(log, q.user, q.start, q.end);
            if (log.ordKeyCount() > 0) log.text("LOG_Desc");
        });
        std::printf("%-26s %8lld %8.2f / %6.2f (cpu %6.2f) %8.3f / %6.3f (cpu %6.3f)\n", q.name,
                    static_cast<long long>(shown), screenTime.first * 1e3, screenTime.wall * 1e3,
                    screenTime.cpu * 1e3, tagTime.first * 1e3, tagTime.wall * 1e3,
                    tagTime.cpu * 1e3);
    }
    screen.close();
    station::workspace().closeAll();
    std::printf("left in %s\n", folder.c_str());
    return 0;
}
