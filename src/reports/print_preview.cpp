/*
 * Shows a recorded job's pages as white sheets in a scroll area, one or two at a time or zoomed
 * in, and prints chosen pages. open refuses when the resource library is missing or another
 * preview exists. The constructor builds the toolbar, menus and factor box around a Canvas that
 * paints the sheets, and exec loops on events until closeEvent sets closed_. Every change of page,
 * zoom, factor or view goes through refresh, which relabels the toggles, lays out the sheet
 * rectangles and repaints. Keys, the wheel, resizes and double clicks arrive through an event
 * filter.
 */
#include "reports/print_preview.h"

#include "reports/preview_library.h"
#include "reports/preview_print_dialog.h"
#include "reports/print_job.h"
#include "reports/sheet_painting.h"
#include "ui/message_box.h"

#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QWheelEvent>

#include <algorithm>

namespace corvane::reports {
namespace {

constexpr int kMargin = 24;          // desk around the sheets
// At factor n the zoomed sheet is n times this share of the viewport width less the margins.
constexpr double kZoomedWidth = 0.94;  // of the window, at factor 1

// The constructor sets this flag and the destructor clears it; open refuses while it is set, so
// only one preview exists at a time.
bool& previewOpen() {
    static bool open = false;
    return open;
}

}  // namespace

// Keeps no layout of its own: refresh sets page, twoPages and the rectangles that layoutSheets
// computes, and only then asks it to repaint.
class TPrintPreview::Canvas : public QWidget {
public:
    Canvas(TPrintJob& job, QWidget* parent) : QWidget(parent), job_(job) { paintAsDesk(this); }

    int page = 1;
    bool twoPages = false;
    QRect left, right;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        drawSheet(painter, left);
        job_.drawPage(painter, page, left);
        // The right sheet appears only when a next page exists; with page 3 of 3 shown, its
        // rectangle stays bare desk.
        if (twoPages && page < job_.aMeta().size()) {
            drawSheet(painter, right);
            job_.drawPage(painter, page + 1, right);
        }
    }

private:
    TPrintJob& job_;
};

void PRINT_PREVIEW(TPrintJob& job) {
    std::unique_ptr<TPrintPreview> preview = TPrintPreview::open(job, programMainWindow());
    if (preview) preview->exec();
}

// The library is checked first, so its absence is reported with a fixed text; the refusal for a
// preview already open uses library text 20.
std::unique_ptr<TPrintPreview> TPrintPreview::open(TPrintJob& job, QWidget* mainWindow) {
    const PreviewLibrary* library = PreviewLibrary::load();
    if (!library) {
        ui::stop(PreviewLibrary::kFileName +
                     QStringLiteral(" não encontrado. Impossível continuar."),
                 QStringLiteral("Erro de Impressão"));
        return nullptr;
    }
    if (previewOpen()) {
        ui::stop(library->text(20), QStringLiteral("Erro de Impressão"));
        return nullptr;
    }
    return std::unique_ptr<TPrintPreview>(new TPrintPreview(job, *library, mainWindow));
}

