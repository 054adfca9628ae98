// The text report preview: the pages of a report text file (as the raw
// printer wrote it) shown one at a time in fixed-pitch fonts, with paging,
// zoom, and printing of all or some pages, in copies, to the text printer's
// port.
//
//     SET_TEXT_PREVIEW(false, 5, 2, true);
//     TEXT_PREVIEW("REL.TXT", title, true, std::nullopt, settings.printer.port, &printer);
//
// TEXT_PREVIEW returns when the window has closed; the report file and the
// preview's temporary files are then gone.
#pragma once

#include "reports/text_page_format.h"
#include "reports/text_page_table.h"
#include "reports/text_print_dialog.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;

namespace corvane::reports {

class PreviewLibrary;
class TRawPrinter;
class TextPageView;

struct TextPreviewDefaults {
    bool modal = false;
    int maxWindows = 5;
    int startZoom = 2;  // 1 opens zoomed, 2 not
    bool spool = true;  // each page goes to the port as a file of its own
};

// Sets the module's defaults; a maximum or zoom of 0 leaves it as it is, a
// missing spool flag means spooling. Answers the defaults now in force.
TextPreviewDefaults SET_TEXT_PREVIEW(bool modal, int maxWindows = 0, int startZoom = 0,
                                     std::optional<bool> spool = std::nullopt);

// Opens the preview on the file and runs it until its window closes. The
// control bytes come from the device that wrote the file (the defaults
// without one). A missing spool flag takes the module's default. A 40- or
// 48-column receipt is shown as one page, the whole strip.
void TEXT_PREVIEW(const QString& textFile, const QString& title, bool modal,
                  std::optional<bool> spool, const QString& port,
                  const TRawPrinter* device = nullptr, bool wholeStrip = false);

// Sends the file unchanged to the port through the raw printer; false (the
// user has been told why) when it did not all arrive.
bool PRINT_FILE(const QString& port, const QString& file);

struct TextControlBytes {
    char compress = 15;
    char normal = 18;
    QByteArray formFeed = QByteArray(1, 12);

    // From a device's control strings; a token that is a letter stands for
    // itself.
    static TextControlBytes of(const TRawPrinter& device);
};

class TTextPreview : public QMainWindow {
    Q_OBJECT
public:
    struct Options {
        QString textFile;
        QString title = QStringLiteral("Previsão");
        bool modal = true;
        bool spool = true;
        QString port;
        TextControlBytes controls;
        int startZoom = 2;
        bool wholeStrip = false;  // a narrow receipt: the whole text is one page
    };

    // Checks that it may open and builds the page table; when it may not
    // (the user has been told why), isReady() is false and nothing shows.
    TTextPreview(Options options, engine::Workspace& workspace, QWidget* mainWindow);
    ~TTextPreview() override;

    bool isReady() const { return ready_; }
    // Shows the window (hiding the main window when modal) and waits until
    // it has closed.
    void exec();

    // What the buttons, menus and keys do; a move that cannot be made beeps
    // and answers false.
    bool go(PageMove move);
    void zoom();
    // Asks what to print with the print box.
    void print();
    // Prints as asked, for each copy in turn.
    void print(const TextPrintRequest& request);

    int pageNumber() const { return page_; }
    int pageCount() const { return table_.pageCount(); }
    bool zoomed() const;
    QString pageLabel() const;
    const TextPageView& viewer() const { return *viewer_; }
    QAction* action(const QString& name) const;

    // Previews open now.
    static int openCount();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildActions(const PreviewLibrary& library);
    void buildMenus(const PreviewLibrary& library);
    void buildButtonBar();
    void showPage();
    void updateControls();
    void showContextMenu(const QPoint& at);
    bool printPage(int page);
    void finish();

    Options options_;
    QWidget* mainWindow_;
    TextPageTable table_;
    bool ready_ = false;
    bool counted_ = false;
    bool finished_ = false;
    int page_ = 1;
    TextPageView* viewer_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    const PreviewLibrary* library_ = nullptr;
    QString labelPrefix_;
    QIcon zoomIcon_, unzoomIcon_;
};

}  // namespace corvane::reports
