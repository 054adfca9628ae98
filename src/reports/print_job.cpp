#include "reports/print_job.h"

#include "reports/print_preview.h"
#include "reports/temp_names.h"
#include "ui/message_box.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cmath>

namespace corvane::reports {
namespace {

// Margins of the stand-in sheet and strip, in millimetres.
constexpr double kStandInMargin = 5;
// Longer than any receipt: the strip is cut where the receipt ends.
constexpr double kStripLength = 5000;

// One choice for the whole process, set by setPrinterChoice and read when each job is made.
PrinterChoice& choice() {
    static PrinterChoice value;
    return value;
}

// The chosen printer, else the default one, else the first; null when the
// system has none.
std::unique_ptr<QPrinter> takePrinter(const PrinterChoice& choice) {
    if (!choice.pdfFile.isEmpty()) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(choice.pdfFile);
        return printer;
    }
    QPrinterInfo info = QPrinterInfo::printerInfo(choice.printerName);
    // An empty or unknown name gives a null info, which falls back to the default printer.
    if (info.isNull()) info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (all.isEmpty()) return nullptr;
        info = all.first();
    }
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

// What a preview is laid out on when the system has no printer: an A4
// sheet with the margins of an ordinary printer, measured like one. Nothing
// is ever printed on it.
std::unique_ptr<QPrinter> standInSheet() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(kStandInMargin, kStandInMargin, kStandInMargin,
                                                 kStandInMargin),
                                       QPageLayout::Millimeter));
    return printer;
}

void tellPrintFailed(const QPrinter& printer) {
    const QString where = printer.outputFileName().isEmpty() ? printer.printerName()
                                                             : printer.outputFileName();
    ui::showMessage(ui::MessageKind::Warning,
                    QStringLiteral("Não foi possível imprimir em %1.").arg(where),
                    QStringLiteral("Erro de Impressão"));
}

}  // namespace

void sayNoPrinter() {
    ui::stop(QStringLiteral("Não há nenhuma impressora instalada neste computador.\n"
                            "Instale uma impressora para poder imprimir."),
             QStringLiteral("Erro de Impressão"));
}

void setPrinterChoice(const PrinterChoice& value) { choice() = value; }
const PrinterChoice& printerChoice() { return choice(); }

TPrintJob::TPrintJob(const QString& document, bool preview, bool modal,
                     const PrinterChoice& printer)
    : document_(document), preview_(preview), modal_(modal), printer_(takePrinter(printer)) {
    if (!printer_ && preview_) {
        printer_ = standInSheet();
        standIn_ = true;
    }
    if (!printer_) {
        sayNoPrinter();
        return;
    }
    printer_->setDocName(document_);
    printer_->setFullPage(false);
    oFont = font(QStringLiteral("Courier New"), 10);
    if (preview_) folder_ = temporaryFolder({QStringLiteral("TEMP"), QStringLiteral("TMP")});
}

TPrintJob::~TPrintJob() { End(); }

// Every measure is 0 without a printer; nHorzSize and nVertSize give the full sheet in whole
// millimetres, 210 by 297 for A4 portrait.
int TPrintJob::nLogPixelX() const { return printer_ ? printer_->logicalDpiX() : 0; }
int TPrintJob::nLogPixelY() const { return printer_ ? printer_->logicalDpiY() : 0; }
int TPrintJob::nHorzRes() const { return printer_ ? printer_->width() : 0; }
int TPrintJob::nVertRes() const { return printer_ ? printer_->height() : 0; }
int TPrintJob::nHorzSize() const {
    return printer_ ? int(std::lround(printer_->pageLayout().fullRect(QPageLayout::Millimeter).width()))
                    : 0;
}
int TPrintJob::nVertSize() const {
    return printer_
               ? int(std::lround(printer_->pageLayout().fullRect(QPageLayout::Millimeter).height()))
               : 0;
}

