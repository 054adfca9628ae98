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
#include "table_filling.h"
#include "data/engine/workspace.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"
#include "quotes/quote_editor.h"
#include "quotes/quote_list.h"
#include "business/quotes/quote_records.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"

namespace {

namespace fs = std::filesystem;
using namespace corvane;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 2000, kItems = 1000, kDays = 1827;  // 2004 to 2008
constexpr int kLongQuoteLines = 200;

std::string padded(long n, int width) {
    return data::padCode(std::to_string(n), width);
}

// Lines of quote i: 1 to 19, ten on average; the middle quote has 200.
int linesOf(int i, int quotes) {
    return i == quotes / 2 ? kLongQuoteLines : 1 + (i * 31) % 19;
}

engine::Date dateOf(int i, int quotes) {
    return engine::Date::fromJulianDay(engine::Date::fromYmd(2004, 1, 1).julianDay() +
                                       std::int64_t(i - 1) * kDays / quotes);
}

// Appends without indexes (then built in one pass), as a long-used folder
// would hold them.
void fillFolder(const std::string& folder, int quotes) {
    fs::create_directories(folder);
    engine::Workspace ws;
    data::CRIA_ARQUIVOS(ws, folder, data::kProgramVersion, [](const std::string&) {});
    const auto open = [&](const char* base) -> engine::WorkArea& {
        return bench::openForFilling(ws, folder, base);
    };
    engine::WorkArea& clients = open("CLI00");
    for (int c = 1; c <= kClients; ++c) {
        clients.append();
        clients.putText("CLI_Codigo", padded(c, 6));
        clients.putText("CLI_Nome", "Cliente " + std::to_string((c * 7) % kClients) + " Ltda.");
    }
    ws.closeArea();
    engine::WorkArea& items = open("ITE00");
    for (int t = 1; t <= kItems; ++t) {
        items.append();
        items.putText("ITE_Codigo", padded(t, 10));
        items.putText("ITE_Desc", "Item de estoque número " + std::to_string(t));
        items.putText("ITE_Unid", "UN");
        items.put("ITE_Valor", double(100 + t * 37 % 90000) / 100.0);
    }
    ws.closeArea();
    engine::WorkArea& headers = open("ORC00");
    for (int i = 1; i <= quotes; ++i) {
        headers.append();
        headers.putText("ORC_Codigo", padded(i, 10));
        headers.putText("ORC_CodCli",
                        i % 50 == 0 ? "" : padded(1 + (long(i) * 7919) % kClients, 6));
        const engine::Date date = dateOf(i, quotes);
        headers.put("ORC_Data", date);
        headers.put("ORC_Prazo", engine::Date::fromJulianDay(date.julianDay() + 15));
        static const char* const statuses[] = {"F", "F", "F", "A", "F", "C", "F", "A", "F", "T"};
        headers.putText("ORC_Situ", statuses[i % 10]);
        headers.put("ORC_Total", double(linesOf(i, quotes)) * 12.5);
    }
    ws.closeArea();
    engine::WorkArea& lines = open("IOR00");
    for (int i = 1; i <= quotes; ++i) {
        for (int n = 1; n <= linesOf(i, quotes); ++n) {
            lines.append();
            lines.putText("IOR_CodORC", padded(i, 10));
            lines.putText("IOR_CodIte", padded(1 + (i + n * 13) % kItems, 10));
            lines.putText("IOR_Sequen", padded(n, 3));
            lines.put("IOR_Quant", 1.0);
            lines.put("IOR_Valor", 12.5);
        }
    }
    ws.closeArea();
    data::CRIA_ARQUIVOS(ws, folder, data::kProgramVersion, [](const std::string&) {});
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The first run, then the best of five.
void timed(const char* what, const std::function<std::string()>& run) {
    const auto once = [&](std::string& result) {
        const Clock::time_point start = Clock::now();
        result = run();
        return seconds(Clock::now() - start);
    };
    std::string result;
    const double first = once(result);
    double best = first;
    for (int i = 0; i < 5; ++i) best = std::min(best, once(result));
    std::printf("%-46s first %7.1f ms, best %7.1f ms  (%s)\n", what, first * 1e3, best * 1e3,
                result.c_str());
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
        fs::remove_all(folder);
        const Clock::time_point start = Clock::now();
        fillFolder(folder, quotes);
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
    const std::string client = padded(1 + (long(quotes / 2 + 1) * 7919) % kClients, 6);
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
