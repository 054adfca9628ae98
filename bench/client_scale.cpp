// The client list and the client pick dialog over 100,000 clients (and the
// deleted ones among them): opening up to the grid's first paint, switching
// the order, the quick search by name, paging to the end, and the pick
// dialog's whole-number phone search through its five tags; each timed once,
// wall clock and processor. The data folder is left in the scratch folder
// (emptied first) for trying it in the program; --reuse times the folder
// the last run left there as it now stands, and with --try the pick dialog
// stays open at the end for a person to use. With --round-trips each line
// also gives the calls that would each be a round trip to the file server if
// the data folder were on a network share (see data/engine/round_trips.h).
//
//   cmake -S . -B build-bench -DCORVANE_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target client_scale
//   QT_QPA_PLATFORM=offscreen build-bench/bench/client_scale [SCRATCH-FOLDER [CLIENTS]]
//       [--reuse] [--try] [--round-trips]
#include "ui/fonts.h"
#include "station/this_station.h"
#include "data/backup/data_folder.h"
#include "data/engine/round_trips.h"
#include "registers/definitions.h"
#include "registers/maintenance_screen.h"
#include "registers/order_search.h"
#include "registers/pick_dialog.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "ui/message_box.h"
#include "scratch_folder.h"

#include <QApplication>
#include <QRadioButton>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace corvane;

// Waits for the grid's paint that a step makes or asks for: arm() before
// the step, waitForPaint() after it.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* viewport) { viewport->installEventFilter(this); }
    void arm() { painted_ = false; }
    void waitForPaint() {
        while (!painted_) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted_ = true;
        return false;
    }

private:
    bool painted_ = false;
};

// What a step costs: the time since its start, wall clock (a shared
// machine's) and this program's processor time, and the round trips when
// they are counted.
class Meter {
public:
    explicit Meter(const engine::RoundTripCounter* counter) : counter_(counter) {}

    void start() {
        start_ = Clock::now();
        cpu_ = std::clock();
        if (counter_) trips_ = counter_->counted();
    }
    void report(const char* what) const {
        std::printf("%-58s %8.1f ms (processor %6.1f ms)", what,
                    std::chrono::duration<double, std::milli>(Clock::now() - start_).count(),
                    1000.0 * double(std::clock() - cpu_) / CLOCKS_PER_SEC);
        if (counter_) {
            const engine::RoundTrips t = counter_->counted() - trips_;
            std::printf("  %6lld round trips (locks %lld, reads %lld)", (long long)t.total(),
                        (long long)t.locks, (long long)t.reads);
        }
        std::printf("\n");
    }

private:
    const engine::RoundTripCounter* counter_;
    Clock::time_point start_;
    std::clock_t cpu_ = 0;
    engine::RoundTrips trips_;
};

// Runs the step and waits for what it paints.
void timed(const char* what, const std::function<void()>& step, PaintWatch& watch, Meter& meter) {
    meter.start();
    watch.arm();
    step();
    watch.waitForPaint();
    meter.report(what);
}

// Makes and shows a screen, timed up to its grid's first paint; the watch
// stays on its grid.
template <class Screen>
std::unique_ptr<Screen> opened(const char* what, const std::function<Screen*()>& make,
                               std::unique_ptr<PaintWatch>& watch, Meter& meter) {
    meter.start();
    std::unique_ptr<Screen> screen(make());
    watch = std::make_unique<PaintWatch>(screen->grid()->viewport());
    watch->arm();
    screen->show();
    watch->waitForPaint();
    meter.report(what);
    return screen;
}