TPrintPreview::TPrintPreview(TPrintJob& job, const PreviewLibrary& library, QWidget* mainWindow)
    : job_(job), mainWindow_(mainWindow) {
    previewOpen() = true;
    setWindowTitle(job_.cDocument());
    if (mainWindow_) setWindowIcon(mainWindow_->windowIcon());
    setWindowModality(Qt::ApplicationModal);
    resize(1000, 740);
    library_ = &library;
    zoomIcon_ = library.image(QStringLiteral("ampliar"));
    unzoomIcon_ = library.image(QStringLiteral("reduzir"));
    twoPagesIcon_ = library.image(QStringLiteral("duaspaginas"));
    onePageIcon_ = library.image(QStringLiteral("umapagina"));
    labelPrefix_ = library.text(19);

    area_ = new QScrollArea(this);
    area_->setFrameShape(QFrame::NoFrame);
    area_->setFocusPolicy(Qt::StrongFocus);
    area_->setWidgetResizable(false);
    paintAsDesk(area_);
    canvas_ = new Canvas(job_, area_);
    area_->setWidget(canvas_);
    canvas_->setCursor(library.magnifier());
    setCentralWidget(area_);
    area_->installEventFilter(this);
    area_->viewport()->installEventFilter(this);

    QToolBar* bar = addToolBar(QString());
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Each action's text and tip are library text numbers. The same QAction goes on the toolbar
    // and into the menus, so the toggles that refresh changes show the same in both.
    const auto add = [&](int text, int tip, const char* image, auto run) {
        QAction* a = addButton(library, text, tip, image);
        connect(a, &QAction::triggered, this, run);
        bar->addAction(a);
        return a;
    };
    QAction* first = add(7, 21, "primeira", [this] { go(PageMove::First); });
    QAction* before = add(8, 22, "anterior", [this] { go(PageMove::Previous); });
    QAction* after = add(9, 23, "proxima", [this] { go(PageMove::Next); });
    QAction* last = add(10, 24, "ultima", [this] { go(PageMove::Last); });
    bar->addSeparator();
    zoomAction_ = add(11, 25, "ampliar", [this] { zoom(); });
    twoPagesAction_ = add(13, 27, "duaspaginas", [this] { twoPages(); });
    bar->addSeparator();
    QAction* printAction = add(15, 29, "imprimir", [this] { print(); });
    bar->addSeparator();
    QAction* exit = add(16, 30, "sair", [this] { close(); });
    bar->addSeparator();
    bar->addWidget(new QLabel(library.plainText(31) + QLatin1Char(' ')));
    // The items are factors 1 to 9, so an item's index plus one is its factor, and refresh selects
    // index factor_ - 1.
    factors_ = new QComboBox;
    for (int n = 1; n <= 9; ++n) factors_->addItem(QString::number(n));
    // Kept out of the focus chain so that keys stay with the scroll area, whose filter pages and
    // scrolls.
    factors_->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(factors_);
    connect(factors_, &QComboBox::activated, this, [this](int index) { setFactor(index + 1); });
    auto* gap = new QWidget;
    gap->setFixedWidth(16);
    bar->addWidget(gap);
    pageLabel_ = new QLabel;
    bar->addWidget(pageLabel_);

    QMenu* file = menuBar()->addMenu(library.text(17));
    file->addAction(printAction);
    file->addSeparator();
    file->addAction(exit);
    QMenu* pages = menuBar()->addMenu(library.text(18));
    for (QAction* a : {first, before, after, last}) pages->addAction(a);
    pages->addSeparator();
    pages->addAction(zoomAction_);
    pages->addAction(twoPagesAction_);

    statusBar()->showMessage(library.plainText(3));
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    refresh();
}

// A preview destroyed while it is still shown is closed first, so that the main window comes back;
// clearing the flag then lets the next preview open.
TPrintPreview::~TPrintPreview() {
    if (!closed_) close();
    previewOpen() = false;
}

QAction* TPrintPreview::addButton(const PreviewLibrary& library, int text, int tip,
                                  const char* image) {
    auto* a = new QAction(library.image(QString::fromLatin1(image)), library.plainText(text), this);
    a->setToolTip(library.plainText(tip));
    return a;
}

int TPrintPreview::pageCount() const { return int(job_.aMeta().size()); }

QWidget* TPrintPreview::canvas() const { return canvas_; }
QRect TPrintPreview::leftSheet() const { return canvas_->left; }
QRect TPrintPreview::rightSheet() const { return canvas_->right; }

QString TPrintPreview::pageLabel() const { return pageLabel_->text(); }

// A modal job hides the main window until closeEvent shows it again. The loop waits for events and
// stops only once closed_ is set, so the caller resumes after the window has closed.
void TPrintPreview::exec() {
    if (mainWindow_ && job_.lPrvModal()) mainWindow_->hide();
    showMaximized();
    area_->setFocus();
    QEventLoop loop;
    while (!closed_) loop.processEvents(QEventLoop::WaitForMoreEvents);
}

// closed_ makes the main window come back once, however often close is called.
void TPrintPreview::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        if (mainWindow_ && job_.lPrvModal()) {
            mainWindow_->show();
            mainWindow_->activateWindow();
        }
    }
    QMainWindow::closeEvent(event);
}

bool TPrintPreview::go(PageMove move) {
    const std::optional<int> page = movedPage(move, page_, pageCount());
    if (!page) return false;
    page_ = *page;
    refresh();
    return true;
}


// Leaves the two-page view and toggles zoom; zooming out resets the factor to 1.
void TPrintPreview::zoom() {
    twoPages_ = false;
    zoomed_ = !zoomed_;
    if (!zoomed_) factor_ = 1;
    refresh();
}

