/*
 * Builds the dashboard's three Qt charts from a QuoteDashboard, along with the money, count, rate
 * and status texts that the screen shares. Each chart starts from newChart, which sets a bold
 * title and Brazilian number formatting. The month-totals and conversion charts both take their x
 * axis from monthAxis, so a month's bar and its point stand at the same index, 0, 1, 2 and so on.
 * Amounts stay as integer cents until reais turns them into doubles for plotting. While a bar is
 * hovered, its tip text is kept as a property on the chart, and hoverTip reads it back.
 */
#include "reports/quote_dashboard_charts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <memory>

#include "business/pictures/number_picture.h"
#include "data/engine/text.h"

namespace corvane::reports {
namespace {

// Key of the dynamic chart property that holds the current hover text; the bar handler writes it
// and hoverTip reads it, so both must use this same name.
constexpr char kHoverTip[] = "hoverTip";

const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);
const QColor kOutline(0x42, 0x42, 0x42);
// clientLabel shows names up to this length whole; a longer one is cut to 23 characters plus an
// ellipsis.
constexpr int kClientNameWidth = 24;
// Up to this many months, each is named on the axes and its rate shown.
constexpr std::size_t kMonthsNamed = 13;

QChart* newChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setLocale(kBrazil);
    chart->setLocalizeNumbers(true);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

QBarSet* statusSet(const StatusLook& look) {
    auto* set = new QBarSet(look.name);
    set->setColor(look.colour);
    set->setBorderColor(kOutline);
    return set;
}

// An axis from zero to a round value above the largest, never empty.
QValueAxis* amountAxis(double largest, const QString& format, int ticks = 5) {
    auto* axis = new QValueAxis;
    axis->setTickCount(ticks);
    // With no quotes the largest is 0, which would give an empty 0–0 range; 1 keeps the axis
    // drawable. applyNiceNumbers then widens the range out to round tick values.
    axis->setRange(0, largest > 0 ? largest : 1);
    axis->applyNiceNumbers();
    axis->setLabelFormat(format);
    return axis;
}

double reais(std::int64_t cents) {
    // Cents to reais for plotting only, e.g. 123456 → 1234.56; the tallies themselves stay
    // integral.
    return double(cents) / 100;
}

// The month over its year: narrow enough for thirteen months side by side
// on a laptop's screen. Axis labels are drawn as rich text.
QStringList monthAxisLabels(const std::vector<MonthTallies>& months) {
    QStringList labels;
    // Each '/' in monthLabel's text becomes a rich-text line break, which puts the year under the
    // month.
    for (const MonthTallies& m : months)
        labels << monthLabel(m.year, m.month).replace(u'/', QStringLiteral("<br>"));
    return labels;
}

// The months of a longer period no longer fit side by side: the axis then
// names the years, each over its months (the bars stand at 0, 1, 2 …).
QAbstractAxis* monthAxis(const std::vector<MonthTallies>& months) {
    // Up to thirteen months, a plain category axis with one label per bar.
    if (months.size() <= kMonthsNamed) {
        auto* axis = new QBarCategoryAxis;
        axis->append(monthAxisLabels(months));
        return axis;
    }
    auto* axis = new QCategoryAxis;
    // The range runs half a bar beyond each end, so bar i stands centred at the value i.
    axis->setRange(-0.5, double(months.size()) - 0.5);
    for (std::size_t i = 0; i < months.size(); ++i) {
        // A year's category ends at its last month's right edge. For Nov 2023 to Dec 2024 (14
        // months), 2023 ends at 1.5 and 2024 at 13.5, each label spanning its own months.
        const bool yearEnds = i + 1 == months.size() || months[i + 1].year != months[i].year;
        if (yearEnds) axis->append(QString::number(months[i].year), double(i) + 0.5);
    }
    return axis;
}

}  // namespace

// The picture gives grouped thousands and two decimals, as in "R$ 1.234,56"; trimmed() removes any
// surrounding spaces from the picture's output.
QString moneyText(std::int64_t cents) {
    return QStringLiteral("R$ ") +
           pictures::formatNumber(reais(cents),
                                  pictures::Picture::parse(QStringLiteral("@E 999,999,999,999.99")))
               .trimmed();
}

