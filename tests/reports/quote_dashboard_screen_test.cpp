// The "Painel de Orçamentos" screen over the hand-counted quotes of
// dashboard_fixture.h: its figures, every chart's values, the period's
// checks and the export to PNG and PDF.
#include "reports/quote_dashboard_screen.h"

#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTest>
#include <QHelpEvent>
#include <QToolTip>
#include <regex>

#include "business/pictures/date_text.h"
#include "business/reports/dashboard_fixture.h"
#include "reports/quote_dashboard_charts.h"
#include "station/this_station.h"
#include "support/gui_wait.h"
#include "support/run_command.h"
#include "ui/fields/vo_tget.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"

namespace corvane::reports {
namespace {

std::vector<double> valuesOf(const QBarSet& set) {
    std::vector<double> values;
    for (int i = 0; i < set.count(); ++i) values.push_back(set.at(i));
    return values;
}

QStringList categoriesOf(QChart& chart, Qt::Orientation orientation) {
    const auto axes = chart.axes(orientation);
    auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(axes.first());
    return axis ? axis->categories() : QStringList();
}

// The screen shown over the fixture's quotes, on the tests' period.
class QuoteDashboardScreenTest : public ::testing::Test {
protected:
    // SetUp adds the fixture's quotes only after both members are built. Each test that counts
    // those quotes first refreshes through choosePeriod; OpensOnTheDefaultPeriod, which does not,
    // sees none of them. The ASSERT stops the test if the window never becomes exposed.
    void SetUp() override {
        addDashboardQuotes(f);
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    }
    // The close is checked to have taken effect before the members, the screen among them, are
    // destroyed.
    void TearDown() override {
        screen.close();
        EXPECT_TRUE(test::waitUntil([this] { return !screen.isVisible(); }));
    }

    // Both dates go in as the screen's date text, then refresh is clicked. Text that is empty or
    // out of order is typed directly in AMissingOrReversedPeriodIsRefused instead.
    void choosePeriod(const QDate& from, const QDate& to) {
        screen.controls().from->setText(pictures::formatDate(from));
        screen.controls().to->setText(pictures::formatDate(to));
        screen.controls().refresh->click();
    }

