// A quote report over a large year: 50,000 quotes of 2008 by default (60 %
// finished, of 2,000 clients), the finished ones listed by date to the
// screen under both printer kinds (until the preview shows), to a PDF and
// to a text file, and one client's open quotes by deadline; each timed
// once. The folder is left for trying it in the program.
//
//   build-bench/bench/quote_report_scale [SCRATCH-FOLDER [QUOTES]]
#include <QApplication>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "station/this_station.h"
#include "data/catalogue_files.h"
#include "table_filling.h"
#include "data/engine/workspace.h"
#include "data/record_helpers.h"
#include "reports/print_job.h"
#include "reports/print_preview.h"
#include "reports/quote_reports.h"
#include "reports/text_preview.h"
#include "support/modal_driver.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace corvane;
using Clock = std::chrono::steady_clock;

// Also feeds the client code computed for `RORC_PRAZOCLI` in `main`, so it must match what
// `fillFolder` writes.
constexpr int kClients = 2000;

// `std::clock` counts processor time of this process only.
double cpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

// Wall clock and processor time: a shared machine's wall clock also counts
// the others' work.
struct Timing {
    // Both fields are set when the object is constructed, so a `Timing` declared just before some
    // work measures from there. `print` reports the time since then and can be called more than
    // once.
    Clock::time_point start = Clock::now();
    double cpu = cpuSeconds();
    void print(const char* what) const {
        std::printf("%-50s %6.2f s (processor %6.2f s)\n", what,
                    std::chrono::duration<double>(Clock::now() - start).count(), cpuSeconds() - cpu);
    }
};

std::string padded(long n, int width) { return data::padCode(std::to_string(n), width); }

// Appended without indexes, which are then built in one pass.
void fillFolder(const std::string& folder, int quotes) {
    engine::Workspace ws;
    data::CRIA_ARQUIVOS(ws, folder, data::kProgramVersion, [](const std::string&) {});
    const auto open = [&](const char* base) -> engine::WorkArea& {
        return bench::openForFilling(ws, folder, base);
    };
    engine::WorkArea& clients = open("CLI00");
    for (int c = 1; c <= kClients; ++c) {
        clients.append();
        clients.putText("CLI_Codigo", padded(c, 6));
        clients.putText("CLI_Nome", "Cliente " + std::to_string((c * 7) % kClients) + " Comércio Ltda.");
    }
    ws.closeArea();
    engine::WorkArea& headers = open("ORC00");
    const std::int64_t first = engine::Date::fromYmd(2008, 1, 1).julianDay();
    for (int i = 1; i <= quotes; ++i) {
        headers.append();
        headers.putText("ORC_Codigo", padded(i, 10));
        headers.putText("ORC_CodCli", i % 50 == 0 ? "" : padded(1 + (long(i) * 7919) % kClients, 6));
        // Spreads the quotes over the 366 days of 2008. With 50,000 quotes, quote 25,001 is
        // 25000*366/50000 = 183 days after 1 January, which is 2 July.
        const engine::Date date = engine::Date::fromJulianDay(first + std::int64_t(i - 1) * 366 / quotes);
        headers.put("ORC_Data", date);
        headers.put("ORC_Prazo", engine::Date::fromJulianDay(date.julianDay() + 15));
        // Six of the ten entries are "F", so 60 % of the quotes are finished.
        static const char* const statuses[] = {"F", "F", "F", "A", "F", "C", "F", "A", "F", "T"};
        headers.putText("ORC_Situ", statuses[i % 10]);
        // Totals run from 12.5 to 5000*12.5 = 62,500.
        headers.put("ORC_Total", double(1 + (i * 37) % 5000) * 12.5);
    }
    ws.closeAll();
    // Called a second time, once the tables are written and closed.
    data::CRIA_ARQUIVOS(ws, folder, data::kProgramVersion, [](const std::string&) {});
}

}  // namespace

