// Prints one raw page to the port LPT1 and one graphic page to the printer
// named on the command line, as a report would; run by cups_queue_test.sh
// against its private print server.
//
//     cups_print_sample WORKING-FOLDER PRINTER
#include "station/this_station.h"
#include "reports/print_job.h"
#include "reports/raw_printer.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: cups_print_sample PASTA IMPRESSORA\n");
        return 2;
    }
    using namespace corvane::reports;
    corvane::station::setWorkingFolder(QString::fromLocal8Bit(argv[1]));

    TRawPrinter raw(QStringLiteral("LPT1"));
    raw.Say(0, 0, QStringLiteral("Página crua"));
    raw.SayCmp(1, 0, QStringLiteral("condensada"));
    if (!raw.End()) return 1;

    TPrintJob job(QStringLiteral("Página gráfica"), false, false,
                  {QString::fromLocal8Bit(argv[2]), QString()});
    if (!job.hasDevice()) return 1;
    job.StartPage();
    job.Say(job.nLogPixelY(), 35, QStringLiteral("Página gráfica de teste"));
    job.EndPage();
    PRINT_END(job);
    return 0;
}