    // Declared before screen, so it is built first; both work on the same station.
    test::QuotesFixture f{station::thisStation()};
    QuoteDashboardScreen screen{station::thisStation(), nullptr};
};

TEST_F(QuoteDashboardScreenTest, OpensOnTheDefaultPeriod) {
    // The default period depends on today, so it is taken from the same function rather than from
    // fixed dates.
    const DashboardPeriod period = defaultDashboardPeriod(QDate::currentDate());
    EXPECT_EQ(screen.controls().from->text(), pictures::formatDate(period.from));
    EXPECT_EQ(screen.controls().to->text(), pictures::formatDate(period.to));
    // The fixture's quotes are of 2007 and 2008: none today.
    EXPECT_EQ(screen.controls().figures.count->text(), QStringLiteral("0"));
    EXPECT_EQ(screen.controls().figures.conversion->text(), QStringLiteral("—"));
    // The default period spans 13 month entries.
    EXPECT_EQ(screen.dashboard().months.size(), 13u);
}

// Counts 2+4+2+1 = 9; amounts 250,70+5.510,10+100,09+700,00 = 6.560,89. Average 6.560,89/9 =
// 728,987, which shows as 728,99. Conversion is finished over decided: 4/(4+2) = 66,7 %.
TEST_F(QuoteDashboardScreenTest, FiguresAreTheHandCountedOnes) {
    choosePeriod(kDashboardFrom, kDashboardTo);
    const QuoteDashboardScreen::Figures& figures = screen.controls().figures;
    const std::vector<std::pair<QLabel*, QString>> expected = {
        {figures.count, QStringLiteral("9")},
        {figures.total, QStringLiteral("R$ 6.560,89")},
        {figures.average, QStringLiteral("R$ 728,99")},
        {figures.conversion, QStringLiteral("66,7 %")},
        {figures.open, QStringLiteral("2 · R$ 250,70")},
        {figures.finished, QStringLiteral("4 · R$ 5.510,10")},
        {figures.cancelled, QStringLiteral("2 · R$ 100,09")},
        {figures.other, QStringLiteral("1 · R$ 700,00")},
    };
    for (const auto& [label, text] : expected) EXPECT_EQ(label->text(), text);
    EXPECT_TRUE(figures.other->isVisible());
    EXPECT_TRUE(
        screen.controls().heading->text().contains(QStringLiteral("01/11/2007 a 29/02/2008")));

    // The other status appears only in February 2008 (see the bars below), so November to December
    // leaves that label hidden.
    choosePeriod(QDate(2007, 11, 1), QDate(2007, 12, 31));
    EXPECT_FALSE(figures.other->isVisible());  // nothing but the usual statuses then
}

TEST_F(QuoteDashboardScreenTest, EveryChartHoldsTheMonthsAndClientsValues) {
    choosePeriod(kDashboardFrom, kDashboardTo);
    // The month over its year, as rich text.
    const QStringList months = {"nov<br>2007", "dez<br>2007", "jan<br>2008", "fev<br>2008"};

    QChart& totals = *screen.controls().months->chart();
    EXPECT_EQ(categoriesOf(totals, Qt::Horizontal), months);
    ASSERT_EQ(totals.series().size(), 1);
    auto* stacked = qobject_cast<QStackedBarSeries*>(totals.series().first());
    ASSERT_TRUE(stacked);
    // One set per status, in this order, one value per month. Each row sums to that status's
    // figure, e.g. 250,50+0,20 = 250,70 open. Each column sums to the month's total, e.g. January
    // 0,20+1.510,00+99,99 = 1.610,19.
    const std::vector<std::pair<QString, std::vector<double>>> bars = {
        {QStringLiteral("Em aberto"), {250.50, 0, 0.20, 0}},
        {QStringLiteral("Finalizados"), {4000.10, 0, 1510.00, 0}},
        {QStringLiteral("Cancelados"), {0, 0, 99.99, 0.10}},
        {QStringLiteral("Outras situações"), {0, 0, 0, 700.00}},
    };
    ASSERT_EQ(stacked->count(), int(bars.size()));
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const QBarSet& set = *stacked->barSets()[qsizetype(i)];
        EXPECT_EQ(set.label(), bars[i].first);
        EXPECT_EQ(valuesOf(set), bars[i].second) << bars[i].first.toStdString();
    }

    QChart& conversion = *screen.controls().conversion->chart();
    EXPECT_EQ(categoriesOf(conversion, Qt::Horizontal), months);
    auto* line = qobject_cast<QLineSeries*>(conversion.series().first());
    ASSERT_TRUE(line);
    // December decided nothing: no point of its own.
    EXPECT_EQ(line->points(), (QList<QPointF>{{0, 100.0}, {2, 66.7}, {3, 0.0}}));