void TPrintJob::useStripSheet(int width) {
    if (!standIn_ || page_ > 0) return;
    // Device pixels become millimetres plus both margins: 4800 pixels at 1200 dpi are 101.6 mm, so
    // the strip is 111.6 mm wide; max(1, ...) keeps a zero dpi from dividing.
    const double millimetres = width * 25.4 / std::max(1, nLogPixelX()) + 2 * kStandInMargin;
    printer_->setPageLayout(QPageLayout(
        QPageSize(QSizeF(millimetres, kStripLength), QPageSize::Millimeter, QString(),
                  QPageSize::ExactMatch),
        QPageLayout::Portrait,
        QMarginsF(kStandInMargin, kStandInMargin, kStandInMargin, kStandInMargin),
        QPageLayout::Millimeter));
}

void TPrintJob::endStripAt(int row) {
    if (!standIn_ || page_ != 1) return;
    const QPageLayout layout = printer_->pageLayout();
    const double width = layout.fullRect(QPageLayout::Millimeter).width();
    // Row 6000 at 1200 dpi gives 127 mm plus 10 mm of margins; a length of 5000 mm or more leaves
    // the strip as it was.
    const double length = row * 25.4 / std::max(1, nLogPixelY()) + 2 * kStandInMargin;
    if (length >= kStripLength) return;
    printer_->setPageLayout(QPageLayout(
        QPageSize(QSizeF(width, length), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, layout.margins(QPageLayout::Millimeter), QPageLayout::Millimeter));
}

QSizeF TPrintJob::paperSize() const {
    return printer_ ? printer_->paperRect(QPrinter::DevicePixel).size() : QSizeF();
}

QPointF TPrintJob::printableOrigin() const {
    return printer_ ? printer_->pageRect(QPrinter::DevicePixel).topLeft() : QPointF();
}

QFont TPrintJob::font(const QString& face, int pointSize, bool bold) const {
    QFont f(face);
    f.setStyleHint(QFont::Monospace);
    f.setBold(bold);
    // In the device's pixels, so that a recorded page replays it at any scale.
    f.setPixelSize(std::max(1, int(std::lround(pointSize * nLogPixelY() / 72.0))));
    return f;
}

void TPrintJob::StartPage() {
    if (!printer_) return;
    ++page_;
    if (preview_) {
        QTemporaryFile file(folder_ + QStringLiteral("pagina-XXXXXX.pic"));
        // The file must outlive this object: its name is kept, EndPage saves the picture there,
        // and End removes it. The page still counts if the file cannot be made.
        file.setAutoRemove(false);
        if (!file.open()) {
            // Without a painter, Say and SayBitmap draw nothing on this page, and EndPage reports
            // the missing file.
            picture_.reset();
            painter_.reset();
            return;
        }
        pageFiles_.append(file.fileName());
        picture_ = std::make_unique<QPicture>();
        painter_ = std::make_unique<QPainter>(picture_.get());
        return;
    }
    // The printer's painter begins once, on the first page; later pages only advance the sheet.
    if (!started_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(printer_.get())) {
            tellPrintFailed(*printer_);
            painter_.reset();
            // Dropping the printer turns every later StartPage of this job into nothing.
            printer_.reset();
            return;
        }
        started_ = true;
    } else if (painter_) {
        printer_->newPage();
    }
}

void TPrintJob::EndPage() {
    if (!printer_ || !preview_) return;
    if (!picture_) {
        ui::stop(QStringLiteral("Não foi possível criar o arquivo temporário da página."),
                 QStringLiteral("Erro de Impressão"));
        return;
    }
    painter_->end();
    painter_.reset();
    const QString file = pageFiles_.last();
    // A failed save is reported, but the page keeps its place in pageFiles_.
    if (!picture_->save(file) || !QFileInfo::exists(file)) {
        ui::stop(QStringLiteral("Não foi possível criar o arquivo temporário: %1\n\n"
                                "Verifique o espaço livre no disco \n"
                                "e quantos arquivos podem ficar abertos ao mesmo tempo.")
                     .arg(file),
                 QStringLiteral("Erro na Visualização de Impressão"));
    }
    picture_.reset();
}

