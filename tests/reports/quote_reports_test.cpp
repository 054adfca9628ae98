// The ten quote reports: the text each makes over a fixture of quotes in
// every status, of two clients and three months (golden files, byte for
// byte), their sums against their lines, the periods without quotes, the
// page breaks, and their period and client-and-period screens.
#include "station/this_station.h"
#include "reports/quote_reports.h"
#include "reports/quote_screens.h"
#include "reports/report_table.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"

#include "quote_printout_test.h"
#include "reports_fixture.h"
#include "screen_driver.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace corvane::reports {
namespace {

using corvane::test::readFile;
using corvane::test::settleFocus;
using test::beside;
using test::button;
using test::cents;
using test::linesOf;
using test::retype;
using test::whenShown;
using test::withGoldenDate;

// The report period, March and April 2008, and the client of the by-client reports.
const QDate kFrom(2008, 3, 1);
const QDate kTo(2008, 4, 30);
const QString kClient = QStringLiteral("000007");

// Each case sets exactly one of everyClient and oneClient; byClient() tells which run() to call.
struct ReportCase {
    const char* name;
    const Report<PeriodArguments>* everyClient;
    const Report<ClientPeriodArguments>* oneClient;
    const char* golden;
    bool byClient() const { return oneClient != nullptr; }
    // The report over the period (of kClient's quotes for a report by client).
    std::function<void(ReportOutput)> over(const QDate& from = kFrom, const QDate& to = kTo) const {
        // The closure captures this, so it is valid only while the case lives. The cases in
        // kReports are static, and toFile calls the closure at once.
        return [this, from, to](ReportOutput output) {
            if (byClient())
                oneClient->run(output, {from, to, kClient});
            else
                everyClient->run(output, {from, to});
        };
    }
};
const ReportCase kReports[] = {
    {"ORC Finalizados I", &kFinishedQuotes, nullptr, "orc_finalizados.txt"},
    {"ORC Abertos I", &kOpenQuotes, nullptr, "orc_abertos.txt"},
    {"ORC Cancelados I", &kCancelledQuotes, nullptr, "orc_cancelados.txt"},
    {"ORC Abertos Prazo I", &kOpenQuotesByDeadline, nullptr, "orc_abertos_prazo.txt"},
    {"ORC Cancelados Prazo I", &kCancelledQuotesByDeadline, nullptr, "orc_cancelados_prazo.txt"},
    {"ORC Finalizados CLI I", nullptr, &kClientFinishedQuotes, "orc_finalizados_cli.txt"},
    {"ORC Abertos CLI I", nullptr, &kClientOpenQuotes, "orc_abertos_cli.txt"},
    {"ORC Cancelados CLI I", nullptr, &kClientCancelledQuotes, "orc_cancelados_cli.txt"},
    {"ORC Abertos Prazo CLI I", nullptr, &kClientOpenQuotesByDeadline, "orc_abertos_prazo_cli.txt"},
    {"ORC Cancelados Prazo CLI I", nullptr, &kClientCancelledQuotesByDeadline,
     "orc_cancelados_prazo_cli.txt"},
};

// The amounts of the report's lines (between the rule closing the block at
// the top of a page and the rule before the total) and its total.
struct Sums {
    std::vector<std::int64_t> lines;
    // Starts at -1, so a text with no total line never passes for a zero sum.
    std::int64_t total = -1;
};

// A rule opens the item section when the row above begins with "Per" or "Cliente:", and any other
// rule closes it. Within the section, each row starting with a ten-digit code adds the amount
// after its last blank.
Sums sumsOf(const QStringList& lines) {
    Sums sums;
    const QString rule(80, u'-');
    bool inLines = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QStringLiteral("Valor Total dos Orcamentos"))) {
            // The total is the text after the last colon, turned into cents.
            sums.total = cents(line.section(u':', -1).trimmed());
        } else if (line == rule) {
            // The rule after the period (or client) line opens the lines.
            const QString before = i > 0 ? lines[i - 1] : QString();
            inLines = before.startsWith(QStringLiteral("Per")) || before.startsWith(QStringLiteral("Cliente:"));
        } else if (inLines) {
            // Form feeds and blank rows inside the section are skipped without closing it.
            if (line.startsWith(u'\f') || line.trimmed().isEmpty()) continue;
            // Any other row, such as a page header after a form feed, closes the section until the
            // next rule below a period or client line reopens it.
            if (!QRegularExpression(QStringLiteral("^\\d{10} ")).match(line).hasMatch()) {
                inLines = false;
                continue;
            }
            // An amount too wide for its column would show as asterisks; none may.
            EXPECT_FALSE(line.contains(u'*')) << line.toStdString();
            sums.lines.push_back(cents(line.mid(line.lastIndexOf(u' ') + 1)));
        }
    }
    return sums;
}