    QChart& clients = *screen.controls().clients->chart();
    // Each client category shows a name cut with an ellipsis, "&" escaped for rich text, or an
    // unregistered client by its code, and the total under it. Clients are in ascending order of
    // total.
    EXPECT_EQ(categoriesOf(clients, Qt::Vertical),
              (QStringList{"Ana Lúcia Comércio de P…<br>R$ 1.000,10",
                           "Bruno &amp; Filhos Ltda.<br>R$ 1.500,00",
                           "000003 (não cadastrado)<br>R$ 3.000,00"}));
    auto* horizontal = qobject_cast<QHorizontalBarSeries*>(clients.series().first());
    ASSERT_TRUE(horizontal);
    EXPECT_EQ(valuesOf(*horizontal->barSets().first()),
              (std::vector<double>{1000.10, 1500.00, 3000.00}));
}

// Over 24 months the horizontal axis is a QCategoryAxis of years, so categoriesOf would find
// nothing here.
TEST_F(QuoteDashboardScreenTest, ALongerPeriodNamesItsYearsUnderTheBars) {
    choosePeriod(QDate(2007, 1, 1), QDate(2008, 12, 31));
    for (QChartView* view : {screen.controls().months, screen.controls().conversion}) {
        const auto axes = view->chart()->axes(Qt::Horizontal);
        ASSERT_EQ(axes.size(), 1);
        auto* years = qobject_cast<QCategoryAxis*>(axes.first());
        ASSERT_TRUE(years);
        EXPECT_EQ(years->categoriesLabels(), (QStringList{"2007", "2008"}));
        // Bars sit at 0..23; 11.5 falls between December 2007 (11) and January 2008 (12).
        EXPECT_DOUBLE_EQ(years->endValue(QStringLiteral("2007")), 11.5);  // after its 12 months
    }
    auto* stacked =
        qobject_cast<QStackedBarSeries*>(screen.controls().months->chart()->series().first());
    ASSERT_TRUE(stacked);
    EXPECT_EQ(stacked->barSets().first()->count(), 24);
}

TEST_F(QuoteDashboardScreenTest, AMonthsHoverTellsItsCounts) {
    choosePeriod(kDashboardFrom, kDashboardTo);
    QChartView& view = *screen.controls().months;
    QChart& chart = *view.chart();
    // Halfway up January's finished part of its bar.
    const QPointF inBar = chart.mapToPosition({2, 0.20 + 1510.00 / 2}, chart.series().first());
    QTest::mouseMove(view.viewport(), view.mapFromScene(inBar));
    EXPECT_TRUE(test::waitUntil([] {
        return QToolTip::text().contains(QStringLiteral("jan/2008"));
    })) << QToolTip::text().toStdString();
    // The pointer at rest on the bar: the view's tooltip event keeps the tip
    // up instead of taking it down (it would be gone within a second).
    const QPoint rest = view.mapFromScene(inBar);
    // A ToolTip help event sent directly stands for the pointer resting at that point.
    QHelpEvent help(QEvent::ToolTip, rest, view.viewport()->mapToGlobal(rest));
    QApplication::sendEvent(view.viewport(), &help);
    // qWaitFor returns false only if the tip stayed visible for the whole second.
    EXPECT_FALSE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 1000));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("jan/2008")));
    QToolTip::hideText();
    EXPECT_TRUE(test::waitUntil([] { return !QToolTip::isVisible(); }));

    // January has no other status, so its tip has no "Outras situações" line, while February's has
    // one.
    EXPECT_EQ(monthTip(screen.dashboard().months[2]),
              QStringLiteral("jan/2008\n4 orçamento(s), R$ 1.610,19\nEm aberto: 1, R$ 0,20\n"
                             "Finalizados: 2, R$ 1.510,00\nCancelados: 1, R$ 99,99"));
    EXPECT_EQ(monthTip(screen.dashboard().months[3]),
              QStringLiteral("fev/2008\n2 orçamento(s), R$ 700,10\nEm aberto: 0, R$ 0,00\n"
                             "Finalizados: 0, R$ 0,00\nCancelados: 1, R$ 0,10\n"
                             "Outras situações: 1, R$ 700,00"));
}

TEST_F(QuoteDashboardScreenTest, AMissingOrReversedPeriodIsRefused) {
    // A valid period is shown first, so that its count of 9 can be checked to survive each refused
    // refresh.
    choosePeriod(kDashboardFrom, kDashboardTo);
    struct Case {
        const char* what;
        QString from, to;
    };
    const std::vector<Case> cases = {
        {"reversed", QStringLiteral("01/03/2008"), QStringLiteral("29/02/2008")},
        {"no initial date", QString(), QStringLiteral("29/02/2008")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Captures the message boxes shown during this case; exactly one warning is expected per
        // case.
        ui::ScriptedMessages boxes;
        screen.controls().from->setText(c.from);
        screen.controls().to->setText(c.to);
        screen.controls().refresh->click();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::Warning);
        // What was shown stays.
        EXPECT_EQ(screen.controls().figures.count->text(), QStringLiteral("9"));
    }
}

