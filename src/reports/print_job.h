// The graphic print job: a report drawn page by page with text and bitmaps
// at device pixel positions, printed through the system's print service or,
// for a preview, recorded page by page into vector page files that replay at
// any scale.
//
// The job belongs to whoever runs the report (the report frame), which hands
// it to what draws into it and ends it.
//
//     TPrintJob job(title, true, true, printer);   // with preview
//     job.StartPage();
//     job.Say(row, 35, line, job.font("COURIER NEW", 10));
//     job.EndPage();
//     PRINT_END(job);   // opens the preview; returns when it has closed
#pragma once

#include <QFont>
#include <QPicture>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;

namespace corvane::reports {

// Where a printed job goes: the system's default printer (nothing chosen), a
// printer chosen by name, or a PDF file.
struct PrinterChoice {
    QString printerName;
    QString pdfFile;
};
// The session's choice, made on the output screen ("Escolhe Impressora") for
// the graphic reports that follow.
void setPrinterChoice(const PrinterChoice& choice);
const PrinterChoice& printerChoice();

// Tells the user that the system has no printer to print on.
void sayNoPrinter();

class TPrintJob {
public:
    // Takes the printer chosen (or the default one). A preview needs none: without
    // one its pages are laid out on an A4 sheet (or a strip, see
    // useStripSheet), and only printing from it is refused. A job to be
    // printed without any printer tells the user and has no device: drawing
    // then does nothing.
    TPrintJob(const QString& document, bool preview, bool modal, const PrinterChoice& printer);
    ~TPrintJob();
    TPrintJob(const TPrintJob&) = delete;
    TPrintJob& operator=(const TPrintJob&) = delete;

    bool hasDevice() const { return printer_ != nullptr; }
    // A printer was found: the pages can be printed.
    bool hasPrinter() const { return hasDevice() && !standIn_; }

    // A preview without a printer is laid out on a strip of paper as wide as
    // that (device pixels), as a receipt printer's roll, instead of A4; with
    // a printer its paper stays.
    void useStripSheet(int width);
    // Cuts a one-page strip just below that row (device pixels), so that the
    // preview shows the receipt and not the rest of the roll.
    void endStripAt(int row);
    const QString& cDocument() const { return document_; }
    bool lMeta() const { return preview_; }
    bool lPrvModal() const { return modal_; }
    int nPage() const { return page_; }
    // The recorded page files, in page order.
    const QStringList& aMeta() const { return pageFiles_; }
    // The folder they are in.
    const QString& cDir() const { return folder_; }

    // Device measures: pixels per inch, printable size in pixels, page size
    // in millimetres.
    int nLogPixelX() const;
    int nLogPixelY() const;
    int nHorzRes() const;
    int nVertRes() const;
    int nHorzSize() const;
    int nVertSize() const;
    bool landscape() const { return nHorzSize() >= nVertSize(); }

    // A font of that face and point size as this device draws it.
    QFont font(const QString& face, int pointSize, bool bold = false) const;
    QFont oFont;

    void StartPage();
    void EndPage();
    // The text with its top-left corner at (column, row), transparent, in the
    // font (the job's font when none).
    void Say(int row, int column, const QString& text, const std::optional<QFont>& font = {});
    // The bitmap scaled to width × height pixels; a name that is no file is
    // taken as one of the program's images.
    void SayBitmap(int row, int column, const QString& bitmap, int width, int height);
    // The painter of the page started, for what draws its pages itself: in
    // device pixels from the printable area's corner. Null when the page
    // cannot be drawn.
    QPainter* pagePainter() const { return painter_.get(); }
    // Ends the job: the print document, or the recorded pages (deleted).
    void End();

    // Prints recorded pages (numbers from 1) as one document on the job's
    // printer, each scaled to the page; false when it could not be printed.
    bool printPages(const std::vector<int>& pages);
    // Draws a recorded page into the rectangle standing for the whole sheet.
    void drawPage(QPainter& painter, int page, const QRectF& sheet) const;
    // The sheet's size in device pixels and where the printable area lies on it.
    QSizeF paperSize() const;
    QPointF printableOrigin() const;

private:
    QString document_;
    bool preview_;
    bool modal_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QPicture> picture_;
    bool standIn_ = false;
    QString folder_;
    QStringList pageFiles_;
    mutable std::vector<std::shared_ptr<QPicture>> loaded_;
    int page_ = 0;
    bool started_ = false;
};

// A recorded job opens its preview (and ends when it closes); a printed job
// ends.
void PRINT_END(TPrintJob& job);

}  // namespace corvane::reports