class QuoteReportsTest : public test::QuotePrintoutTest {
protected:
    QuoteReportsTest() {
        // Every test starts with the report fixture added to the station's data folder.
        test::addReportFixture(station.dir.path().string());
    }

    // The report to a new text file; the messages shown are kept.
    std::string toFile(const std::function<void(ReportOutput)>& run, const std::string& file) {
        std::filesystem::remove(file);
        ui::ScriptedFileDialogs dialogs(
            [&](const ui::FileDialogRequest&) { return QString::fromStdString(file); });
        ui::ScriptedMessages boxes;
        run(ReportOutput::TextFile);
        shown = boxes.shown;
        // An empty string stands for "no file written", which the refusal tests compare against.
        return std::filesystem::exists(file) ? withGoldenDate(readFile(file)) : std::string();
    }

    std::vector<ui::ShownMessage> shown;
};

TEST_F(QuoteReportsTest, EachReportWritesItsGoldenTextAndClosesWhatItOpened) {
    for (const ReportCase& c : kReports) {
        SCOPED_TRACE(c.golden);
        // A client report runs from its screen, which has opened CLI.
        if (c.byClient()) station::openFiles({"CLI"});
        const std::string text = toFile(c.over(), out(c.golden));
        EXPECT_EQ(text, test::golden(c.golden));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, QStringLiteral("Arquivo Gerado com Sucesso"));
        // A client report must leave CLI open, as its screen had it, and close everything else it
        // opened; closeAll() then clears it for the next case.
        if (c.byClient()) {
            EXPECT_EQ(station::workspace().areas().size(), 1u);
            EXPECT_NE(station::workspace().find("CLI"), nullptr);
            station::workspace().closeAll();
        }
        EXPECT_TRUE(station::workspace().areas().empty());
    }
}

TEST_F(QuoteReportsTest, TheTotalIsTheSumOfTheLinesAndNoAmountShowsAsAsterisks) {
    // The fixture's quotes of each report, in cents, as another program
    // would add them up.
    const std::map<std::string, std::vector<std::int64_t>> expected = {
        {"orc_finalizados.txt", {452799292, 30030, 123456789}},
        {"orc_abertos.txt", {150, 300, 0, 9999999, 12345678}},
        {"orc_cancelados.txt", {150, 25000, 234567890}},
        {"orc_abertos_prazo.txt", {1010, 150, 300, 0, 9999999, 12345678}},
        {"orc_cancelados_prazo.txt", {25000, 150, 7770, 234567890}},
        {"orc_finalizados_cli.txt", {452799292, 30030}},
        {"orc_abertos_cli.txt", {0}},
        {"orc_cancelados_cli.txt", {150, 25000}},
        {"orc_abertos_prazo_cli.txt", {1010, 0}},
        {"orc_cancelados_prazo_cli.txt", {25000, 150, 7770}},
    };
    for (const ReportCase& c : kReports) {
        SCOPED_TRACE(c.golden);
        const Sums sums = sumsOf(linesOf(test::golden(c.golden)));
        EXPECT_EQ(sums.lines, expected.at(c.golden));
        std::int64_t sum = 0;
        for (const std::int64_t amount : sums.lines) sum += amount;
        // The printed total must equal the integer sum of the printed amounts, so any rounding
        // drift in the report shows here.
        EXPECT_EQ(sums.total, sum);
    }
}

