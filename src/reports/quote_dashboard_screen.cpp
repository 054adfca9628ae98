/*
 * Builds the "Painel de Orçamentos" dialog: a period bar with two date fields and buttons, above a
 * white board holding the heading, eight figure cards and three chart views. The constructor sizes
 * the window and sets the default period. It then builds the bar and the board and shows the
 * dashboard read for that period. refresh checks the typed dates and reads again, and display
 * replaces the stored dashboard, texts and charts together. Only the board is exported, so the
 * period bar and buttons never appear in the PNG or PDF.
 */
#include "reports/quote_dashboard_screen.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "business/pictures/date_text.h"
#include "registers/field_checks.h"
#include "reports/quote_dashboard_charts.h"
#include "reports/widget_export.h"
#include "station/station.h"
#include "station/this_station.h"
#include "ui/fields/vo_tget.h"
#include "ui/file_dialogs.h"
#include "ui/fonts.h"
#include "ui/message_box.h"

namespace corvane::reports {
namespace {

const QString kTitle = QStringLiteral("Painel de Orçamentos");
const QString kError = QStringLiteral("Erro");

// The smallest size whose charts still read, which fits a 1366×768 screen.
constexpr QSize kSmallest(1000, 600);
// The window opens no larger than this, however large the screen; the maximize button can still
// enlarge it.
constexpr QSize kLargest(1840, 1000);

// A figure: its caption small above its value.
QLabel* addCard(QGridLayout& grid, int row, int column, const QString& caption, QWidget* parent) {
    // Only the value label is returned. Its parent frame is the card that display hides for other
    // statuses.
    auto* card = new QFrame(parent);
    card->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(0);
    auto* label = new QLabel(caption, card);
    auto* value = new QLabel(card);
    QFont big = value->font();
    big.setBold(true);
    // The screens' fonts are sized in pixels.
    if (big.pixelSize() > 0) {
        // pixelSize() is -1 for a font set in points, so whichever size is set gets scaled, e.g.
        // 12 px × 1.3 = 15.6, rounded to 16 px.
        big.setPixelSize(qRound(big.pixelSize() * 1.3));
    } else {
        big.setPointSizeF(big.pointSizeF() * 1.3);
    }
    value->setFont(big);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    layout->addWidget(value);
    grid.addWidget(card, row, column);
    return value;
}

// A status card's text, count first then amount, e.g. "12 · R$ 3.400,00".
QString countAndAmount(const StatusTally& t) {
    return QStringLiteral("%1 · %2").arg(countText(t.count), moneyText(t.cents));
}

// A graphics view answers the tooltip event of a pointer at rest from its
// items, none of which has a tip of its own, and so hides the bar's tip a
// moment after it showed: the chart's hover tip answers instead.
class HoverTipKeeper : public QObject {
public:
    // Parented to the view, so it is deleted with it. It filters the viewport, which is where the
    // view's tooltip events arrive.
    explicit HoverTipKeeper(QChartView& view) : QObject(&view), view_(view) {
        view.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only tooltip events are taken over, and only while the view has a chart; every other
        // event passes on unchanged.
        if (event->type() != QEvent::ToolTip || !view_.chart()) return QObject::eventFilter(watched, event);
        const QString tip = hoverTip(*view_.chart());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, view_.viewport());
        // Consuming the event keeps the view from answering it and hiding the bar's tip.
        return true;
    }

private:
    QChartView& view_;
};

QChartView* chartView(QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(300, 180);
    new HoverTipKeeper(*view);
    return view;
}

// The view releases the previous chart without deleting it, so it is deleted here, after the new
// chart is in place. On the first call old is null and delete does nothing.
void putChart(QChartView& view, QChart* chart) {
    QChart* old = view.chart();
    view.setChart(chart);
    delete old;
}

// The file chosen in the save dialog, with the extension when left out;
// empty when cancelled.
QString chosenFile(const QString& extension, const QString& folder) {
    // The extension is appended only when it is missing, ignoring case: "painel" becomes
    // "painel.png", while "painel.PNG" is kept as typed.
    QString file =
        ui::chooseFile({ui::FileDialogKind::Save, QStringLiteral("Exportar o Painel de Orçamentos"),
                        folder, QStringLiteral("*.") + extension});
    if (!file.isEmpty() && !file.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
        file += QLatin1Char('.') + extension;
    return file;
}

// The export writers return an error text, which is empty on success.
void tellExport(const QString& file, const QString& error) {
    if (!error.isEmpty()) {
        ui::warning(error, kError);
        return;
    }
    ui::information(QStringLiteral("Painel gravado em %1").arg(QDir::toNativeSeparators(file)));
}

}  // namespace

QuoteDashboardScreen::QuoteDashboardScreen(station::Station& station, QWidget* parent)
    : ui::TemplateDialog(kTitle, {100, 100}, ui::fonts().OFONTEPADRAO, parent), station_(station) {
    // Unlike the other screens, a size of its own: as much of the screen as
    // the charts can use.
    setMinimumSize(kSmallest);
    // Removes any maximum size so the window can grow and be maximised.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    const QRect available =
        (parent ? parent->screen() : QApplication::primaryScreen())->availableGeometry();
    // Fills the available screen less a border, within the two limits. With 1366×728 available it
    // opens at 1326×668; with 1920×1040 the width stops at 1840.
    resize(std::clamp(available.width() - 40, kSmallest.width(), kLargest.width()),
           std::clamp(available.height() - 60, kSmallest.height(), kLargest.height()));

    // from_ and to_ must hold the period before buildPeriodBar, because the date fields are
    // created over their addresses.
    const DashboardPeriod period = defaultDashboardPeriod(QDate::currentDate());
    from_ = period.from;
    to_ = period.to;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    // The bar is added to the layout first so it sits above the board. display needs the board's
    // labels and views, so it runs last.
    buildPeriodBar();
    buildBoard();
    display(readQuoteDashboard(station_.areas, from_, to_));
}

void QuoteDashboardScreen::buildPeriodBar() {
    auto* bar = new QHBoxLayout;
    // Each date field edits the QDate whose address it gets, so typing changes from_ or to_
    // directly.
    const auto dateField = [this, bar](const QString& caption, QDate* date) {
        bar->addWidget(new QLabel(caption, this));
        auto* field = new ui::VoTget(date, this);
        field->setFont(ui::fonts().OFONTEGETS);
        field->setFixedWidth(units().x(ui::inputWidth(units(), ui::fonts().OFONTEGETS, 10)));
        bar->addWidget(field);
        bar->addSpacing(12);
        return field;
    };
    const auto button = [this, bar](const QString& caption, const QString& bitmap,
                                    std::function<void()> action) {
        // The button is made through the dialog, then placed in the bar's layout with a minimum
        // size in dialog units.
        ui::BitmapButton* b = addButton(caption, bitmap, {0, 0, 70, 17}, std::move(action));
        b->setMinimumSize(units().size({70, 17}));
        bar->addWidget(b);
        return b;
    };
    controls_.from = dateField(QStringLiteral("Data Inicial"), &from_);
    controls_.to = dateField(QStringLiteral("Data Final"), &to_);
    // The final date's check compares it with the initial date through CHECADATAFINAL.
    controls_.to->setCheck([this] { return registers::CHECADATAFINAL(from_, to_, *controls_.to); });
    controls_.refresh = button(QStringLiteral("Atualizar"), ui::BMPFILTRAR, [this] { refresh(); });
    bar->addStretch();
    controls_.exportPng =
        button(QStringLiteral("Imagem PNG"), ui::BMPTELA, [this] { exportPng(); });
    controls_.exportPdf = button(QStringLiteral("PDF"), ui::BMPPDF, [this] { exportPdf(); });
    controls_.close = button(QStringLiteral("Fechar"), ui::BMPFECHAR, [this] { reject(); });
    // The dialog's layout is the QVBoxLayout made in the constructor before this call, so the cast
    // holds.
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);
}

