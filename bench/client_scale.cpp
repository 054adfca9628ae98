// The client list and the client pick dialog over 100,000 clients (and the
// deleted ones among them): opening up to the grid's first paint, switching
// the order, the quick search by name, paging to the end, and the pick
// dialog's whole-number phone search through its five tags; each timed once,
// wall clock and processor. The data folder is left in the scratch folder
// (emptied first) for trying it in the program; with --try the pick dialog
// stays open at the end for a person to use.
//
//   cmake -S . -B build-bench -DCORVANE_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target client_scale
//   QT_QPA_PLATFORM=offscreen build-bench/bench/client_scale [SCRATCH-FOLDER [CLIENTS]] [--try]
#include <QAbstractScrollArea>
#include <QApplication>
#include <QRadioButton>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/fonts.h"
#include "app/global_settings.h"
#include "app/station.h"
#include "data/backup/data_folder.h"
#include "registers/definitions.h"
#include "registers/maintenance_screen.h"
#include "registers/order_search.h"
#include "registers/pick_dialog.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "ui/message_box.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace corvane;

// Waits for the grid's next paint, which the step has asked for.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* viewport) { viewport->installEventFilter(this); }
    void waitForPaint() {
        painted_ = false;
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

// Runs the step and waits for what it paints; prints the time taken, wall
// clock (a shared machine's) and this program's processor time.
void timed(const char* what, const std::function<void()>& step, PaintWatch& watch) {
    const Clock::time_point start = Clock::now();
    const std::clock_t cpu = std::clock();
    step();
    watch.waitForPaint();
    std::printf("%-58s %8.1f ms (processor %6.1f ms)\n", what,
                std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC);
}

QString middleName() {
    engine::WorkArea& cli = *app::workspace().area("CLI");
    cli.setOrder(2);
    cli.goTop();
    cli.skip(cli.ordKeyCount() / 2);
    return QString::fromStdString(cli.text("CLI_Nome")).left(6);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    const bool tryIt = args.removeAll(QStringLiteral("--try")) > 0;
    const std::string scratch =
        args.size() > 0 ? args[0].toStdString() : std::string("/tmp/corvane-client-scale");
    const int clients = args.size() > 1 ? args[1].toInt() : 100000;
    // Every tenth record is made deleted: this many give `clients` visible.
    const int records = clients + clients / 9;
    const std::string data = scratch + "/dados";
    fs::remove_all(scratch);

    Clock::time_point start = Clock::now();
    test::fillDataFolder(data, 20, {{"CLI00", records}});
    std::printf("data folder: %d clients (%d records, every tenth deleted), made in %.1f s\n",
                clients, records, std::chrono::duration<double>(Clock::now() - start).count());

    app::setWorkingFolder(QString::fromStdString(data));
    app::globals().AMB_LOGINSN = app::globals().AMB_PERSN = app::globals().AMB_LOGSN =
        QStringLiteral("N");
    app::workspace().settings().deletedHidden = true;
    app::makeFonts();
    app::openFiles({"CLI", "GRC"});
    const QString name = middleName();
    std::printf("keys of the name tag (deleted records too): %lld; searched for \"%s\"\n",
                static_cast<long long>(app::workspace().area("CLI")->ordKeyCount()),
                name.toUtf8().constData());
    // The not-found message of the phone search is answered by itself.
    auto boxes = std::make_unique<ui::ScriptedMessages>();

    {
        // The list screen as the menu opens it.
        registers::MaintenanceScreen* screen = nullptr;
        std::unique_ptr<PaintWatch> watch;
        start = Clock::now();
        const std::clock_t cpu = std::clock();
        screen = new registers::MaintenanceScreen(registers::clients(), nullptr);
        watch = std::make_unique<PaintWatch>(screen->grid()->viewport());
        screen->show();
        watch->waitForPaint();
        std::printf("%-58s %8.1f ms (processor %6.1f ms)\n", "list: open, first paint",
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                    1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC);
        registers::OrderSearchPanel& panel = *screen->panel();
        ui::TBrowseGrid& grid = *screen->grid();
        timed(
            "list: order by code", [&] { panel.radio(1)->click(); }, *watch);
        timed(
            "list: order by name", [&] { panel.radio(2)->click(); }, *watch);
        timed(
            "list: quick search by name (middle of the list)",
            [&] {
                panel.searchBox()->setText(name);
                panel.search();
            },
            *watch);
        timed(
            "list: page to the bottom (Ctrl+PgDn)", [&] { grid.GoBottom(); }, *watch);
        timed(
            "list: one page up", [&] { grid.PageUp(); }, *watch);
        timed(
            "list: back to the top", [&] { grid.GoTop(); }, *watch);
        delete screen;
    }
    {
        QString code(6, QLatin1Char(' '));
        ui::VoTget target(&code);
        registers::PickDialog* pick = nullptr;
        std::unique_ptr<PaintWatch> watch;
        start = Clock::now();
        const std::clock_t cpu = std::clock();
        pick = new registers::PickDialog(registers::clients(), target, nullptr);
        watch = std::make_unique<PaintWatch>(pick->grid()->viewport());
        pick->show();
        watch->waitForPaint();
        std::printf("%-58s %8.1f ms (processor %6.1f ms)\n", "pick dialog: open, first paint",
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                    1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC);
        registers::OrderSearchPanel& panel = *pick->panel();
        timed(
            "pick dialog: search by name",
            [&] {
                panel.searchBox()->setText(name);
                panel.search();
            },
            *watch);
        timed(
            "pick dialog: phone not found, five tags searched",
            [&] {
                panel.searchRadio(4)->click();
                panel.searchBox()->setText(QStringLiteral("0000-0000"));
                panel.search();
            },
            *watch);
        timed(
            "pick dialog: page to the bottom", [&] { pick->grid()->GoBottom(); }, *watch);
        boxes.reset();
        if (tryIt) pick->exec();
        delete pick;
    }
    app::workspace().closeAll();
    std::printf("data folder left in %s\n", data.c_str());
    return 0;
}
