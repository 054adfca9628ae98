// "Painel de Orçamentos": the quotes of a period at a glance — their
// figures, the month's totals by status, the conversion rate by month and
// the clients with the largest finished totals — exported as a PNG image or
// a PDF page. Reads ORC and CLI, which must be open.
#pragma once

#include <QDate>

#include "business/reports/quote_dashboard.h"
#include "ui/fields/template_dialog.h"

class QChartView;
class QLabel;
class QPushButton;

namespace corvane::station {
struct Station;
}
namespace corvane::ui {
class VoTget;
}

namespace corvane::reports {

class QuoteDashboardScreen : public ui::TemplateDialog {
    Q_OBJECT
public:
    // Opens on the default period of today, its figures read.
    QuoteDashboardScreen(station::Station& station, QWidget* parent);

    struct Figures {
        QLabel* count = nullptr;
        QLabel* total = nullptr;
        QLabel* average = nullptr;
        QLabel* open = nullptr;
        QLabel* finished = nullptr;
        QLabel* cancelled = nullptr;
        QLabel* other = nullptr;  // its card hidden while there are none
        QLabel* conversion = nullptr;
    };
    struct Controls {
        ui::VoTget* from = nullptr;
        ui::VoTget* to = nullptr;
        QPushButton* refresh = nullptr;
        QPushButton* exportPng = nullptr;
        QPushButton* exportPdf = nullptr;
        QPushButton* close = nullptr;
        QLabel* heading = nullptr;
        Figures figures;
        QChartView* months = nullptr;
        QChartView* conversion = nullptr;
        QChartView* clients = nullptr;
        // What is exported: the heading, the figures and the charts.
        QWidget* board = nullptr;
    };
    const Controls& controls() const { return controls_; }
    const QuoteDashboard& dashboard() const { return dashboard_; }

    // Reads the period typed and shows it; refuses a missing or reversed
    // period with a message.
    void refresh();
    // Asks for the file, then writes the board to it; says how it went.
    void exportPng();
    void exportPdf();

private:
    void buildPeriodBar();
    void buildBoard();
    void display(QuoteDashboard dashboard);

    station::Station& station_;
    QDate from_;
    QDate to_;
    QuoteDashboard dashboard_;
    Controls controls_;
};

// The menu's screen: opens over the active window.
void PAINEL_ORC();

}  // namespace corvane::reports