TEST_F(QuoteDashboardScreenTest, ExportsAReadableImageAndPdf) {
    choosePeriod(kDashboardFrom, kDashboardTo);
    // Given without an extension; the image is read back from png + ".png" below.
    const QString png = QString::fromStdString(f.station.dir.file("painel"));
    const QString pdf = QString::fromStdString(f.station.dir.file("painel.PDF"));
    // The answer depends on the filter: "*.png" gets the image path, and any other request gets
    // the PDF path.
    ui::ScriptedFileDialogs dialogs([&](const ui::FileDialogRequest& r) {
        return r.filter == QStringLiteral("*.png") ? png : pdf;
    });
    ui::ScriptedMessages boxes;
    screen.controls().exportPng->click();
    screen.controls().exportPdf->click();
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const auto& shown : boxes.shown) EXPECT_EQ(shown.kind, ui::MessageKind::Information);

    const QImage image(png + QStringLiteral(".png"));
    ASSERT_FALSE(image.isNull());
    // The image is twice the board's size in each direction.
    EXPECT_EQ(image.size(), screen.controls().board->size() * 2);
    // Charts drawn, not a blank page: the finished bars' dark green is there.
    bool green = false;
    // Samples every second pixel in each direction, a quarter of them, and stops at the first
    // exact match of the finished colour.
    for (int y = 0; y < image.height() && !green; y += 2)
        for (int x = 0; x < image.width() && !green; x += 2)
            green = image.pixelColor(x, y) == finishedLook().colour;
    EXPECT_TRUE(green);

    const test::CommandResult info =
        test::runCommand("pdfinfo " + test::shellQuote(pdf.toStdString()));
    ASSERT_EQ(info.exitCode, 0) << info.out;
    EXPECT_TRUE(std::regex_search(info.out, std::regex("Pages: +1\n"))) << info.out;
    // 842 × 595 points is A4 with the width greater than the height, i.e. landscape.
    EXPECT_NE(info.out.find("842 x 595 pts (A4)"), std::string::npos) << info.out;  // landscape
    const std::string page = f.station.dir.file("pagina");
    // With -singlefile, pdftoppm writes page + ".png" at 30 dpi, checking that the PDF can be
    // rendered at all.
    ASSERT_EQ(test::runCommand("pdftoppm -r 30 -png -singlefile " +
                               test::shellQuote(pdf.toStdString()) + " " + test::shellQuote(page))
                  .exitCode,
              0);
    EXPECT_FALSE(QImage(QString::fromStdString(page + ".png")).isNull());
}

TEST_F(QuoteDashboardScreenTest, AnExportThatCannotBeWrittenSaysSoAndACancelledOneNothing) {
    ui::ScriptedMessages boxes;
    {
        // Built without an answering function, and the test expects each of the two requests to be
        // recorded and no message box to follow. The block ends it before the next dialogs object
        // is built.
        ui::ScriptedFileDialogs cancelled;
        screen.controls().exportPng->click();
        screen.controls().exportPdf->click();
        EXPECT_EQ(cancelled.asked.size(), 2u);
    }
    EXPECT_TRUE(boxes.shown.empty());
    // The "falta" folder is not created here, so both writes are expected to fail with the "Não
    // foi possível gravar o arquivo" warning.
    const QString nowhere = QString::fromStdString(f.station.dir.file("falta/painel"));
    ui::ScriptedFileDialogs dialogs([&](const ui::FileDialogRequest&) { return nowhere; });
    screen.controls().exportPng->click();
    screen.controls().exportPdf->click();
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const auto& shown : boxes.shown) {
        EXPECT_EQ(shown.kind, ui::MessageKind::Warning);
        EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Não foi possível gravar o arquivo")))
            << shown.text.toStdString();
    }
}

}  // namespace
}  // namespace corvane::reports
