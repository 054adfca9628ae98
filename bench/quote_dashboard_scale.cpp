// The quote dashboard on a large data folder: 50,000 quotes with 500,000
// lines over the five years up to this month by default, so that the
// default period (the last twelve whole months and this one) holds about
// 10,800 of them. Times, each the first run and the best of five more: the
// figures alone for one month, the default period and the five years; the
// screen opened on the default period until painted (offscreen); the screen
// refreshed for the five years; and each export once. The folder is left
// in the scratch folder for trying it in the program; an existing one of
// the same size made today is reused.
//
//   cmake -S . -B build-bench -DCORVANE_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target quote_dashboard_scale
//   build-bench/bench/quote_dashboard_scale [SCRATCH-FOLDER [QUOTES]]
#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "business/pictures/date_text.h"
#include "business/reports/quote_dashboard.h"
#include "first_and_best.h"
#include "quote_folder.h"
#include "reports/quote_dashboard_screen.h"
#include "station/this_station.h"
#include "ui/fields/vo_tget.h"
#include "ui/file_dialogs.h"
#include "ui/fonts.h"
#include "ui/message_box.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace corvane;
using bench::Clock;
using bench::seconds;

void timed(const char* what, const std::function<std::string()>& run) {
    bench::timeFirstAndBest(what, 44, run);
}

std::string counted(const reports::QuoteDashboard& d) {
    return std::to_string(d.period.all().count) + " orçamentos lidos, " +
           std::to_string(d.months.size()) + " meses";
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::makeFonts();
    const std::string folder = argc > 1 ? argv[1] : "/tmp/corvane-quote-dashboard-scale";
    const int quotes = argc > 2 ? std::atoi(argv[2]) : 50000;
    const QDate today = QDate::currentDate();
    constexpr int kDays = 1827;
    const QDate first = today.addDays(-(kDays - 1));
    const std::string marker = folder + "/.quotes-" + std::to_string(quotes) + "-" +
                               today.toString(Qt::ISODate).toStdString();
    if (!fs::exists(marker)) {
        if (!bench::emptyScratchFolder(folder)) return 2;
        const Clock::time_point start = Clock::now();
        bench::fillQuoteFolder(
            folder,
            {quotes, engine::Date::fromYmd(first.year(), first.month(), first.day()), kDays});
        std::FILE* f = std::fopen(marker.c_str(), "w");
        std::fclose(f);
        std::printf("data folder made in %.1f s\n", seconds(Clock::now() - start));
    }

    station::setWorkingFolder(QString::fromStdString(folder));
    station::Settings& s = station::settings();
    s.paths.dataPrefix = QString::fromStdString(folder + "/");
    s.access.login = s.access.permissions = s.access.log = "N";
    s.company.name = QStringLiteral("Corvane Comércio de Papéis Ltda");
    engine::Workspace& ws = station::workspace();
    ws.settings().deletedHidden = true;
    // As the menu opens them for the screen.
    station::openFiles({"CLI", "ORC", "IOR"});
    std::printf("%u quotes, %u lines, %u clients, from %s to %s\n", ws.area("ORC")->recCount(),
                ws.area("IOR")->recCount(), ws.area("CLI")->recCount(),
                first.toString(Qt::ISODate).toLocal8Bit().constData(),
                today.toString(Qt::ISODate).toLocal8Bit().constData());

    const reports::DashboardPeriod period = reports::defaultDashboardPeriod(today);
    const QDate monthStart(today.year(), today.month(), 1);
    const auto figures = [&](QDate from, QDate to) {
        return [&ws, from, to] { return counted(reports::readQuoteDashboard(ws, from, to)); };
    };
    timed("figures: this month", figures(monthStart, period.to));
    timed("figures: default period (13 months)", figures(period.from, period.to));
    timed("figures: five years (every quote)", figures(first, today));

    timed("screen: opened on the default period, painted", [] {
        reports::QuoteDashboardScreen screen(station::thisStation(), nullptr);
        screen.show();
        screen.repaint();
        QApplication::processEvents();
        const std::string shown = counted(screen.dashboard());
        screen.close();
        return shown;
    });

    reports::QuoteDashboardScreen screen(station::thisStation(), nullptr);
    screen.show();
    QApplication::processEvents();
    timed("screen: refreshed for five years, painted", [&] {
        screen.controls().from->setText(pictures::formatDate(first));
        screen.controls().to->setText(pictures::formatDate(today));
        screen.controls().refresh->click();
        screen.repaint();
        QApplication::processEvents();
        return counted(screen.dashboard());
    });

    const QString png = QString::fromStdString(folder + "/painel.png");
    const QString pdf = QString::fromStdString(folder + "/painel.pdf");
    ui::ScriptedFileDialogs dialogs([&](const ui::FileDialogRequest& r) {
        return r.filter == QStringLiteral("*.png") ? png : pdf;
    });
    ui::ScriptedMessages boxes;
    const auto exported = [](QPushButton* button, const QString& file) {
        return [button, file] {
            button->click();
            return std::to_string(QFileInfo(file).size() / 1024) + " KB";
        };
    };
    const Clock::time_point pngStart = Clock::now();
    const std::string pngSize = exported(screen.controls().exportPng, png)();
    std::printf("%-44s %7.1f ms  (%s)\n", "export: PNG", seconds(Clock::now() - pngStart) * 1e3,
                pngSize.c_str());
    const Clock::time_point pdfStart = Clock::now();
    const std::string pdfSize = exported(screen.controls().exportPdf, pdf)();
    std::printf("%-44s %7.1f ms  (%s)\n", "export: PDF", seconds(Clock::now() - pdfStart) * 1e3,
                pdfSize.c_str());
    for (const auto& shown : boxes.shown)
        std::printf("message: %s\n", shown.text.toUtf8().constData());
    screen.close();
    ws.closeAll();
}
