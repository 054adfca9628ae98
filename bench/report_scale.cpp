// The client list of a large register (100,000 clients by default) to a
// text file, to a PDF and to the print preview of the graphic kind, each
// timed once, with the parts the time goes to: reading the clients in name
// order, writing the text, converting it to PDF, recording the preview's
// pages. Runs offscreen; the folder is left in the scratch folder (emptied
// first) for trying it in the program. With --round-trips each line also
// gives the calls that would each be a round trip to the file server if the
// folder were on a network share (see data/engine/round_trips.h).
//
//   cmake -S . -B build-bench -DCORVANE_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target report_scale
//   build-bench/bench/report_scale [SCRATCH-FOLDER [CLIENTS]] [--round-trips]
#include "station/this_station.h"
#include "data/catalogue.h"
#include "data/catalogue_files.h"
#include "data/engine/round_trips.h"
#include "table_filling.h"
#include "reports/client_reports.h"
#include "reports/print_job.h"
#include "reports/print_preview.h"
#include "reports/text_preview.h"
#include "reports/text_to_pdf.h"
#include "support/modal_driver.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "scratch_folder.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace engine = corvane::engine;
namespace reports = corvane::reports;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time of this program so far: the wall clock of a shared machine
// also counts the others' work.
double cpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

// The round trips counted so far, when they are.
const engine::RoundTripCounter* counter = nullptr;

struct Timing {
    Clock::time_point start = Clock::now();
    double cpu = cpuSeconds();
    engine::RoundTrips trips = counter ? counter->counted() : engine::RoundTrips{};
    void print(const char* what) const {
        std::printf("%-44s %6.2f s (processor %6.2f s)", what, secondsSince(start),
                    cpuSeconds() - cpu);
        if (counter) std::printf("  %8lld round trips", (long long)(counter->counted() - trips).total());
        std::printf("\n");
    }
};