QString countText(int count) {
    return kBrazil.toString(count);
}

// The rate is a fraction: 0.6667 gives "66,7 %", and a missing rate gives a dash.
QString rateText(std::optional<double> rate) {
    if (!rate) return QStringLiteral("—");
    return kBrazil.toString(*rate * 100, 'f', 1) + QStringLiteral(" %");
}

// Function-local statics are built on first call, so the returned references stay valid for the
// rest of the program.
const StatusLook& openLook() {
    static const StatusLook look{QStringLiteral("Em aberto"), QColor(0xff, 0xd5, 0x4f)};
    return look;
}
const StatusLook& finishedLook() {
    static const StatusLook look{QStringLiteral("Finalizados"), QColor(0x1b, 0x5e, 0x20)};
    return look;
}
const StatusLook& cancelledLook() {
    static const StatusLook look{QStringLiteral("Cancelados"), QColor(0xef, 0x6c, 0x5a)};
    return look;
}
const StatusLook& otherLook() {
    static const StatusLook look{QStringLiteral("Outras situações"), QColor(0x37, 0x47, 0x4f)};
    return look;
}

// Empty while no bar is hovered, or if the property was never set, because an invalid QVariant
// converts to an empty string.
QString hoverTip(const QChart& chart) {
    return chart.property(kHoverTip).toString();
}

// The month label, then the count and total of all statuses, then one line per status. Other
// statuses appear only when the month has some.
QString monthTip(const MonthTallies& month) {
    const StatusTallies& q = month.quotes;
    const StatusTally all = q.all();
    QStringList lines{
        monthLabel(month.year, month.month),
        QStringLiteral("%1 orçamento(s), %2").arg(countText(all.count), moneyText(all.cents))};
    const auto add = [&lines](const StatusLook& look, const StatusTally& t) {
        lines
            << QStringLiteral("%1: %2, %3").arg(look.name, countText(t.count), moneyText(t.cents));
    };
    add(openLook(), q.open);
    add(finishedLook(), q.finished);
    add(cancelledLook(), q.cancelled);
    if (q.other.count > 0) add(otherLook(), q.other);
    return lines.join(u'\n');
}

