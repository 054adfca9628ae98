/*
 * Writes fixed-pitch text pages to a PDF through libHaru, then saves the whole document to the
 * named file. PDF_START_PAGE stores the header lines and opens a sheet. PDF_DRAW_PAGE writes lines
 * below the header and opens further sheets with the same header when the bottom is reached.
 * PDF_END closes the last sheet, serialises the document to memory and writes the bytes with POSIX
 * calls. The first failure message is kept for errorMessage.
 */
#include "reports/pdf_writer.h"

#include "data/engine/text.h"

#include <QFile>

#include <hpdf.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace corvane::reports {
namespace {

// The standard Courier fonts take Windows-1252 bytes under this encoding,
// which holds every accented letter of Portuguese.
constexpr const char* kEncoding = "WinAnsiEncoding";

std::string windows1252(const QString& text) {
    // Text goes through UTF-8 into the single-byte encoding the fonts take.
    return engine::cp1252FromUtf8(text.toStdString());
}

// The library reports its errors here; the first one is kept.
void HPDF_STDCALL recordError(HPDF_STATUS code, HPDF_STATUS, void* data) {
    auto* first = static_cast<HPDF_STATUS*>(data);
    if (*first == HPDF_OK) *first = code;
}

}  // namespace

// Owns the library document; its pages and fonts belong to it and are freed with it.
struct PdfWriter::Document {
    HPDF_Doc pdf = nullptr;
    HPDF_Page page = nullptr;
    HPDF_Font regular = nullptr;
    HPDF_Font bold = nullptr;
    HPDF_STATUS error = HPDF_OK;

    ~Document() {
        if (pdf) HPDF_Free(pdf);
    }
};

PdfWriter::PdfWriter(const QString& file, double fontSize, double pageHeight, double pageWidth,
                     double leftOffset, const PdfDocumentInfo& info)
    : file_(file),
      fontSize_(fontSize),
      pageHeight_(pageHeight),
      pageWidth_(pageWidth),
      left_(leftOffset),
      doc_(std::make_unique<Document>()) {
    // The handler gets the address of doc_->error, which stays fixed because Document lives on the
    // heap behind doc_.
    doc_->pdf = HPDF_New(recordError, &doc_->error);
    // With no document, every public call returns at once and PDF_END reports false.
    if (!doc_->pdf) {
        fail(QStringLiteral("memória insuficiente"));
        return;
    }
    HPDF_SetCompressionMode(doc_->pdf, HPDF_COMP_ALL);
    doc_->regular = HPDF_GetFont(doc_->pdf, "Courier", kEncoding);
    doc_->bold = HPDF_GetFont(doc_->pdf, "Courier-Bold", kEncoding);
    const std::pair<HPDF_InfoType, const QString*> texts[] = {
        {HPDF_INFO_TITLE, &info.title},       {HPDF_INFO_AUTHOR, &info.author},
        {HPDF_INFO_CREATOR, &info.creator},   {HPDF_INFO_SUBJECT, &info.subject},
        {HPDF_INFO_KEYWORDS, &info.keywords},
    };
    for (const auto& [type, text] : texts) {
        if (!text->isEmpty()) HPDF_SetInfoAttr(doc_->pdf, type, windows1252(*text).c_str());
    }
}

PdfWriter::~PdfWriter() = default;

void PdfWriter::fail(const QString& message) {
    if (error_.isEmpty()) error_ = message;
}

void PdfWriter::newSheet() {
    // The previous sheet's text object is closed before another sheet starts.
    if (pageOpen_) HPDF_Page_EndText(doc_->page);
    doc_->page = HPDF_AddPage(doc_->pdf);
    HPDF_Page_SetWidth(doc_->page, HPDF_REAL(pageWidth_));
    HPDF_Page_SetHeight(doc_->page, HPDF_REAL(pageHeight_));
    HPDF_Page_BeginText(doc_->page);
    pageOpen_ = true;
    ++pages_;
    // On an 842-point sheet the first header line sits at 800; with one header line and font 11,
    // the first text line falls at 789.
    y_ = pageHeight_ - kTopMargin;
    HPDF_Page_SetFontAndSize(doc_->page, doc_->bold, HPDF_REAL(kHeaderFontSize));
    for (qsizetype i = 0; i < header_.size(); ++i) {
        if (i > 0) y_ -= fontSize_;
        HPDF_Page_TextOut(doc_->page, HPDF_REAL(left_), HPDF_REAL(y_),
                          windows1252(header_[i]).c_str());
    }
    HPDF_Page_SetFontAndSize(doc_->page, doc_->regular, HPDF_REAL(fontSize_));
}

void PdfWriter::PDF_START_PAGE(const QStringList& headerLines) {
    if (!doc_->pdf) return;
    header_ = headerLines;
    newSheet();
}

void PdfWriter::PDF_DRAW_PAGE(const QStringList& lines) {
    if (!doc_->pdf) return;
    if (!pageOpen_) newSheet();
    // A line whose descenders would leave the sheet goes to a new one.
    const double descent = fontSize_ * 0.2;
    for (const QString& line : lines) {
        // With font 11 the descent is 2.2, so y_ must be at least 13.2 to step down; otherwise the
        // line starts a new sheet with the same header.
        if (y_ - fontSize_ - descent < 0) newSheet();
        y_ -= fontSize_;
        HPDF_Page_TextOut(doc_->page, HPDF_REAL(left_), HPDF_REAL(y_), windows1252(line).c_str());
    }
}

void PdfWriter::PDF_END_PAGE() {
    if (!doc_->pdf || !pageOpen_) return;
    HPDF_Page_EndText(doc_->page);
    pageOpen_ = false;
}

bool PdfWriter::PDF_END() {
    if (!doc_->pdf) return false;
    PDF_END_PAGE();
    // A PDF without pages is not a document a reader opens.
    if (pages_ == 0) {
        // An empty document gets one sheet carrying the last header given.
        PDF_START_PAGE(header_);
        PDF_END_PAGE();
    }
    QByteArray bytes;
    if (doc_->error == HPDF_OK && HPDF_SaveToStream(doc_->pdf) == HPDF_OK) {
        // The stream is rewound and read into a buffer of its full size; size comes back as the
        // number of bytes actually read.
        bytes.resize(qsizetype(HPDF_GetStreamSize(doc_->pdf)));
        HPDF_UINT32 size = HPDF_UINT32(bytes.size());
        HPDF_ResetStream(doc_->pdf);
        HPDF_ReadFromStream(doc_->pdf, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
        bytes.resize(size);
    }
    if (doc_->error != HPDF_OK) {
        fail(QStringLiteral("Não foi possível montar o arquivo PDF %1 (erro 0x%2 da biblioteca PDF).")
                 .arg(file_)
                 .arg(qulonglong(doc_->error), 4, 16, QLatin1Char('0')));
        return false;
    }
    const int fd = ::open(QFile::encodeName(file_).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int code = fd < 0 ? errno : 0;
    // A short write goes on from where it stopped, an interrupted write is retried, and a write of
    // zero bytes counts as an I/O error.
    for (qsizetype done = 0; code == 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) code = n < 0 ? errno : EIO;
        else done += n;
    }
    // A failed close is reported only when the writes went well and the failure was not an
    // interruption.
    if (fd >= 0 && ::close(fd) != 0 && code == 0 && errno != EINTR) code = errno;
    if (code != 0) {
        fail(QStringLiteral("Não foi possível gravar o arquivo PDF %1:\n%2")
                 .arg(file_, QString::fromLocal8Bit(std::strerror(code))));
        return false;
    }
    return true;
}

}  // namespace corvane::reports