// Clients with names in no particular order, every field of the list filled.
void fillClients(const std::string& folder, int count) {
    engine::Workspace ws;
    engine::WorkArea& cli = corvane::bench::openForFilling(ws, folder, "CLI00");
    const char* first[] = {"José", "Maria", "Conceição", "Antônio", "Lúcia", "João", "Ângela", "Luís"};
    const char* last[] = {"da Silva", "Gonçalves", "Müller", "Araújo", "Ribeiro", "Simões"};
    for (int i = 1; i <= count; ++i) {
        const int mixed = int((long(i) * 7919) % 100003);
        std::string code = std::to_string(i);
        code.insert(0, 6 - code.size(), '0');
        cli.append();
        cli.putText("CLI_Codigo", code);
        cli.putText("CLI_Nome", std::string(first[mixed % 8]) + " " + last[mixed % 6] + " " +
                                    std::to_string(mixed));
        cli.putText("CLI_Fone1", "(11) 3333-" + std::to_string(1000 + mixed % 9000));
        cli.putText("CLI_Celula", "(11) 9" + std::to_string(1000 + mixed % 9000) + "-0000");
        cli.put("CLI_DNasc", engine::Date::fromYmd(1950 + mixed % 50, 1 + mixed % 12, 1 + mixed % 28));
    }
    ws.closeAll();
    corvane::data::CRIA_ARQUIVOS(ws, folder, corvane::data::kProgramVersion,
                                 [](const std::string&) {});
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    const bool countTrips = args.removeAll(QStringLiteral("--round-trips")) > 0;
    const std::string scratch =
        args.size() > 0 ? args[0].toStdString() : std::string("/tmp/corvane-report-scale");
    const int clients = args.size() > 1 ? args[1].toInt() : 100000;
    // Counting starts before the first table is opened, so that every data
    // file is known by its name.
    std::optional<engine::RoundTripCounter> counting;
    std::optional<engine::ScopedFileIo> installed;
    if (countTrips) {
        counting.emplace(engine::fileIo());
        installed.emplace(*counting);
        counter = &*counting;
    }
    if (!corvane::bench::emptyScratchFolder(scratch)) return 2;
    fs::create_directories(scratch + "/tmp");
    qputenv("TEMP", QByteArray::fromStdString(scratch + "/tmp"));
    qputenv("TMP", QByteArray::fromStdString(scratch + "/tmp"));

    const QString folder = QString::fromStdString(scratch);
    corvane::station::setWorkingFolder(folder);
    engine::Workspace& ws = corvane::station::workspace();
    ws.settings().deletedHidden = true;
    corvane::data::CRIA_ARQUIVOS(ws, scratch, corvane::data::kProgramVersion,
                                 [](const std::string&) {});
    Timing made;
    fillClients(scratch, clients);
    std::printf("%d clients\n", clients);
    made.print("clients written and indexed");

    corvane::station::Settings& s = corvane::station::settings();
    s.company.name = QStringLiteral("Corvane Comércio de Papéis Ltda");
    s.company.phone = QStringLiteral("(11) 5555-0000");
    s.printer.port = QStringLiteral("LPT1");
    s.printer.headerPicture = QStringLiteral("N");
    corvane::ui::ScriptedMessages boxes;
    const QString textFile = folder + QStringLiteral("/lista.txt");
    const QString pdfFile = folder + QStringLiteral("/lista.pdf");
    corvane::ui::ScriptedFileDialogs dialogs([&](const corvane::ui::FileDialogRequest& r) {
        return r.filter == QStringLiteral("*.pdf") ? pdfFile : textFile;
    });

    {
        Timing walk;
        corvane::station::openFiles({"CLI"});
        engine::WorkArea& cli = *ws.area("CLI");
        cli.setOrder(2);
        long read = 0;
        {
            // As the report reads them.
            const engine::ReadPass pass(&cli);
            for (cli.goTop(); !cli.eof(); cli.skip())
                read += cli.stored("CLI_Nome").empty() ? 0 : 1;
        }
        ws.closeAll();
        walk.print("reading the clients in name order");
        std::printf("  %ld names read\n", read);
    }

    s.printer.kind = QStringLiteral("T");
    Timing text;
    reports::REL_CLI(reports::ReportOutput::TextFile, QStringLiteral("Nome"));
    text.print("text file (text kind)");
    std::printf("  %.1f MB\n", double(QFileInfo(textFile).size()) / 1e6);

    s.printer.kind = QStringLiteral("G");
    Timing pdf;
    reports::REL_CLI(reports::ReportOutput::Pdf, QStringLiteral("Nome"));
    pdf.print("PDF (graphic kind)");
    Timing conversion;
    QString error;
    reports::convertTextToPdf(folder + QStringLiteral("/pdftemp.txt"), pdfFile, error);
    conversion.print("  of which the conversion of the text");
    std::printf("  %.1f MB\n", double(QFileInfo(pdfFile).size()) / 1e6);

    reports::setPrinterChoice({QString(), folder + QStringLiteral("/medida.pdf")});
    Timing screen;
    int pages = 0;
    corvane::test::whenOpen<reports::TPrintPreview>([&](reports::TPrintPreview* preview) {
        pages = preview->pageCount();
        screen.print("screen (graphic kind), until the preview shows");
        preview->close();
    });
    reports::REL_CLI(reports::ReportOutput::Screen, QStringLiteral("Nome"));
    std::printf("  %d pages\n", pages);

    s.printer.kind = QStringLiteral("T");
    Timing textScreen;
    corvane::test::whenOpen<reports::TTextPreview>([&](reports::TTextPreview* preview) {
        textScreen.print("screen (text kind), until the preview shows");
        preview->close();
    });
    reports::REL_CLI(reports::ReportOutput::Screen, QStringLiteral("Nome"));

    for (const auto& shown : boxes.shown) {
        if (!shown.text.contains(QStringLiteral("Sucesso")))
            std::printf("message: %s\n", shown.text.toUtf8().constData());
    }
    std::printf("left in %s\n", scratch.c_str());
    return 0;
}
