/*
 * Drives a report through one of two devices. Either a TRawPrinter (screen, text printer, text
 * file, PDF) or a TPrintJob (graphic printer or its preview), chosen by open on the first header.
 * say, nextPage and the FINALIZA calls then write to whichever of raw_ and job_ was set. NLIN
 * counts rows in steps of NFATOR: 1 for raw text, a sixth of the device's vertical dots per inch
 * for graphics. A screen report is written raw to REL.TXT and then previewed, and a PDF is written
 * to pdftemp.txt and converted into the chosen file when finished.
 */
#include "reports/report_frame.h"

#include "station/this_station.h"
#include "business/reports/accent_stripping.h"
#include "reports/print_job.h"
#include "reports/raw_printer.h"
#include "reports/report_file_choice.h"
#include "reports/text_preview.h"
#include "reports/text_to_pdf.h"
#include "ui/message_box.h"

#include <QDir>
#include <QFontMetrics>

#include <cmath>

namespace corvane::reports {
namespace {

const QString kInformationTitle = QStringLiteral("Informação");

const QString kScreenFile = QStringLiteral("REL.TXT");
const QString kPdfTextFile = QStringLiteral("pdftemp.txt");

}  // namespace

// Settings are read by their first letter. A printer kind starting with T is text and anything
// else, empty included, is graphic. A picture setting starting with S turns the header picture on.
ReportOptions reportOptions(ReportOutput output, const station::Station& station,
                            const PrinterChoice& printer) {
    const station::Settings& s = station.settings;
    ReportOptions o;
    o.output = output;
    o.kind = s.printer.kind.startsWith(u'T') ? PrinterKind::Text : PrinterKind::Graphic;
    o.port = s.printer.port;
    o.printer = printer;
    o.workingFolder = station.workingFolder;
    o.headerPicture = s.printer.headerPicture.startsWith(u'S');
    o.picturePath = s.printer.picturePath;
    o.pictureWidth = s.printer.pictureWidth;
    o.pictureHeight = s.printer.pictureHeight;
    o.companyName = s.company.name;
    o.companyPhone = s.company.phone;
    return o;
}

ReportOptions reportOptions(ReportOutput output) {
    return reportOptions(output, station::thisStation(), printerChoice());
}

ReportFrame::ReportFrame(ReportOptions options) : options_(std::move(options)) {}

// An unfinished report's graphic job ends with it: the pages drawn for a
// printer go out, those recorded for a preview are deleted unseen.
ReportFrame::~ReportFrame() {
    // A raw printer still open is ended, so its buffered page reaches the destination before it
    // closes.
    if (raw_) raw_->End();
}

QString ReportFrame::inWorkingFolder(const QString& name) const {
    return QDir(options_.workingFolder).absoluteFilePath(name);
}

bool ReportFrame::openText(const QString& destination) {
    // One buffer row per line, from the left edge.
    raw_ = std::make_unique<TRawPrinter>(destination);
    NFATOR = 1;
    NCOL = 0;
    // A destination that failed in the constructor drops the printer, so kind() stays graphic and
    // say writes nothing.
    if (raw_->LastError() != 0) {
        raw_.reset();
        return false;
    }
    raw_->StartPage();
    raw_->Command(raw_->cNormal);
    return true;
}

bool ReportFrame::open(int width, const QString& title) {
    width_ = width;
    const ReportOutput output = options_.output;
    const bool toFile = output == ReportOutput::TextFile || output == ReportOutput::Pdf;
    // A text file or PDF is always raw text; the screen and printer outputs are raw only under a
    // text printer.
    if (toFile || options_.kind == PrinterKind::Text) {
        switch (output) {
            case ReportOutput::Screen: return openText(inWorkingFolder(kScreenFile));
            case ReportOutput::Printer: return openText(options_.port);
            case ReportOutput::TextFile:
                return openText(chooseReportFile(ReportFileType::Text, options_.workingFolder));
            case ReportOutput::Pdf:
                CARQPDF = chooseReportFile(ReportFileType::Pdf, options_.workingFolder);
                // The PDF's fonts have every accent: its text keeps them.
                stripAccents_ = false;
                return openText(inWorkingFolder(kPdfTextFile));
        }
        // Reached only by a value outside the four outputs.
        return false;
    }
    const bool preview = output == ReportOutput::Screen;
    job_ = std::make_unique<TPrintJob>(title, preview, preview, options_.printer);
    if (!job_->hasDevice()) {
        job_.reset();
        return false;
    }
    OFONTP = job_->font(QStringLiteral("COURIER NEW"), 10);
    // Six rows per inch: at 600 dots per inch NFATOR is 100. max keeps the step at least 1 on a
    // device under 6 dots per inch.
    NFATOR = std::max(1, job_->nLogPixelY() / 6);
    NCOL = 35;
    // A narrow receipt prints on a strip as wide as its text plus a 35-dot margin each side. The
    // fixed-pitch font makes width times the advance of M the text width: 48 columns at 20 dots
    // give 70 + 960 = 1030.
    if (width != 80)
        job_->useStripSheet(2 * NCOL + width * QFontMetrics(OFONTP).horizontalAdvance(u'M'));
    job_->StartPage();
    return true;
}

bool ReportFrame::header(int width, const QString& title, const QDate& date, int page,
                         bool firstPage) {
    if (firstPage) {
        title_ = title;
        date_ = date;
        if (!open(width, title)) return false;
    }
    writeHeader(page);
    return true;
}

bool ReportFrame::CABECALHO(const QString& title, const QDate& date, int page, bool firstPage) {
    return header(80, title, date, page, firstPage);
}

bool ReportFrame::CABECALHO48(const QString& title, const QDate& date, int page, bool firstPage) {
    return header(48, title, date, page, firstPage);
}

bool ReportFrame::CABECALHO40(const QString& title, const QDate& date, int page, bool firstPage) {
    return header(40, title, date, page, firstPage);
}

void ReportFrame::writeHeader(int page) {
    const QStringList lines = headerLines(
        {width_, kind(), title_, date_, page, options_.companyName, options_.companyPhone});
    // Only an 80-column graphic header puts the picture in place of its first line.
    const bool logo = width_ == 80 && kind() == PrinterKind::Graphic && options_.headerPicture;
    if (logo) {
        writeLogo();
    } else {
        say(lines[0]);
    }
    for (qsizetype i = 1; i < lines.size(); ++i) say(lines[i]);
}

void ReportFrame::writeLogo() {
    // Centimetres to device dots: 5 cm at 300 dots per inch gives lround(1500 / 2.54) = 591.
    const int width = int(std::lround(options_.pictureWidth * job_->nLogPixelX() / 2.54));
    const int height = int(std::lround(options_.pictureHeight * job_->nLogPixelY() / 2.54));
    NLIN += NFATOR;
    job_->SayBitmap(NLIN, NCOL, options_.picturePath, width, height);
    NLIN += int(std::lround(NFATOR * (options_.pictureHeight * 2.54)));
}

void ReportFrame::say(const QString& text) {
    // The counter moves before writing, so a page's first line lands on row NFATOR, never on row
    // 0.
    NLIN += NFATOR;
    if (raw_) {
        raw_->Say(NLIN, NCOL, stripAccents_ ? CONVERTEOEM(text) : text);
    } else if (job_) {
        // A strip has no pages of its own: on a graphic printer's sheets it
        // goes on over the next sheet rather than past the paper's end.
        if (width_ != 80 && NLIN + NFATOR > job_->nVertRes()) {
            job_->EndPage();
            job_->StartPage();
            NLIN = NFATOR;
        }
        job_->Say(NLIN, NCOL, text, OFONTP);
    }
}

void ReportFrame::nextPage() {
    if (raw_) {
        raw_->EndPage();
        raw_->StartPage();
    } else if (job_) {
        job_->EndPage();
        job_->StartPage();
    }
    // Restarting at 0 puts the new header's first line one step down, as on the first page; NPAG
    // moves first so the header shows the new number.
    NLIN = 0;
    ++NPAG;
    writeHeader(NPAG);
}

void ReportFrame::showText(const QString& title, bool wholeStrip) {
    // The preview reads the REL.TXT that openText wrote for the screen output. The callers still
    // hold raw_ here, since they reset it only after delivery.
    TEXT_PREVIEW(inWorkingFolder(kScreenFile), CONVERTEOEM(title), true, std::nullopt,
                 options_.port, raw_.get(), wholeStrip);
}

bool ReportFrame::deliverText(bool written, const QString& title) {
    // A failed write delivers nothing; the raw printer has already told the user why.
    if (!written) return false;
    switch (options_.output) {
        case ReportOutput::Screen: showText(title); return true;
        case ReportOutput::Printer: return true;
        case ReportOutput::TextFile:
            ui::information(QStringLiteral("Arquivo Gerado com Sucesso"), kInformationTitle);
            return true;
        case ReportOutput::Pdf: {
            QString error;
            // A narrow receipt becomes a strip of its own width.
            const int strip = width_ == 80 ? 0 : width_;
            // The conversion reads pdftemp.txt after End has closed it, and on failure shows the
            // reason the converter put in error.
            if (!convertTextToPdf(inWorkingFolder(kPdfTextFile), CARQPDF, error, strip)) {
                ui::warning(error, QStringLiteral("Erro"));
                return false;
            }
            ui::information(QStringLiteral("Arquivo PDF Gerado com Sucesso"), kInformationTitle);
            return true;
        }
    }
    // Reached only by a value outside the four outputs.
    return false;
}

bool ReportFrame::endJob() {
    if (!job_) return false;
    // A strip's sheet ends two rows below its last written line.
    if (width_ != 80) job_->endStripAt(NLIN + 2 * NFATOR);
    job_->EndPage();
    PRINT_END(*job_);
    // Dropping the job makes a second finish answer false.
    job_.reset();
    return true;
}

bool ReportFrame::FINALIZA_RELATORIO(const QString& title) {
    // Without a raw printer the report is a graphic job, or nothing opened, for which endJob
    // answers false.
    if (!raw_) return endJob();
    raw_->EndPage();
    const bool written = raw_->End();
    const bool delivered = deliverText(written, title);
    // Reset only after delivery, since showText hands raw_ to the preview; the destructor then
    // finds nothing left to end.
    raw_.reset();
    return delivered;
}

bool ReportFrame::FINALIZA_RELATORIO4048(const QString& title) {
    if (!raw_) return endJob();
    // A receipt strip gets neither a reset nor a form feed, at the page end or at End.
    raw_->EndPage(false, false);
    const bool written = raw_->End(false, false);
    bool delivered = written;
    if (written && options_.output == ReportOutput::Screen) {
        // The preview then takes the whole strip as one page.
        showText(title, true);
    } else {
        delivered = deliverText(written, title);
    }
    raw_.reset();
    return delivered;
}

}  // namespace corvane::reports
