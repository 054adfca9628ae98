// The print preview of a recorded graphic job: the pages as white sheets,
// one or two at a time or zoomed in at a factor of 1 to 9, with paging and
// printing of all pages, the page shown or a range.
#pragma once

#include "reports/page_choice.h"

#include <QMainWindow>

#include <memory>

#include <vector>

class QComboBox;
class QLabel;
class QScrollArea;

namespace corvane::reports {

class PreviewLibrary;
class TPrintJob;

// Opens the preview of the job and returns when it has closed; refused (the
// user is told) when the resource library is missing or a preview is
// already open.
void PRINT_PREVIEW(TPrintJob& job);

class TPrintPreview : public QMainWindow {
    Q_OBJECT
public:
    // Null when it may not open (the user has been told why).
    static std::unique_ptr<TPrintPreview> open(TPrintJob& job, QWidget* mainWindow);
    ~TPrintPreview() override;

    // Shows the window maximised and waits until it has closed.
    void exec();

    // Paging, zoom and the two-page view; what cannot be done beeps and
    // answers false.
    bool go(PageMove move);
    void zoom();
    // Zooms in at the factor (1 to 9).
    void setFactor(int factor);
    bool twoPages();
    // Prints the pages shown by the print button: a one-page report at
    // once, else as the print box asks.
    void print();
    // Prints those pages (numbers from 1) as one document.
    bool printPages(const std::vector<int>& pages);

    const TPrintJob& job() const { return job_; }
    int pageNumber() const { return page_; }
    int pageCount() const;
    bool isZoomed() const { return zoomed_; }
    bool isTwoPages() const { return twoPages_; }
    int factor() const { return factor_; }
    QString pageLabel() const;
    QScrollArea* pageArea() const { return area_; }
    QWidget* canvas() const;

    // The rectangles of the sheets shown, in the canvas (the right one of
    // two pages may stand for no page).
    QRect leftSheet() const;
    QRect rightSheet() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Canvas;
    TPrintPreview(TPrintJob& job, const PreviewLibrary& library, QWidget* mainWindow);
    QAction* addButton(const PreviewLibrary& library, int text, int tip, const char* image);
    void layoutSheets();
    void refresh();
    bool handleKey(QKeyEvent* event);
    bool handleWheel(QWheelEvent* event);
    void doubleClicked(const QPoint& at);

    TPrintJob& job_;
    const PreviewLibrary* library_;
    QWidget* mainWindow_;
    QScrollArea* area_;
    Canvas* canvas_;
    QComboBox* factors_;
    QLabel* pageLabel_;
    QString labelPrefix_;
    QAction* zoomAction_;
    QAction* twoPagesAction_;
    QIcon zoomIcon_, unzoomIcon_, twoPagesIcon_, onePageIcon_;
    int page_ = 1;
    bool zoomed_ = false;
    bool twoPages_ = false;
    int factor_ = 1;
    bool closed_ = false;
};

}  // namespace corvane::reports