void TPrintJob::Say(int row, int column, const QString& text, const std::optional<QFont>& font) {
    if (!painter_) return;
    painter_->setFont(font.value_or(oFont));
    painter_->setPen(Qt::black);
    painter_->setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics(painter_->font(), painter_->device());
    // row is the top of the text, so the baseline is moved down by the font's ascent, measured on
    // the painter's own device.
    painter_->drawText(QPointF(column, row + metrics.ascent()), text);
}

void TPrintJob::SayBitmap(int row, int column, const QString& bitmap, int width, int height) {
    if (!painter_) return;
    // A path that exists on disk is used first; otherwise the name is looked up among the
    // program's resources. An unreadable image draws nothing.
    QImage image(QFileInfo::exists(bitmap) ? bitmap : QStringLiteral(":/") + bitmap);
    if (image.isNull()) return;
    painter_->drawImage(QRect(column, row, width, height), image);
}

// Also runs from the destructor; a second call finds nothing left to end. Once the page files are
// removed, drawPage draws nothing.
void TPrintJob::End() {
    if (started_ && painter_) painter_->end();
    started_ = false;
    painter_.reset();
    picture_.reset();
    loaded_.clear();
    for (const QString& file : pageFiles_) QFile::remove(file);
    pageFiles_.clear();
}

void TPrintJob::drawPage(QPainter& painter, int page, const QRectF& sheet) const {
    if (page < 1 || page > pageFiles_.size()) return;
    // Pictures load on first draw and stay cached in loaded_ until End.
    if (loaded_.size() < std::size_t(pageFiles_.size())) loaded_.resize(pageFiles_.size());
    std::shared_ptr<QPicture>& picture = loaded_[std::size_t(page - 1)];
    if (!picture) {
        picture = std::make_shared<QPicture>();
        picture->load(pageFiles_[page - 1]);
    }
    const QSizeF paper = paperSize();
    painter.save();
    painter.translate(sheet.topLeft());
    // Scales the paper's device pixels onto the sheet: a paper 9921 pixels wide drawn 595 wide
    // gives a factor of about 0.06.
    painter.scale(sheet.width() / paper.width(), sheet.height() / paper.height());
    // Recorded coordinates start at the printable area's corner, so the picture is shifted by that
    // corner inside the scaled sheet.
    painter.translate(printableOrigin());
    // A picture replays in its own dots per inch, scaled to the device's;
    // its coordinates are this job's device pixels already.
    const QPaintDevice* device = painter.device();
    painter.scale(double(picture->logicalDpiX()) / device->logicalDpiX(),
                  double(picture->logicalDpiY()) / device->logicalDpiY());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPicture(0, 0, *picture);
    painter.restore();
}

bool TPrintJob::printPages(const std::vector<int>& pages) {
    if (!hasPrinter()) {
        sayNoPrinter();
        return false;
    }
    // An empty page list prints nothing and starts no print job.
    if (pages.empty()) return false;
    QPainter painter;
    if (!painter.begin(printer_.get())) {
        tellPrintFailed(*printer_);
        return false;
    }
    const QSizeF paper = paperSize();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) printer_->newPage();
        // The painter's origin is the printable area's corner: the sheet
        // starts that far up and to the left.
        drawPage(painter, pages[i], QRectF(-printableOrigin(), paper));
    }
    return painter.end();
}

void PRINT_END(TPrintJob& job) {
    // The preview runs only when pages were recorded on a device; End then runs in every case and
    // deletes the page files.
    if (job.lMeta() && job.hasDevice() && job.nPage() > 0) PRINT_PREVIEW(job);
    job.End();
}

}  // namespace corvane::reports
