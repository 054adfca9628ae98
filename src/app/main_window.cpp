#include "app/main_window.h"

#include "app/keyboard_state.h"
#include "app/main_menu.h"
#include "station/this_station.h"
#include "app/x11_session.h"

#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTime>
#include <QTimer>

namespace corvane::app {
namespace {

// The client area is laid out in text cells of the window's font: 100
// columns by 40 rows before the window is maximised.
constexpr int kColumns = 100;
constexpr int kRows = 40;
// Room left for the borders of a window manager's frame.
constexpr int kFrameAllowance = 8;

}  // namespace

QIcon applicationIcon() {
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(24, 63, 120));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(2, 2, 60, 60, 12, 12);
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(14, 14, 36, 36, 45 * 16, 270 * 16);
    p.setBrush(QColor(250, 200, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(44, 20), 5, 5);
    return QIcon(picture);
}

MainWindow::MainWindow(const station::Settings& settings, const ui::Fonts& fonts, QWidget* parent)
    : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Corvane Orçamentos"));
    setWindowIcon(applicationIcon());
    auto* face = new QWidget(this);
    face->setAutoFillBackground(true);
    QPalette palette = face->palette();
    palette.setColor(QPalette::Window, Qt::white);
    face->setPalette(palette);
    setCentralWidget(face);

    MENU_PRINCIPAL(*menuBar(), [this] { close(); });

    addCompanyLabels(settings, fonts.OFONTETITULO);
    addMessageBar(settings);
}

namespace {

// The rows of the company labels and their texts.
constexpr int kLabelRows[] = {6, 11, 13, 15, 17, 19};

QStringList companyLines(const station::Settings& s) {
    return {s.company.name,
            QStringLiteral("Endereço:") + s.company.address,
            QStringLiteral("Bairro:") + s.company.district,
            QStringLiteral("Telefone:") + s.company.phone,
            QStringLiteral("Email:") + s.company.email,
            QStringLiteral("Home Page:") + s.company.homePage};
}

}  // namespace

void MainWindow::addCompanyLabels(const station::Settings& s, const QFont& font) {
    const QFontMetrics cell(this->font());
    for (const int row : kLabelRows) {
        auto* label = new QLabel(centralWidget());
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: black; background: white;"));
        label->move(cell.averageCharWidth(), row * cell.height());
        labels_.append(label);
    }
    showCompany(s);
}

void MainWindow::showCompany(const station::Settings& s) {
    const QStringList lines = companyLines(s);
    for (qsizetype i = 0; i < labels_.size(); ++i) {
        labels_[i]->setText(lines[i]);
        labels_[i]->adjustSize();
    }
}

void MainWindow::addMessageBar(const station::Settings& s) {
    QStatusBar* bar = statusBar();
    bar->addWidget(new QLabel(s.messageBar, bar), 1);
    auto* keys = new KeyboardStateIndicator(bar);
    auto* date = new QLabel(bar);
    auto* clock = new QLabel(bar);
    bar->addPermanentWidget(keys);
    bar->addPermanentWidget(date);
    bar->addPermanentWidget(clock);
    auto* tick = new QTimer(this);
    const auto show = [keys, date, clock] {
        date->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        clock->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        keys->refresh();
    };
    connect(tick, &QTimer::timeout, this, show);
    show();
    tick->start(1000);
}

QRect MainWindow::normalPlace() const {
    const QRect free = screen()->availableGeometry();
    const QFontMetrics cell(font());
    QSize size(kColumns * cell.averageCharWidth(),
               kRows * cell.height() + menuBar()->sizeHint().height());
    // The frame is not known before the window is first shown; the title
    // bar is what must stay on the screen.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    size = size.boundedTo(free.size() - QSize(2 * kFrameAllowance, titleBar + 2 * kFrameAllowance));
    QRect place(QPoint(), size);
    place.moveCenter(free.center());
    place.translate(0, (titleBar + 1) / 2);
    return place;
}

void MainWindow::openMaximised() {
    // A window manager maximises the window and gives it back its place
    // when asked to; without one, maximised means nothing, so the window
    // takes the screen itself.
    setGeometry(x11WindowManagerRunning().value_or(true) ? normalPlace()
                                                          : screen()->availableGeometry());
    showMaximized();
}

QStringList MainWindow::labelTexts() const {
    QStringList texts;
    for (const QLabel* label : labels_) texts << label->text();
    return texts;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    station::workspace().closeAll();
    event->accept();
}

}  // namespace corvane::app
