// Prints two copies of the fixture quote's 48-column receipt to the port
// LPT1, mapped to the print queue named on the command line; run by
// cups_queue_test.sh against its private print server.
//
//     cups_receipt_sample PRINTER
#include "station/config/ini_file.h"
#include "station/this_station.h"
#include "reports/quote_receipts.h"
#include "reports/report_table.h"

#include "quote_fixture.h"
#include "reports_fixture.h"
#include "support/station_fixture.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: cups_receipt_sample IMPRESSORA\n");
        return 2;
    }
    using namespace corvane;
    test::StationFixture station;
    reports::test::addReceiptFixture(station.dir.path().string());
    station::IniFile ini(station.dir.file("config.ini"));
    ini.setValue("PORTAS", "LPT1", argv[1]);
    ini.save();

    reports::test::useGoldenCompany();
    station::Settings& s = station::settings();
    s.receipt.columns = QStringLiteral("48");
    s.receipt.linesPerItem = QStringLiteral("2");
    s.receipt.printRemarks = QStringLiteral("S");
    s.receipt.feedLines = 2;
    reports::kQuoteReceipt.run(
        reports::ReportOutput::Printer,
        {QString::fromLatin1(reports::test::kReceiptQuote), reports::kReceiptFromMenu, 2});
    return 0;
}
