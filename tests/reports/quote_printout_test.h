// What the quote printout tests share: a station holding the fixture quote,
// the company and the quote settings of a receipt, and the golden files'
// date.
#pragma once

#include "station/this_station.h"
#include "reports/cp850.h"
#include "reports/print_job.h"
#include "reports/quote_receipts.h"

#include "quote_fixture.h"
#include "reports_fixture.h"
#include "support/station_fixture.h"
#include "ui/fields/gui_test.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include <string>

namespace corvane::reports::test {

// The golden files were made on 17/03/2008: today's date in the text
// becomes that one.
inline std::string withGoldenDate(std::string text) {
    const std::string today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    for (std::size_t at = text.find(today); at != std::string::npos; at = text.find(today, at))
        text.replace(at, today.size(), "17/03/2008");
    return text;
}

// The printed lines: code page 850 decoded, the printer's control bytes and
// the form feeds gone.
inline QStringList linesOf(const std::string& printed) {
    QString text = unicodeFromCp850(QByteArray::fromStdString(printed));
    text.remove(QChar(18));
    text.remove(QChar(12));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// An amount as printed ("1.234,56", "1234,56") in cents.
inline std::int64_t cents(QString amount) {
    amount.remove(u'.').replace(u',', u'.');
    bool ok = false;
    const double value = amount.toDouble(&ok);
    EXPECT_TRUE(ok) << amount.toStdString();
    return std::llround(value * 100);
}

class QuotePrintoutTest : public ui::test::GuiTest {
protected:
    QuotePrintoutTest() {
        useGoldenCompany();
        station::Settings& s = station::settings();
        s.receipt.feedLines = 2;
        configure(48, true, true);
        // The previews' temporary files stay in the test's folder.
        qputenv("TEMP", QByteArray::fromStdString(temp.file("")));
        qputenv("TMP", QByteArray::fromStdString(temp.file("")));
        addReceiptFixture(station.dir.path().string());
    }
    ~QuotePrintoutTest() override {
        setPrinterChoice({});
        qunsetenv("TEMP");
        qunsetenv("TMP");
    }

    std::string out(const std::string& name) const { return station.dir.file(name); }

    static void configure(int width, bool twoLines, bool observation) {
        station::Settings& s = station::settings();
        s.receipt.columns = QString::number(width);
        s.receipt.linesPerItem = twoLines ? QStringLiteral("2") : QStringLiteral("1");
        s.receipt.printRemarks = observation ? QStringLiteral("S") : QStringLiteral("N");
    }

    corvane::test::StationFixture station;
    corvane::test::TempDir temp;
};

}  // namespace corvane::reports::test
