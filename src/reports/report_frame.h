// The frame every report and receipt is written through. The report picks
// the output (screen, printer, text file, PDF), opens it with the header of
// its width, writes its lines one row down each at the line counter, breaks
// pages when the counter reaches the page length, and finishes, which
// delivers the output: the preview, the printed pages, the text file or the
// PDF.
//
// The same report code serves both printer kinds of the settings: text
// printers (raw text through TRawPrinter, one row per line, 80 columns) and
// graphic printers (a print job in a fixed-pitch font, six lines per inch).
// A text file or a PDF is always made as text, whatever the kind.
//
//     ReportFrame report(reportOptions(output));
//     if (!report.CABECALHO(title, QDate::currentDate(), report.page(), true)) return;
//     for (each record) {
//         if (report.pageFull()) report.nextPage();   // with the header again
//         report.say(line);
//     }
//     report.FINALIZA_RELATORIO(title);
#pragma once

#include "business/reports/report_header.h"
#include "reports/print_job.h"

#include <QDate>
#include <QFont>
#include <QString>

#include <memory>

namespace corvane::station {
struct Station;
}

namespace corvane::reports {

class TRawPrinter;

// The output letters of the output choice screen.
enum class ReportOutput : char {
    Screen = 'T',    // "Tela"
    Printer = 'I',   // "Impressora"
    TextFile = 'X',  // "Arquivo Texto"
    Pdf = 'P',       // "PDF"
};

// Body lines end when the line counter reaches this many rows.
inline constexpr int kPageRows = 58;

// What a report is made with: its output and what the settings say of the
// printer, the header and where files go.
struct ReportOptions {
    ReportOutput output = ReportOutput::Screen;
    // The printer kind of the settings; a text file or PDF is made as text
    // whatever it is.
    PrinterKind kind = PrinterKind::Graphic;
    QString port;           // the text printer's port
    PrinterChoice printer;  // where a graphic printer's job goes
    QString workingFolder;  // where the preview's and the PDF's text files go
    // The picture a graphic printer's 80-column header starts with.
    bool headerPicture = false;
    QString picturePath;
    double pictureWidth = 0;  // centimetres
    double pictureHeight = 0;
    QString companyName;
    QString companyPhone;
};

// The options of this output under this station's settings, its graphic
// jobs going to that printer.
ReportOptions reportOptions(ReportOutput output, const station::Station& station,
                            const PrinterChoice& printer);
// The same under the running program's station and the session's printer.
ReportOptions reportOptions(ReportOutput output);

class ReportFrame {
public:
    explicit ReportFrame(ReportOptions options);
    // A report left unfinished still gives its device back.
    ~ReportFrame();
    ReportFrame(const ReportFrame&) = delete;
    ReportFrame& operator=(const ReportFrame&) = delete;

    ReportOutput output() const { return options_.output; }
    // The page being written, from 1.
    int page() const { return NPAG; }
    // The kind the lines go out in: text also for a file or PDF made under
    // the graphic kind.
    PrinterKind kind() const { return raw_ ? PrinterKind::Text : PrinterKind::Graphic; }

    // On the first page, opens the output (asking for the file of a text
    // file or PDF); then writes the header lines of the width. False when
    // the output could not be opened (the user has been told why): the
    // report then writes nothing.
    bool CABECALHO(const QString& title, const QDate& date, int page, bool firstPage);
    // The receipts' widths: one continuous strip, whose PDF is a sheet as
    // wide as the receipt.
    bool CABECALHO48(const QString& title, const QDate& date, int page, bool firstPage);
    bool CABECALHO40(const QString& title, const QDate& date, int page, bool firstPage);

    // One row down (NLIN += NFATOR), the text at the left column; text
    // printers and text files get it with its accents stripped (CONVERTEOEM),
    // a PDF keeps them.
    void say(const QString& text);
    // Rows left empty.
    void skipRows(int rows) { NLIN += rows * NFATOR; }
    // The page has its body lines.
    bool pageFull() const { return NLIN >= kPageRows * NFATOR; }
    // Ends the page, starts the next one and writes the header again.
    void nextPage();

    // Closes the output and delivers it; true when it was delivered.
    bool FINALIZA_RELATORIO(const QString& title);
    // The same for the 48- and 40-column receipts: no page eject at the end,
    // the whole text one page in the preview.
    bool FINALIZA_RELATORIO4048(const QString& title);

private:
    bool header(int width, const QString& title, const QDate& date, int page, bool firstPage);
    bool open(int width, const QString& title);
    bool openText(const QString& destination);
    void writeHeader(int page);
    void writeLogo();
    bool deliverText(bool written, const QString& title);
    void showText(const QString& title, bool wholeStrip = false);
    bool endJob();
    QString inWorkingFolder(const QString& name) const;

    ReportOptions options_;
    std::unique_ptr<TRawPrinter> raw_;
    // A graphic output's job, from its opening to its delivery.
    std::unique_ptr<TPrintJob> job_;
    bool stripAccents_ = true;
    // The line counter and its step, the left column and the page number.
    int NLIN = 0;
    int NFATOR = 1;
    int NCOL = 0;
    int NPAG = 1;
    // The graphic font and the PDF to make.
    QFont OFONTP;
    QString CARQPDF;
    int width_ = 80;
    QString title_;
    QDate date_;
};

}  // namespace corvane::reports
