// The quote list and the quote screen on a large data folder: 50,000
// quotes over five years (about 830 a month, 10,000 a year) with 500,000
// lines, 2,000 clients and 1,000 items by default. Times, each the first run
// and the best of five more, of the screens themselves (offscreen): the
// list refilled for a month, for one client (over one year and over the
// five), for a year (by date and by deadline) and for every quote; a quote
// of 200 lines opened; a line added to it. The folder is left in the scratch folder for trying it
// in the program; an existing one of the same size is reused.
//
//   cmake -S . -B build-bench -DCORVANE_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target quotes_scale
//   build-bench/bench/quotes_scale [SCRATCH-FOLDER [QUOTES]]
#include <QApplication>
#include <QRadioButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "station/this_station.h"
#include "data/catalogue.h"
#include "data/catalogue_files.h"
#include "first_and_best.h"
#include "quote_folder.h"
#include "data/engine/workspace.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"
#include "quotes/quote_editor.h"
#include "quotes/quote_list.h"
#include "business/quotes/quote_records.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace corvane;
using bench::Clock;
using bench::seconds;

using bench::padded;

void timed(const char* what, const std::function<std::string()>& run) {
    bench::timeFirstAndBest(what, 46, run);
}

std::string rows(std::int64_t n) {
    return std::to_string(n) + " linhas";
}

QDate day(int y, int m, int d) {
    return QDate(y, m, d);
}

}  // namespace

int main(int argc, char** argv) {
    // The screens are measured as they run, painted offscreen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::string folder = argc > 1 ? argv[1] : "/tmp/corvane-quotes-scale";
    const int quotes = argc > 2 ? std::atoi(argv[2]) : 50000;
    const std::string marker = folder + "/.quotes-" + std::to_string(quotes);
    if (!fs::exists(marker)) {
        if (!bench::emptyScratchFolder(folder)) return 2;
        const Clock::time_point start = Clock::now();
        bench::fillQuoteFolder(folder, {quotes});
        std::FILE* f = std::fopen(marker.c_str(), "w");
        std::fclose(f);
        std::printf("data folder made in %.1f s\n", seconds(Clock::now() - start));
    }

    station::setWorkingFolder(QString::fromStdString(folder));
    station::settings().paths.dataPrefix = QString::fromStdString(folder + "/");
    station::settings().access.login = station::settings().access.permissions = station::settings().access.log = "N";
    engine::Workspace& ws = station::workspace();
    ws.settings().deletedHidden = true;
    station::openFiles({"CLI", "ITE", "ORC", "TOR", "IOR"});
    std::printf("%u quotes, %u lines, %u clients\n", ws.area("ORC")->recCount(),
                ws.area("IOR")->recCount(), ws.area("CLI")->recCount());

    // The list refilled as "Filtrar" does it: the snapshot, the grid moved to
    // its first row and painted.
    quotes::QuoteList list(nullptr);
    list.show();
    QApplication::processEvents();
    const auto& c = list.controls();
    const auto refill = [&](const QDate& from, const QDate& to, const std::string& client,
                            int sort) {
        c.from->setText(from.toString("dd/MM/yyyy"));
        c.to->setText(to.toString("dd/MM/yyyy"));
        c.client->setText(QString::fromStdString(client));
        c.sort[std::size_t(sort)]->setChecked(true);
        return [&list] {
            list.filterNow();
            QApplication::processEvents();
            return rows(list.controls().grid->KeyCount());
        };
    };
    // The client of the quote after the long one (every 50th quote has none).
    const std::string client = bench::quoteClient(quotes / 2 + 1);
    timed("list: one month by date", refill(day(2007, 6, 1), day(2007, 6, 30), "", 0));
    timed("list: one year by date", refill(day(2007, 1, 1), day(2007, 12, 31), "", 0));
    timed("list: one year by deadline", refill(day(2007, 1, 1), day(2007, 12, 31), "", 1));
    timed("list: one client, one year", refill(day(2007, 1, 1), day(2007, 12, 31), client, 0));
    timed("list: one client, five years", refill(day(2004, 1, 1), day(2008, 12, 31), client, 0));
    timed("list: five years (every quote)", refill(day(2004, 1, 1), day(2008, 12, 31), "", 0));

    // The quote of 200 lines, opened for "Continuar" as the list's button
    // opens it (its record found, the screen built, shown and painted).
    const QString longQuote = QString::fromStdString(padded(quotes / 2, 10));
    engine::WorkArea& headers = *ws.area("ORC");
    const auto standOnLongQuote = [&] {
        headers.setOrder(1);
        data::seekText(headers, longQuote.toStdString());
    };
    standOnLongQuote();
    headers.rlock();
    headers.putText("ORC_Situ", "A");
    headers.commit();
    headers.unlock();
    timed("quote of 200 lines: opened", [&] {
        standOnLongQuote();
        quotes::QuoteEditor editor(quotes::QuoteMode::Continuar, list, nullptr);
        editor.show();
        QApplication::processEvents();
        return "total " + editor.controls().total->text().toStdString();
    });
    // A line added through the screen: written, the total recomputed from
    // the table, the grid painted again.
    standOnLongQuote();
    quotes::QuoteEditor editor(quotes::QuoteMode::Continuar, list, nullptr);
    editor.show();
    QApplication::processEvents();
    timed("quote of 200 lines: line added", [&] {
        editor.controls().item->setText(QStringLiteral("0000000007"));
        editor.controls().addItem->click();
        QApplication::processEvents();
        return std::to_string(editor.controls().lines->KeyCount()) + " linhas";
    });
    editor.close();
    list.close();
    ws.closeAll();
}