TEST_F(QuoteReportsTest, APeriodWithoutQuotesIsRefusedWithNothingPrinted) {
    // The test expects none of the fixture's quotes in January 2009.
    const QDate from(2009, 1, 1), to(2009, 1, 31);
    for (const ReportCase& c : kReports) {
        SCOPED_TRACE(c.name);
        if (c.byClient()) station::openFiles({"CLI"});
        // toFile returns an empty string when no file was written.
        EXPECT_EQ(toFile(c.over(from, to), out("vazio.txt")), "");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.byClient() ? QStringLiteral("Nenhum Orçamento nesse período para este Cliente")
                                            : QStringLiteral("Nenhum Orçamento nesse período"));
        EXPECT_EQ(shown[0].title, QStringLiteral("Erro"));
        station::workspace().closeAll();
    }
    // A client with quotes in the period, none of the status: the headings
    // and a total of zero.
    station::openFiles({"CLI"});
    const QStringList lines =
        linesOf(toFile([](ReportOutput o) { kClientCancelledQuotes.run(o, {kFrom, kTo, QStringLiteral("000099")}); }, out("zero.txt")));
    // The checks below read from the end: client line, rule, rule, total.
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[lines.size() - 4].startsWith(QStringLiteral("Cliente:000099/")));
    // The rule closing the heading block, then the one before the total.
    EXPECT_EQ(lines[lines.size() - 3], QString(80, u'-'));
    EXPECT_EQ(lines[lines.size() - 2], QString(80, u'-'));
    // The zero total is "0,00" right-justified to 14 columns after the dotted label and colon.
    EXPECT_EQ(lines.last(), QStringLiteral("Valor Total dos Orcamentos.......................................:") +
                                QStringLiteral("0,00").rightJustified(14));
    station::workspace().closeAll();
    // An initial date after the final one: no quotes either.
    station::openFiles({"CLI"});
    // Initial and final dates swapped (30/04 to 01/03) count as an empty period and get the same
    // refusal.
    EXPECT_EQ(toFile([](ReportOutput o) { kClientOpenQuotes.run(o, {kTo, kFrom, kClient}); }, out("vazio.txt")), "");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Nenhum Orçamento nesse período para este Cliente"));
    station::workspace().closeAll();
}

// 70 finished quotes of client 000008 in June 2009, on days 1 to 28 in turn, more than one page
// holds.
TEST_F(QuoteReportsTest, AFullPageGoesOnOverTheNextWithItsHeadingBlock) {
    std::vector<test::RecordFields> quotes;
    for (int i = 0; i < 70; ++i) {
        // Codes 0000001000 to 0000001069, padded to ten digits so that sumsOf takes them as item
        // rows.
        quotes.push_back({{"ORC_Codigo", QStringLiteral("%1").arg(1000 + i, 10, 10, QLatin1Char('0')).toStdString()},
                          {"ORC_CodCli", "000008"},
                          {"ORC_Data", engine::Date::fromYmd(2009, 6, 1 + i % 28)},
                          {"ORC_Situ", "F"},
                          {"ORC_Total", 1000.0 + i}});
    }
    test::addRecords(station.dir.path().string() + "/ORC00.DBF", quotes);
    const std::string text =
        toFile([](ReportOutput o) { kFinishedQuotes.run(o, {QDate(2009, 6, 1), QDate(2009, 6, 30)}); }, out("paginas.txt"));
    const QStringList pages = unicodeFromCp850(QByteArray::fromStdString(text)).split(QChar(12));
    // Two pages plus what follows the last form feed.
    ASSERT_EQ(pages.size(), 3);
    const QStringList second = pages[1].split(QStringLiteral("\r\n"));
    // Page two repeats the page header (row 3), the column heading between rules, and the period
    // line closed by a rule.
    EXPECT_TRUE(second[3].endsWith(QStringLiteral("Pagina:002")));
    EXPECT_TRUE(second[6].startsWith(QStringLiteral(" Codigo    Data       Cliente")));
    EXPECT_EQ(second[7], QString(80, u'-'));
    EXPECT_EQ(second[8], QStringLiteral("Periodo:01/06/2009 a 30/06/2009"));
    EXPECT_EQ(second[9], QString(80, u'-'));
    // Quotes come in date order over both pages; the total adds them all.
    const Sums sums = sumsOf(linesOf(text));
    EXPECT_EQ(sums.lines.size(), 70u);
    // 70 × 1000,00 plus 0 + 1 + … + 69 = 2415,00 gives 72.415,00, i.e. 7241500 cents.
    EXPECT_EQ(sums.total, 70 * 100000 + 69 * 70 / 2 * 100);
}