// Clamped so that the box index stays in range; choosing a factor zooms in, even from the two-page
// view.
void TPrintPreview::setFactor(int factor) {
    factor_ = std::clamp(factor, 1, 9);
    twoPages_ = false;
    zoomed_ = true;
    refresh();
}

// Refused with a beep below two pages or for a sheet at least as wide as it is tall. Switching the
// view either way drops zoom and sets the factor back to 1.
bool TPrintPreview::twoPages() {
    if (pageCount() < 2 || job_.landscape()) {
        QApplication::beep();
        return false;
    }
    zoomed_ = false;
    factor_ = 1;
    twoPages_ = !twoPages_;
    refresh();
    return true;
}

void TPrintPreview::refresh() {
    factors_->setCurrentIndex(factor_ - 1);
    // The toggles show what a press does next.
    zoomAction_->setIcon(zoomed_ ? unzoomIcon_ : zoomIcon_);
    zoomAction_->setText(library_->plainText(zoomed_ ? 12 : 11));
    zoomAction_->setToolTip(library_->plainText(zoomed_ ? 26 : 25));
    twoPagesAction_->setIcon(twoPages_ ? onePageIcon_ : twoPagesIcon_);
    twoPagesAction_->setText(library_->plainText(twoPages_ ? 14 : 13));
    twoPagesAction_->setToolTip(library_->plainText(twoPages_ ? 28 : 27));
    // Page 3 of 12 shows the prefix followed by "3 / 12"; a single page shows only its number.
    pageLabel_->setText(pageCount() > 1
                            ? QStringLiteral("%1%2 / %3").arg(labelPrefix_).arg(page_).arg(pageCount())
                            : labelPrefix_ + QString::number(page_));
    const Qt::ScrollBarPolicy bars = zoomed_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    area_->setHorizontalScrollBarPolicy(bars);
    area_->setVerticalScrollBarPolicy(bars);
    layoutSheets();
    canvas_->page = page_;
    canvas_->twoPages = twoPages_;
    canvas_->update();
}

void TPrintPreview::layoutSheets() {
    const QSizeF paper = job_.paperSize();
    // An empty paper size falls back to 0.707, the ratio of an upright A4 sheet.
    const double aspect = paper.isEmpty() ? 0.707 : paper.width() / paper.height();
    QSize view = area_->maximumViewportSize();
    if (zoomed_) {
        // Leaves room for the vertical bar that a tall zoomed sheet brings. A 1000-pixel view with
        // a 16-pixel bar gives, at factor 1, (984 - 48) × 0.94 = 879 pixels of width and 1243 of
        // height at ratio 0.707; factor 2 gives 1759 pixels of width.
        view.rwidth() -= area_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int width = int((view.width() - 2 * kMargin) * kZoomedWidth * factor_);
        const int height = int(width / aspect);
        // The canvas is at least the view's width, so a narrower sheet sits centred in it, and
        // tall enough for the sheet and both margins.
        canvas_->resize(std::max(view.width(), width + 2 * kMargin), height + 2 * kMargin);
        canvas_->left = QRect((canvas_->width() - width) / 2, kMargin, width, height);
        canvas_->right = QRect();
        return;
    }
    // fit starts from the view's height less the margins and the paper's ratio, and shrinks the
    // sheet to the width allowed when it comes out too wide.
    canvas_->resize(view);
    const auto fit = [&](int availableWidth, int centreX) {
        int height = view.height() - 2 * kMargin;
        int width = int(height * aspect);
        if (width > availableWidth) {
            width = availableWidth;
            height = int(width / aspect);
        }
        return QRect(centreX - width / 2, (view.height() - height) / 2, width, height);
    };
    // The two sheets share the width less three margins. For a 1000 × 700 view at ratio 0.707,
    // half is 464 and each sheet is 460 × 652, centred at 256 and 744, so they span 26–486 and
    // 514–974.
    if (twoPages_) {
        const int half = (view.width() - 3 * kMargin) / 2;
        canvas_->left = fit(half, view.width() / 4 + kMargin / 4);
        canvas_->right = fit(half, view.width() * 3 / 4 - kMargin / 4);
    } else {
        canvas_->left = fit(view.width() - 2 * kMargin, view.width() / 2);
        canvas_->right = QRect();
    }
}