int main(int argc, char** argv) {
    // Falls back to offscreen only when the variable is empty, so a platform set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::string scratch = argc > 1 ? argv[1] : "/tmp/corvane-quote-report-scale";
    const int quotes = argc > 2 ? std::atoi(argv[2]) : 50000;
    if (!bench::emptyScratchFolder(scratch)) return 2;
    fs::create_directories(scratch + "/tmp");
    // Points TEMP and TMP into the scratch folder, so anything written there by this process stays
    // inside it.
    qputenv("TEMP", QByteArray::fromStdString(scratch + "/tmp"));
    qputenv("TMP", QByteArray::fromStdString(scratch + "/tmp"));
    Timing made;
    fillFolder(scratch, quotes);
    std::printf("%d quotes of 2008, %d clients\n", quotes, kClients);
    made.print("data folder written and indexed");

    const QString folder = QString::fromStdString(scratch);
    station::setWorkingFolder(folder);
    station::workspace().settings().deletedHidden = true;
    station::Settings& s = station::settings();
    s.paths.dataPrefix = folder + QStringLiteral("/");
    s.company.name = QStringLiteral("Corvane Comércio de Papéis Ltda");
    s.company.phone = QStringLiteral("(11) 5555-0000");
    s.printer.port = QStringLiteral("LPT1");
    s.printer.headerPicture = QStringLiteral("N");
    // Collects the message boxes the reports raise. They are printed at the end, apart from those
    // containing "Sucesso".
    ui::ScriptedMessages boxes;
    const QString textFile = folder + QStringLiteral("/finalizados.txt");
    const QString pdfFile = folder + QStringLiteral("/finalizados.pdf");
    // Any dialog filtered on "*.pdf" gets the PDF path; every other request gets the text file.
    ui::ScriptedFileDialogs dialogs([&](const ui::FileDialogRequest& r) {
        return r.filter == QStringLiteral("*.pdf") ? pdfFile : textFile;
    });
    const QDate from(2008, 1, 1), to(2008, 12, 31);
    // Every run reports the same thing: the finished quotes of the whole year, sent to the given
    // output.
    const auto finished = [&](reports::ReportOutput output) {
        reports::RORC_DATAS(output, from, to, QStringLiteral("F"));
    };

    s.printer.kind = QStringLiteral("T");
    Timing textScreen;
    int pages = 0;
    // The callback is registered before the report runs. When the preview opens it records the
    // page count, prints the time up to that moment and closes the preview, so `finished` can
    // return.
    test::whenOpen<reports::TTextPreview>([&](reports::TTextPreview* preview) {
        pages = preview->pageCount();
        textScreen.print("finished by date, screen (text kind)");
        preview->close();
    });
    finished(reports::ReportOutput::Screen);
    std::printf("  %d pages\n", pages);

    // The graphic kind opens a `TPrintPreview` instead of a `TTextPreview`.
    s.printer.kind = QStringLiteral("G");
    reports::setPrinterChoice({QString(), folder + QStringLiteral("/medida.pdf")});
    Timing graphicScreen;
    test::whenOpen<reports::TPrintPreview>([&](reports::TPrintPreview* preview) {
        pages = preview->pageCount();
        graphicScreen.print("finished by date, screen (graphic kind)");
        preview->close();
    });
    finished(reports::ReportOutput::Screen);
    std::printf("  %d pages\n", pages);

    // Back to the text kind for the PDF and text-file runs.
    s.printer.kind = QStringLiteral("T");
    Timing pdf;
    finished(reports::ReportOutput::Pdf);
    pdf.print("finished by date, PDF");
    std::printf("  %.1f MB\n", double(QFileInfo(pdfFile).size()) / 1e6);

    Timing text;
    finished(reports::ReportOutput::TextFile);
    text.print("finished by date, text file");
    std::printf("  %.1f MB\n", double(QFileInfo(textFile).size()) / 1e6);

    station::openFiles({"CLI"});
    Timing client;
    // Same pattern as before: the timing ends when the client report's preview opens.
    test::whenOpen<reports::TTextPreview>([&](reports::TTextPreview* preview) {
        pages = preview->pageCount();
        client.print("one client's open quotes by deadline, screen");
        preview->close();
    });
    // The client code is the one `fillFolder` writes for quote 4: 4*7919%2000 = 1676, plus one
    // gives 1677, padded to six.
    reports::RORC_PRAZOCLI(reports::ReportOutput::Screen, from, to, QStringLiteral("A"),
                           QString::fromStdString(padded(1 + (long(4) * 7919) % kClients, 6)));
    std::printf("  %d pages\n", pages);
    station::workspace().closeAll();

    for (const auto& shown : boxes.shown) {
        if (!shown.text.contains(QStringLiteral("Sucesso")))
            std::printf("message: %s\n", shown.text.toUtf8().constData());
    }
    std::printf("left in %s\n", scratch.c_str());
    return 0;
}