TEST_F(QuoteReportsTest, ThePeriodScreenEmptiesAFinalDateBeforeTheInitialOneAndStaysOpen) {
    ui::ScriptedMessages boxes;
    const std::string file = out("periodo.txt");
    ui::ScriptedFileDialogs dialogs([&](const ui::FileDialogRequest&) { return QString::fromStdString(file); });
    QString initialAtStart, finalAfterCheck;
    // The callback runs once the "Datas" screen is shown, drives it, and closes it with Fechar.
    whenShown(QStringLiteral("Datas"), [&](QWidget* screen) {
        auto* from = beside<ui::VoTget>(screen, QStringLiteral("Data Inicial"));
        auto* to = beside<ui::VoTget>(screen, QStringLiteral("Data Final"));
        initialAtStart = from->text();
        // Dates are typed as ddMMyyyy digits: 01/03/2008 as the initial date and 01/02/2008, a
        // month earlier, as the final one.
        retype(from, QStringLiteral("01032008"));
        retype(to, QStringLiteral("01022008"));
        // Tab leaves the final date, which is where the check runs.
        QTest::keyClick(to, Qt::Key_Tab);
        settleFocus();
        finalAfterCheck = to->text();
        EXPECT_EQ(QApplication::focusWidget(), to);
        retype(to, QStringLiteral("30042008"));
        // The output choice that appears on Confirmar is answered with a text file, whose name the
        // scripted dialog gives.
        whenShown(QStringLiteral("Escolha ?"),
                  [](QWidget* choice) { button(choice, QStringLiteral("Arquivo Texto"))->click(); });
        button(screen, QStringLiteral("Confirmar"))->click();
        EXPECT_TRUE(screen->isVisible());
        button(screen, QStringLiteral("Fechar"))->click();
    });
    TELA_DATAS(kOpenQuotesByDeadline);
    // Before anything is typed, the initial date holds today's date.
    EXPECT_EQ(initialAtStart, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The emptied field may keep its slashes and blanks, so they are removed before checking that
    // it is empty.
    EXPECT_TRUE(finalAfterCheck.remove(u'/').trimmed().isEmpty()) << finalAfterCheck.toStdString();
    // The first of the two messages is the date error.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("A Data Final deve ser igual ou maior que a Data Inicial"));
    EXPECT_EQ(withGoldenDate(readFile(file)), test::golden("orc_abertos_prazo.txt"));
    EXPECT_TRUE(station::workspace().areas().empty());
}

TEST_F(QuoteReportsTest, TheClientScreenWantsAClientAndChecksThePeriodOnLeavingTheInitialDate) {
    ui::ScriptedMessages boxes;
    const std::string file = out("cliente.txt");
    ui::ScriptedFileDialogs dialogs([&](const ui::FileDialogRequest&) { return QString::fromStdString(file); });
    QString name, finalAfterCheck;
    whenShown(QStringLiteral("Clientes / Datas"), [&](QWidget* screen) {
        auto* code = beside<ui::VoTget>(screen, QStringLiteral("Cliente"));
        auto* from = beside<ui::VoTget>(screen, QStringLiteral("Data Inicial"));
        auto* to = beside<ui::VoTget>(screen, QStringLiteral("Data Final"));
        // Confirmar with no client code yet gives the first message.
        button(screen, QStringLiteral("Confirmar"))->click();
        // Typing "7" and leaving the field looks up the client; the name found is read from the
        // disabled field.
        retype(code, QStringLiteral("7"));
        QTest::keyClick(code, Qt::Key_Tab);
        settleFocus();
        for (ui::VoTget* field : screen->findChildren<ui::VoTget*>())
            if (!field->isEnabled()) name = field->text().trimmed();
        // The final date is set first, so leaving the initial date, a month later, triggers the
        // check on it.
        retype(to, QStringLiteral("30042008"));
        retype(from, QStringLiteral("01052008"));
        QTest::keyClick(from, Qt::Key_Tab);
        settleFocus();
        finalAfterCheck = to->text();
        EXPECT_EQ(QApplication::focusWidget(), to);
        retype(from, QStringLiteral("01032008"));
        retype(to, QStringLiteral("30042008"));
        whenShown(QStringLiteral("Escolha ?"),
                  [](QWidget* choice) { button(choice, QStringLiteral("Arquivo Texto"))->click(); });
        button(screen, QStringLiteral("Confirmar"))->click();
        EXPECT_TRUE(screen->isVisible());
        button(screen, QStringLiteral("Fechar"))->click();
    });
    TELA_DATASCLI(kClientCancelledQuotesByDeadline);
    // The name as stored: its field's 50 characters.
    EXPECT_EQ(name, QStringLiteral("Maria da Conceição Gonçalves Ribeiro de Albuquerqu"));
    EXPECT_TRUE(finalAfterCheck.remove(u'/').trimmed().isEmpty()) << finalAfterCheck.toStdString();
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("O Código do Cliente precisa ser Preenchido"));
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("A Data Final deve ser igual ou maior que a Data Inicial"));
    EXPECT_EQ(withGoldenDate(readFile(file)), test::golden("orc_cancelados_prazo_cli.txt"));
    EXPECT_TRUE(station::workspace().areas().empty());
}

}  // namespace
}  // namespace corvane::reports