void TPrintPreview::print() {
    // Without a printer there is nothing to choose pages for.
    if (!job_.hasPrinter()) {
        sayNoPrinter();
        return;
    }
    // A one-page report prints at once; otherwise the box starts at the page shown, and cancelling
    // it prints nothing.
    if (pageCount() == 1) {
        printPages({1});
        return;
    }
    PreviewPrintDialog dialog(page_, pageCount(), this);
    if (dialog.exec() == QDialog::Accepted) printPages(dialog.pages());
}

bool TPrintPreview::printPages(const std::vector<int>& pages) {
    // The wait cursor is popped whether or not printing succeeded.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = job_.printPages(pages);
    QApplication::restoreOverrideCursor();
    return printed;
}

// Keys come from the scroll area, which holds the focus; wheel turns, resizes and double clicks
// come from its viewport. A resize lays out the sheets again but still reaches the scroll area.
// The click is mapped into canvas coordinates, where the sheet rectangles live, because a zoomed
// canvas is scrolled within the viewport.
bool TPrintPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::KeyPress) {
        return handleKey(static_cast<QKeyEvent*>(event));
    }
    if (watched == area_->viewport()) {
        if (event->type() == QEvent::Wheel) return handleWheel(static_cast<QWheelEvent*>(event));
        if (event->type() == QEvent::Resize) layoutSheets();
        if (event->type() == QEvent::MouseButtonDblClick) {
            doubleClicked(canvas_->mapFrom(area_->viewport(),
                                           static_cast<QMouseEvent*>(event)->position().toPoint()));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Unzoomed, Home, End, Page Up and Page Down move between pages, and other keys are left
// unhandled. Zoomed, keys scroll instead, with Home and End jumping to the top-left and
// bottom-right corners.
bool TPrintPreview::handleKey(QKeyEvent* event) {
    QScrollBar* across = area_->horizontalScrollBar();
    QScrollBar* down = area_->verticalScrollBar();
    if (!zoomed_) {
        switch (event->key()) {
            case Qt::Key_Home: go(PageMove::First); return true;
            case Qt::Key_End: go(PageMove::Last); return true;
            case Qt::Key_PageUp: go(PageMove::Previous); return true;
            case Qt::Key_PageDown: go(PageMove::Next); return true;
            default: return false;
        }
    }
    switch (event->key()) {
        case Qt::Key_Up: down->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
        case Qt::Key_Down: down->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
        case Qt::Key_Left: across->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
        case Qt::Key_Right: across->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
        case Qt::Key_PageUp: down->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
        case Qt::Key_PageDown: down->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
        case Qt::Key_Home:
            across->setValue(across->minimum());
            down->setValue(down->minimum());
            return true;
        case Qt::Key_End:
            across->setValue(across->maximum());
            down->setValue(down->maximum());
            return true;
        default: return false;
    }
}

bool TPrintPreview::handleWheel(QWheelEvent* event) {
    // A turn away from the user is positive; a sideways-only wheel gives 0 and is not handled.
    const int notches = event->angleDelta().y();
    if (notches == 0) return false;
    // With the middle button held, a turn goes to the first or last page, or scrolls a whole
    // screen when zoomed.
    const bool middle = event->buttons() & Qt::MiddleButton;
    if (!zoomed_) {
        if (notches > 0) go(middle ? PageMove::First : PageMove::Previous);
        else go(middle ? PageMove::Last : PageMove::Next);
        return true;
    }
    QScrollBar* down = area_->verticalScrollBar();
    if (middle) {
        down->triggerAction(notches > 0 ? QAbstractSlider::SliderPageStepSub
                                        : QAbstractSlider::SliderPageStepAdd);
    } else {
        down->triggerAction(notches > 0 ? QAbstractSlider::SliderSingleStepSub
                                        : QAbstractSlider::SliderSingleStepAdd);
    }
    return true;
}

// In the two-page view, a double click on the right sheet shows that page alone, zoomed in; on a
// bare right sheet it does nothing. Any other double click toggles zoom, which from the two-page
// view zooms in on the left page.
void TPrintPreview::doubleClicked(const QPoint& at) {
    if (twoPages_ && canvas_->right.contains(at)) {
        if (page_ >= pageCount()) return;
        ++page_;
        twoPages_ = false;
        zoomed_ = true;
        refresh();
        return;
    }
    zoom();
}

}  // namespace corvane::reports