void QuoteDashboardScreen::buildBoard() {
    auto* board = new QWidget(this);
    // A white board, so the exported image and PDF get a white background rather than the dialog's
    // colour.
    board->setAutoFillBackground(true);
    QPalette white = board->palette();
    white.setColor(QPalette::Window, Qt::white);
    board->setPalette(white);
    auto* layout = new QVBoxLayout(board);
    layout->setContentsMargins(6, 6, 6, 6);

    controls_.heading = new QLabel(board);
    controls_.heading->setFont(ui::fonts().OFONTETITULO);
    controls_.heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(controls_.heading);

    auto* figures = new QGridLayout;
    figures->setSpacing(6);
    Figures& f = controls_.figures;
    f.count = addCard(*figures, 0, 0, QStringLiteral("Orçamentos no período"), board);
    f.total = addCard(*figures, 0, 1, QStringLiteral("Total"), board);
    f.average = addCard(*figures, 0, 2, QStringLiteral("Orçamento médio"), board);
    f.conversion = addCard(*figures, 0, 3, QStringLiteral("Conversão"), board);
    f.open = addCard(*figures, 1, 0, QStringLiteral("Em aberto"), board);
    f.finished = addCard(*figures, 1, 1, QStringLiteral("Finalizados"), board);
    f.cancelled = addCard(*figures, 1, 2, QStringLiteral("Cancelados"), board);
    f.other = addCard(*figures, 1, 3, QStringLiteral("Outras situações"), board);
    layout->addLayout(figures);

    auto* charts = new QGridLayout;
    controls_.months = chartView(board);
    controls_.conversion = chartView(board);
    controls_.clients = chartView(board);
    // The two charts by month one above the other, their months aligned.
    charts->addWidget(controls_.months, 0, 0);
    charts->addWidget(controls_.conversion, 1, 0);
    // The clients chart spans both rows to the right of the two month charts.
    charts->addWidget(controls_.clients, 0, 1, 2, 1);
    // Rows share height 3:2 between the month totals and the conversion line, and columns share
    // width 3:2 with the clients chart.
    charts->setRowStretch(0, 3);
    charts->setRowStretch(1, 2);
    charts->setColumnStretch(0, 3);
    charts->setColumnStretch(1, 2);
    layout->addLayout(charts, 1);
    // Kept as the widget the PNG and PDF exports render.
    controls_.board = board;
    static_cast<QVBoxLayout*>(this->layout())->addWidget(board, 1);
}