// One bar set per status, each holding one value per month in d.months order, so a bar's index is
// its month's index in d.months.
QChart* monthTotalsChart(const QuoteDashboard& d) {
    QChart* chart = newChart(QStringLiteral("Total dos orçamentos por mês"));
    auto* series = new QStackedBarSeries;
    QBarSet* open = statusSet(openLook());
    QBarSet* finished = statusSet(finishedLook());
    QBarSet* cancelled = statusSet(cancelledLook());
    QBarSet* other = nullptr;
    // The other-status set is made only when the whole period has such quotes. Its diagonal
    // hatching keeps it distinct when printed in grey.
    if (d.period.other.count > 0) {
        other = statusSet(otherLook());
        other->setBrush(QBrush(otherLook().colour, Qt::BDiagPattern));
    }
    double largest = 0;
    for (const MonthTallies& m : d.months) {
        *open << reais(m.quotes.open.cents);
        *finished << reais(m.quotes.finished.cents);
        *cancelled << reais(m.quotes.cancelled.cents);
        if (other) *other << reais(m.quotes.other.cents);
        // The axis top comes from each month's sum of all statuses, because stacked bars reach
        // that sum and not any single set's value.
        largest = std::max(largest, reais(m.quotes.all().cents));
    }
    series->append(open);
    series->append(finished);
    series->append(cancelled);
    if (other) series->append(other);
    chart->addSeries(series);

    QAbstractAxis* x = monthAxis(d.months);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    QValueAxis* y = amountAxis(largest, QStringLiteral("R$ %.0f"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->legend()->setAlignment(Qt::AlignBottom);

    // Hovering a bar tells the month's counts, which the bars cannot show.
    const auto tallies = std::make_shared<std::vector<MonthTallies>>(d.months);
    for (QBarSet* set : series->barSets()) {
        // Each handler holds a shared copy of the months, so it does not depend on d outliving the
        // chart. Its context is the chart, so the connection ends when the chart is deleted.
        QObject::connect(set, &QBarSet::hovered, chart, [chart, tallies](bool over, int index) {
            if (over && index >= 0 && std::size_t(index) < tallies->size()) {
                const QString tip = monthTip((*tallies)[std::size_t(index)]);
                // The tip is stored on the chart so the screen's tooltip filter can show it again;
                // clearing it when the pointer leaves lets the filter hide the tip.
                chart->setProperty(kHoverTip, tip);
                QToolTip::showText(QCursor::pos(), tip);
            } else {
                chart->setProperty(kHoverTip, QString());
                QToolTip::hideText();
            }
        });
    }
    return chart;
}

QChart* conversionChart(const QuoteDashboard& d) {
    QChart* chart =
        newChart(QStringLiteral("Conversão por mês (finalizados ÷ finalizados e cancelados)"));
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("Conversão"));
    QPen pen(finishedLook().colour);
    pen.setWidth(3);
    line->setPen(pen);
    line->setPointsVisible(true);
    // Point labels appear only when each month is named on the axis; with more months they would
    // crowd together.
    line->setPointLabelsVisible(d.months.size() <= kMonthsNamed);
    line->setPointLabelsFormat(QStringLiteral("@yPoint %"));
    line->setPointLabelsClipping(false);
    // A rate of 0.66666 is plotted as round(666.666)/10 = 66.7, a percent with one decimal. A
    // month without a rate has no point, and the line joins its neighbours across it.
    for (std::size_t i = 0; i < d.months.size(); ++i) {
        const MonthTallies& m = d.months[i];
        // A month without finished or cancelled quotes has no rate: no point.
        if (const auto rate = m.quotes.conversionRate())
            line->append(double(i), std::round(*rate * 1000) / 10);
    }
    chart->addSeries(line);
    QAbstractAxis* x = monthAxis(d.months);
    chart->addAxis(x, Qt::AlignBottom);
    line->attachAxis(x);
    // Labels of its own: the value axis' formats take no percent sign.
    auto* y = new QCategoryAxis;
    // Fixed from 0 to 100 %, labelled every 20 at the tick value itself rather than between ticks.
    y->setRange(0, 100);
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (int percent = 0; percent <= 100; percent += 20)
        y->append(QStringLiteral("%1 %").arg(percent), percent);
    chart->addAxis(y, Qt::AlignLeft);
    line->attachAxis(y);
    chart->legend()->hide();
    return chart;
}

// A blank name means the client is not found, so the label shows the trimmed code instead, e.g.
// "123 (não cadastrado)".
QString clientLabel(const ClientTotal& client) {
    const QString code = QString::fromStdString(engine::utf8FromCp1252(client.code)).trimmed();
    if (client.name.isEmpty()) return code + QStringLiteral(" (não cadastrado)");
    if (client.name.size() <= kClientNameWidth) return client.name;
    return client.name.left(kClientNameWidth - 1).trimmed() + QStringLiteral("…");
}

QChart* topClientsChart(const QuoteDashboard& d) {
    // Horizontal bars: each client's finished total, with its label and amount on the category
    // axis.
    QChart* chart = newChart(QStringLiteral("Clientes com maior total finalizado"));
    auto* series = new QHorizontalBarSeries;
    QBarSet* set = statusSet(finishedLook());
    QStringList names;
    double largest = 0;
    // The axis lists upwards: the largest is appended last to stand on top.
    for (auto it = d.topClients.rbegin(); it != d.topClients.rend(); ++it) {
        // Axis labels are drawn as rich text, so the name is HTML-escaped before the line break is
        // added.
        names << clientLabel(*it).toHtmlEscaped() + QStringLiteral("<br>") +
                     moneyText(it->finishedCents);
        *set << reais(it->finishedCents);
        largest = std::max(largest, reais(it->finishedCents));
    }
    series->append(set);
    series->setBarWidth(0.7);
    chart->addSeries(series);
    auto* y = new QBarCategoryAxis;
    y->append(names);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    // Six ticks with plain numbers; the currency goes in the axis title instead, to keep the
    // labels short.
    QValueAxis* x = amountAxis(largest, QStringLiteral("%.0f"), 6);
    x->setTitleText(QStringLiteral("R$"));
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    chart->legend()->hide();
    return chart;
}

}  // namespace corvane::reports
