/*
 * Runs a text-report preview window. Module-wide defaults and an open-window counter are shared by
 * all previews. TEXT_PREVIEW turns its arguments into Options and blocks in exec, and the
 * constructor loads the report into a TextPageTable before building the viewer, actions, menus and
 * button bar. Page moves go through go and showPage, which read the page from the table again and
 * reformat it, while zoom reformats only the page on screen; updateControls runs after both.
 * finish, reached by closing or by destruction, deletes the table and the report file, releases
 * the counter and brings the main window back.
 */
#include "reports/text_preview.h"

#include "station/this_station.h"
#include "reports/cp850.h"
#include "reports/preview_library.h"
#include "reports/raw_printer.h"
#include "reports/sheet_painting.h"
#include "reports/temp_names.h"
#include "reports/text_page_view.h"
#include "ui/message_box.h"
#include "ui/wait_box.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

namespace corvane::reports {
namespace {

// Shared by every preview in the process; SET_TEXT_PREVIEW changes it, and TEXT_PREVIEW reads
// spool and startZoom from it.
TextPreviewDefaults& defaults() {
    static TextPreviewDefaults values;
    return values;
}

// How many previews have passed their checks and are not yet finished; compared against maxWindows
// when a preview opens.
int& openPreviews() {
    static int count = 0;
    return count;
}

// Only the first comma-separated token counts: "" gives the fallback, "P" gives 'P', "15,0" gives
// 15, and text that is not a number gives 0.
char controlByte(const QString& controlString, char fallback) {
    const QString token = controlString.section(QLatin1Char(','), 0, 0).trimmed();
    if (token.isEmpty()) return fallback;
    if (token.size() == 1 && token[0].isLetter()) return token[0].toLatin1();
    return char(token.toInt());
}

}  // namespace

TextPreviewDefaults SET_TEXT_PREVIEW(bool modal, int maxWindows, int startZoom,
                                     std::optional<bool> spool) {
    TextPreviewDefaults& d = defaults();
    d.modal = modal;
    if (maxWindows > 0) d.maxWindows = maxWindows;
    if (startZoom > 0) d.startZoom = startZoom;
    // Unlike the maximum and the zoom, spool is always overwritten: a missing flag sets it back to
    // true.
    d.spool = spool.value_or(true);
    return d;
}

TextControlBytes TextControlBytes::of(const TRawPrinter& device) {
    TextControlBytes bytes;
    bytes.compress = controlByte(device.cCompress, bytes.compress);
    bytes.normal = controlByte(device.cNormal, bytes.normal);
    // formFeed is held as a one-byte array so it can be removed from page text with
    // QByteArray::replace.
    bytes.formFeed = QByteArray(1, controlByte(device.cFormFeed, bytes.formFeed[0]));
    return bytes;
}

bool PRINT_FILE(const QString& port, const QString& file) {
    TRawPrinter printer(port);
    const bool copied = printer.PrintFile(file);
    // End() is evaluated first, so the printer is closed even when the copy failed.
    return printer.End() && copied;
}

void TEXT_PREVIEW(const QString& textFile, const QString& title, bool modal,
                  std::optional<bool> spool, const QString& port, const TRawPrinter* device, bool wholeStrip) {
    TTextPreview::Options options;
    options.textFile = textFile;
    // An empty title keeps the Options default.
    if (!title.isEmpty()) options.title = title;
    options.modal = modal;
    options.spool = spool.value_or(defaults().spool);
    options.port = port;
    if (device) options.controls = TextControlBytes::of(*device);
    options.startZoom = defaults().startZoom;
    options.wholeStrip = wholeStrip;
    // The preview lives on this stack frame; exec returns only after the window closes, and the
    // destructor then runs finish.
    TTextPreview preview(options, station::workspace(), programMainWindow());
    if (preview.isReady()) preview.exec();
}

TTextPreview::TTextPreview(Options options, engine::Workspace& workspace, QWidget* mainWindow)
    : options_(std::move(options)),
      mainWindow_(mainWindow),
      table_(workspace, temporaryFolder({QStringLiteral("TMP")})) {
    const PreviewLibrary* library = PreviewLibrary::load();
    if (!library) {
        ui::showMessage(ui::MessageKind::Warning,
                        PreviewLibrary::kFileName +
                            QStringLiteral(" não encontrado. Impossível continuar."),
                        QStringLiteral("Erro de Impressão"));
        return;
    }
    // The limit is checked before loading, so a refused preview never reads the report file.
    if (openPreviews() >= defaults().maxWindows) {
        ui::warning(QStringLiteral("Não se podem abrir mais janelas de previsão."));
        return;
    }
    {
        ui::WaitBox wait(QStringLiteral("Aguarde..."), QStringLiteral("Gerando Previsão..."),
                         mainWindow_);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool loaded = table_.load(options_.textFile, options_.wholeStrip,
                                        options_.controls.formFeed.at(0));
        QApplication::restoreOverrideCursor();
        // The wait box is hidden first so the warning does not sit behind it; leaving the block
        // destroys it.
        if (!loaded) {
            wait.hide();
            ui::warning(QStringLiteral("O Arquivo %1, não pode ser aberto.").arg(options_.textFile));
            return;
        }
    }
    // Only a preview that passed every check is counted, so finish can give the count back exactly
    // once.
    ready_ = true;
    counted_ = true;
    ++openPreviews();

    setWindowTitle(options_.title);
    if (options_.modal) setWindowModality(Qt::ApplicationModal);
    if (mainWindow_) {
        setWindowIcon(mainWindow_->windowIcon());
        // Where the main window stood, inside its frame: a window manager
        // left to place it would push its bottom off a screen the main
        // window fills.
        const QRect main = mainWindow_->geometry();
        // A main window at (0, 0) of 1280 by 800 gives a preview at (0, 0) of 1270 by 795.
        setGeometry(main.x(), main.y(), main.width() - 10, main.height() - 5);
    } else {
        resize(1000, 720);
    }
    library_ = library;
    zoomIcon_ = library->image(QStringLiteral("ampliar"));
    unzoomIcon_ = library->image(QStringLiteral("reduzir"));
    labelPrefix_ = library->text(19);

    viewer_ = new TextPageView(this);
    setCentralWidget(viewer_);
    viewer_->setCursor(library->magnifier());
    buildActions(*library);
    buildMenus(*library);
    buildButtonBar();
    connect(viewer_, &TextPageView::pageKey, this, [this](int key) {
        if (key == Qt::Key_Home) go(PageMove::First);
        else if (key == Qt::Key_End) go(PageMove::Last);
        else if (key == Qt::Key_PageUp) go(PageMove::Previous);
        else go(PageMove::Next);
    });
    connect(viewer_, &TextPageView::zoomRequested, this, [this] { zoom(); });
    connect(viewer_, &TextPageView::menuRequested, this,
            [this](const QPoint& at) { showContextMenu(at); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // showPage formats the first page, and a page with condensed print is already zoomed, so
    // zoom() runs only when the page is not.
    showPage();
    if (options_.startZoom == 1 && !zoomed()) zoom();
}

TTextPreview::~TTextPreview() { finish(); }

QAction* TTextPreview::action(const QString& name) const { return findChild<QAction*>(name); }

void TTextPreview::buildActions(const PreviewLibrary& library) {
    struct Entry {
        const char* name;
        int text;
        int tip;
        const char* image;
        QKeySequence keys;
        std::function<void()> run;
    };
    const std::vector<Entry> entries = {
        {"top", 7, 21, "primeira", {}, [this] { go(PageMove::First); }},
        {"previous", 8, 22, "anterior", {}, [this] { go(PageMove::Previous); }},
        {"next", 9, 23, "proxima", {}, [this] { go(PageMove::Next); }},
        {"bottom", 10, 24, "ultima", {}, [this] { go(PageMove::Last); }},
        {"zoom", 11, 25, "ampliar", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { zoom(); }},
        {"unzoom", 12, 26, "reduzir", {}, [this] { zoom(); }},
        {"print", 15, 29, "imprimir", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { print(); }},
        {"exit", 16, 30, "sair", {}, [this] { close(); }},
    };
    for (const Entry& e : entries) {
        auto* a = new QAction(library.image(QString::fromLatin1(e.image)), library.text(e.text),
                              this);
        // The object name is how action() finds each action later, for the menus, the bar and
        // updateControls.
        a->setObjectName(QString::fromLatin1(e.name));
        a->setToolTip(library.text(e.tip));
        if (!e.keys.isEmpty()) {
            QList<QKeySequence> keys{e.keys};
            // Print also answers Ctrl+I, which is listed first so it becomes the primary shortcut.
            if (e.keys == QKeySequence(Qt::CTRL | Qt::Key_P)) {
                keys.prepend(QKeySequence(Qt::CTRL | Qt::Key_I));
            }
            a->setShortcuts(keys);
            a->setShortcutContext(Qt::WindowShortcut);
            // Added to the window so their shortcuts work while the window is active, whichever
            // widget has focus.
            addAction(a);
        }
        connect(a, &QAction::triggered, this, [run = e.run] { run(); });
    }
}

void TTextPreview::buildMenus(const PreviewLibrary& library) {
    QMenu* file = menuBar()->addMenu(library.text(17));
    file->addAction(action(QStringLiteral("print")));
    file->addAction(action(QStringLiteral("exit")));
    QMenu* pages = menuBar()->addMenu(library.text(18));
    for (const char* name : {"top", "previous", "next", "bottom"}) {
        pages->addAction(action(QString::fromLatin1(name)));
    }
    pages->addSeparator();
    pages->addAction(action(QStringLiteral("zoom")));
    pages->addAction(action(QStringLiteral("unzoom")));
}

void TTextPreview::buildButtonBar() {
    QToolBar* bar = addToolBar(QString());
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));
    for (const char* name : {"top", "previous", "next", "bottom", "zoom", "exit"}) {
        bar->addAction(action(QString::fromLatin1(name)));
    }
    // The page label stands 330 pixels from the bar's left.
    auto* spacer = new QWidget;
    // A bar whose hint is 250 pixels wide gets an 80-pixel spacer; one wider than 322 pixels gets
    // 8.
    spacer->setFixedWidth(std::max(8, 330 - bar->sizeHint().width()));
    bar->addWidget(spacer);
    pageLabel_ = new QLabel;
    bar->addWidget(pageLabel_);
}

// False before the viewer exists, as in a preview that never became ready.
bool TTextPreview::zoomed() const { return viewer_ && viewer_->page().zoomed; }

QString TTextPreview::pageLabel() const { return pageLabel_ ? pageLabel_->text() : QString(); }

bool TTextPreview::go(PageMove move) {
    // When movedPage gives no page, the current page stays and nothing is redrawn.
    const std::optional<int> page = movedPage(move, page_, pageCount());
    if (!page) return false;
    page_ = *page;
    showPage();
    // Focus goes back to the viewer so the paging keys keep working after a button or menu was
    // used.
    viewer_->setFocus();
    return true;
}


void TTextPreview::showPage() {
    // Each move reads the page again and reformats it, so the zoom state returns to what
    // formatTextPage chooses for that page; a number outside the table gives an empty page.
    viewer_->setPage(formatTextPage(table_.page(page_), options_.controls.compress,
                                    options_.controls.normal, options_.controls.formFeed.at(0)));
    // A new page starts at its top-left corner.
    viewer_->horizontalScrollBar()->setValue(0);
    viewer_->verticalScrollBar()->setValue(0);
    updateControls();
}

void TTextPreview::zoom() {
    // Works on a copy of the page on screen, so only its fonts change and the table is not read.
    FormattedPage page = viewer_->page();
    toggleZoom(page);
    viewer_->setPage(std::move(page));
    updateControls();
}

void TTextPreview::updateControls() {
    // With a single page, all four moves are disabled; otherwise first and previous need page_
    // above 1, and next and last need page_ below the count.
    const bool many = pageCount() > 1;
    action(QStringLiteral("top"))->setEnabled(many && page_ > 1);
    action(QStringLiteral("previous"))->setEnabled(many && page_ > 1);
    action(QStringLiteral("next"))->setEnabled(many && page_ < pageCount());
    action(QStringLiteral("bottom"))->setEnabled(many && page_ < pageCount());
    QAction* zoomAction = action(QStringLiteral("zoom"));
    zoomAction->setIcon(zoomed() ? unzoomIcon_ : zoomIcon_);
    zoomAction->setToolTip(library_->text(zoomed() ? 26 : 25));
    // On the third of twelve pages, this is the prefix followed by "3 / 12".
    pageLabel_->setText(
        QStringLiteral("%1%2 / %3").arg(labelPrefix_).arg(page_).arg(pageCount()));
}

void TTextPreview::showContextMenu(const QPoint& at) {
    QMenu menu(this);
    for (const char* name : {"top", "previous", "next", "bottom"}) {
        menu.addAction(action(QString::fromLatin1(name)));
    }
    menu.addSeparator();
    menu.addAction(action(QStringLiteral("zoom")));
    menu.addAction(action(QStringLiteral("print")));
    menu.addSeparator();
    menu.addAction(action(QStringLiteral("exit")));
    menu.exec(at);
}

void TTextPreview::print() {
    TextPrintDialog dialog(options_.port, page_, pageCount(), this);
    if (dialog.exec() == QDialog::Accepted) print(dialog.request());
}

void TTextPreview::print(const TextPrintRequest& request) {
    // Copies are collated: each copy runs through the whole page list before the next starts.
    const std::vector<int> pages = pagesToPrint(request.order, pageCount());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = true;
    for (int copy = 0; ok && copy < request.copies; ++copy) {
        for (const int page : pages) {
            // After the first failure the user has been told; the other
            // pages would only fail the same way.
            if (!(ok = printPage(page))) break;
        }
    }
    QApplication::restoreOverrideCursor();
}

bool TTextPreview::printPage(int page) {
    const QByteArray text = table_.page(page);
    // A port name of exactly five characters is sent to "PRN" instead.
    const QString port = options_.port.size() == 5 ? QStringLiteral("PRN") : options_.port;
    // Without spooling, the page goes line by line through the raw printer. Form feeds are
    // removed, and each line loses its CR, is cut to 180 bytes, is decoded from CP850 and is
    // placed on the next row, counting from 1.
    if (!options_.spool) {
        TRawPrinter printer(port);
        int row = 1;
        QByteArray plain = text;
        plain.replace(options_.controls.formFeed, QByteArray());
        for (QByteArray line : plain.split('\n')) {
            if (line.endsWith('\r')) line.chop(1);
            printer.Say(row++, 0, unicodeFromCp850(line.left(180)));
        }
        printer.EndPage(false, true);
        return printer.End();
    }
    // With spooling, the page's bytes are written unchanged to a new temporary file, which
    // PRINT_FILE sends to the port.
    const QString file = CTMPNAME(temporaryFolder({QStringLiteral("TMP")}), QStringLiteral(".TXT"));
    QFile out(file);
    bool printed = false;
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(text) == text.size()) {
        out.close();
        printed = PRINT_FILE(port, file);
    } else {
        ui::showMessage(ui::MessageKind::Warning,
                        QStringLiteral("Não foi possível gravar o arquivo %1:\n%2")
                            .arg(file, out.errorString()),
                        QStringLiteral("Erro de Impressão"));
    }
    // The temporary file is deleted whether or not it was sent.
    QFile::remove(file);
    return printed;
}

void TTextPreview::exec() {
    if (!ready_) return;
    // When modal, the main window stays hidden until finish shows it again.
    if (options_.modal && mainWindow_) mainWindow_->hide();
    show();
    viewer_->setFocus();
    // The local loop waits for events until closing sets finished_ through finish, which keeps
    // this call blocked for the window's whole life.
    QEventLoop loop;
    while (!finished_) loop.processEvents(QEventLoop::WaitForMoreEvents);
}

void TTextPreview::closeEvent(QCloseEvent* event) {
    finish();
    QMainWindow::closeEvent(event);
}

void TTextPreview::finish() {
    // finished_ makes finish run once, although both closeEvent and the destructor call it.
    if (finished_) return;
    finished_ = true;
    // A preview that never became ready has no report file to delete and no count to return.
    if (!ready_) return;
    table_.remove();
    // The report file is deleted together with the table once the preview ends.
    QFile::remove(options_.textFile);
    if (counted_) --openPreviews();
    counted_ = false;
    if (options_.modal && mainWindow_) {
        mainWindow_->show();
        mainWindow_->activateWindow();
        mainWindow_->setFocus();
    }
}

int TTextPreview::openCount() { return openPreviews(); }

}  // namespace corvane::reports