void QuoteDashboardScreen::display(QuoteDashboard d) {
    // The dashboard is kept so the dashboard() accessor returns what is shown.
    dashboard_ = std::move(d);
    const StatusTallies& p = dashboard_.period;
    QString heading = QStringLiteral("%1 — %2 a %3")
                          .arg(kTitle, pictures::formatDate(dashboard_.from),
                               pictures::formatDate(dashboard_.to));
    // The company name is appended only when it is not blank once trimmed.
    if (!station_.settings.company.name.trimmed().isEmpty())
        heading += QStringLiteral(" — ") + station_.settings.company.name.trimmed();
    controls_.heading->setText(heading);
    const Figures& f = controls_.figures;
    f.count->setText(countText(p.all().count));
    f.total->setText(moneyText(p.all().cents));
    f.average->setText(moneyText(p.averageCents()));
    f.conversion->setText(rateText(p.conversionRate()));
    f.open->setText(countAndAmount(p.open));
    f.finished->setText(countAndAmount(p.finished));
    f.cancelled->setText(countAndAmount(p.cancelled));
    f.other->setText(countAndAmount(p.other));
    // The value label's parent is its card frame, so the whole card is hidden when there are no
    // other-status quotes.
    f.other->parentWidget()->setVisible(p.other.count > 0);
    // putChart deletes each previous chart, and its hover connections go with it.
    putChart(*controls_.months, monthTotalsChart(dashboard_));
    putChart(*controls_.conversion, conversionChart(dashboard_));
    putChart(*controls_.clients, topClientsChart(dashboard_));
}

void QuoteDashboardScreen::refresh() {
    if (!from_.isValid() || !to_.isValid()) {
        ui::warning(QStringLiteral("Preencha a Data Inicial e a Data Final do período"), kError);
        (from_.isValid() ? controls_.to : controls_.from)->setFocus();
        return;
    }
    // When the check refuses the pair, the dashboard on screen stays as it was.
    if (!registers::CHECADATAFINAL(from_, to_, *controls_.to)) return;
    display(readQuoteDashboard(station_.areas, from_, to_));
}

void QuoteDashboardScreen::exportPng() {
    const QString file = chosenFile(QStringLiteral("png"), station_.workingFolder);
    if (file.isEmpty()) return;
    tellExport(file, writeWidgetPng(*controls_.board, file));
}

void QuoteDashboardScreen::exportPdf() {
    // The PDF dialog opens in a "pdf" subfolder of the working folder, which is created first.
    const QString folder = QDir(station_.workingFolder).absoluteFilePath(QStringLiteral("pdf"));
    QDir(station_.workingFolder).mkpath(QStringLiteral("pdf"));
    const QString file = chosenFile(QStringLiteral("pdf"), folder);
    if (file.isEmpty()) return;
    // The heading's text is passed along with the board.
    tellExport(file, writeWidgetPdf(*controls_.board, file, controls_.heading->text()));
}

void PAINEL_ORC() {
    // Modal: exec returns when the dialog closes, and the dialog is destroyed on leaving this
    // function.
    QuoteDashboardScreen screen(station::thisStation(), QApplication::activeWindow());
    screen.exec();
}

}  // namespace corvane::reports