// The first letters of the name half way down the name order.
QString middleName() {
    engine::WorkArea& cli = *station::workspace().area("CLI");
    cli.setOrder(2);
    cli.goTop();
    const engine::ReadPass pass(&cli);
    cli.skip(cli.ordKeyCount() / 2);
    return QString::fromStdString(cli.text("CLI_Nome")).left(6);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    const bool tryIt = args.removeAll(QStringLiteral("--try")) > 0;
    const bool reuse = args.removeAll(QStringLiteral("--reuse")) > 0;
    const bool countTrips = args.removeAll(QStringLiteral("--round-trips")) > 0;
    const std::string scratch =
        args.size() > 0 ? args[0].toStdString() : std::string("/tmp/corvane-client-scale");
    const int clients = args.size() > 1 ? args[1].toInt() : 100000;
    const std::string data = scratch + "/dados";
    if (!reuse || !fs::exists(data)) {
        // Every tenth record is made deleted: this many leave `clients` visible.
        const int records = clients + clients / 9;
        if (!bench::emptyScratchFolder(scratch)) return 2;
        const Clock::time_point start = Clock::now();
        test::fillDataFolder(data, 20, {{"CLI00", records}});
        std::printf("data folder: %d clients (%d records, every tenth deleted), made in %.1f s\n",
                    clients, records,
                    std::chrono::duration<double>(Clock::now() - start).count());
    }

    // Counting starts before the first table is opened, so that every data
    // file is known by its name.
    std::optional<engine::RoundTripCounter> counter;
    std::optional<engine::ScopedFileIo> counting;
    if (countTrips) {
        counter.emplace(engine::fileIo());
        counting.emplace(*counter);
    }
    Meter meter(counter ? &*counter : nullptr);

    station::setWorkingFolder(QString::fromStdString(data));
    station::Settings& settings = station::settings();
    settings.access.login = settings.access.permissions = settings.access.log = QStringLiteral("N");
    station::workspace().settings().deletedHidden = true;
    ui::makeFonts();
    station::openFiles({"CLI", "GRC"});
    const QString name = middleName();
    std::printf("keys of the name tag (deleted records too): %lld; searched for \"%s\"\n",
                static_cast<long long>(station::workspace().area("CLI")->ordKeyCount()),
                name.toUtf8().constData());
    // The phone search's "not found" is answered by itself while timing.
    auto boxes = std::make_unique<ui::ScriptedMessages>();

    {
        // The list screen as the menu opens it.
        std::unique_ptr<PaintWatch> watch;
        const auto screen = opened<registers::MaintenanceScreen>(
            "list: open, first paint",
            [] { return new registers::MaintenanceScreen(registers::clients(), nullptr); },
            watch, meter);
        registers::OrderSearchPanel& panel = *screen->panel();
        ui::TBrowseGrid& grid = *screen->grid();
        const auto byName = [&] {
            panel.searchBox()->setText(name);
            panel.search();
        };
        std::printf("rows the list shows: %d\n", grid.RowCount());
        timed("list: order by code", [&] { panel.radio(1)->click(); }, *watch, meter);
        timed("list: order by name", [&] { panel.radio(2)->click(); }, *watch, meter);
        timed("list: quick search by name (middle of the list)", byName, *watch, meter);
        timed("list: page to the bottom (Ctrl+PgDn)", [&] { grid.GoBottom(); }, *watch, meter);
        timed("list: one page up", [&] { grid.PageUp(); }, *watch, meter);
        timed("list: back to the top", [&] { grid.GoTop(); }, *watch, meter);
    }
    {
        QString code(6, QLatin1Char(' '));
        ui::VoTget target(&code);
        std::unique_ptr<PaintWatch> watch;
        const auto pick = opened<registers::PickDialog>(
            "pick dialog: open, first paint",
            [&] { return new registers::PickDialog(registers::clients(), target, nullptr); },
            watch, meter);
        registers::OrderSearchPanel& panel = *pick->panel();
        const auto byName = [&] {
            panel.searchBox()->setText(name);
            panel.search();
        };
        const auto unknownPhone = [&] {
            panel.searchRadio(4)->click();
            panel.searchBox()->setText(QStringLiteral("0000-0000"));
            panel.search();
        };
        timed("pick dialog: search by name", byName, *watch, meter);
        timed("pick dialog: phone not found, five tags searched", unknownPhone, *watch, meter);
        timed("pick dialog: page to the bottom", [&] { pick->grid()->GoBottom(); }, *watch, meter);
        boxes.reset();
        if (tryIt) {
            pick->exec();
            std::printf("chosen: \"%s\"\n", code.toUtf8().constData());
        }
    }
    station::workspace().closeAll();
    std::printf("data folder left in %s\n", data.c_str());
    return 0;
}
