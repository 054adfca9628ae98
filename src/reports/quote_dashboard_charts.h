// The dashboard's charts, drawn from its figures: the month's totals by
// status as stacked bars, the conversion rate by month as a line, and the
// clients with the largest finished totals as horizontal bars. Colours
// differ in lightness as well as hue, so that a grey print tells them
// apart.
#pragma once

#include <QColor>
#include <QString>

#include "business/reports/quote_dashboard.h"

class QChart;

namespace corvane::reports {

// "R$ 1.234,56".
QString moneyText(std::int64_t cents);
// "10.344".
QString countText(int count);
// "66,7 %"; "—" for none.
QString rateText(std::optional<double> rate);

// The bar sets of the month chart, in this order; "other statuses" only
// when the period has such quotes.
struct StatusLook {
    QString name;
    QColor colour;
};
const StatusLook& openLook();
const StatusLook& finishedLook();
const StatusLook& cancelledLook();
const StatusLook& otherLook();

// The hover text of a month: its count and total in each status.
QString monthTip(const MonthTallies& month);

// The text the pointer's bar wants shown, kept on the chart while the pointer
// rests on the bar (empty elsewhere): a chart view answers its tooltip
// events from it, which would otherwise take the tip down again.
QString hoverTip(const QChart& chart);

// New charts, owned by the caller (a chart view takes them over).
QChart* monthTotalsChart(const QuoteDashboard& d);
QChart* conversionChart(const QuoteDashboard& d);
QChart* topClientsChart(const QuoteDashboard& d);

// A client's bar label: the name cut to fit, or the code of a client no
// longer registered.
QString clientLabel(const ClientTotal& client);

}  // namespace corvane::reports
