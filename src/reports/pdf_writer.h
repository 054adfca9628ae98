// PDF files of fixed-pitch text pages: each page opens with its header lines
// in bold, then the text lines one step apart; a page too long for the sheet
// goes on over a new sheet that opens the same way.
//
//     PdfWriter pdf(file, 11, 842, 595, 10, info);   // A4 portrait, Courier 11
//     pdf.PDF_START_PAGE({QString()});
//     pdf.PDF_DRAW_PAGE(lines);
//     pdf.PDF_END_PAGE();
//     if (!pdf.PDF_END()) warning(pdf.errorMessage());
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace corvane::reports {

struct PdfDocumentInfo {
    QString title;
    QString author;
    QString creator;
    QString subject;
    QString keywords;
};

class PdfWriter {
public:
    // Sizes in points. The first header line of a page stands kTopMargin
    // below its top edge (800 points above the bottom of an A4 sheet); every
    // further line is fontSize below the one before, at leftOffset from the
    // left edge.
    PdfWriter(const QString& file, double fontSize, double pageHeight, double pageWidth,
              double leftOffset, const PdfDocumentInfo& info);
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // A new sheet with these header lines (in bold, 15 points).
    void PDF_START_PAGE(const QStringList& headerLines);
    // The lines, one below the other, going on over new sheets as needed.
    void PDF_DRAW_PAGE(const QStringList& lines);
    void PDF_END_PAGE();
    // Writes the file; false when it could not be made (see errorMessage).
    bool PDF_END();

    int pageCount() const { return pages_; }
    const QString& errorMessage() const { return error_; }

    // The distance of the first header line below the top edge.
    static constexpr double kTopMargin = 42;
    static constexpr double kHeaderFontSize = 15;

private:
    struct Document;
    void newSheet();
    void fail(const QString& message);

    QString file_;
    double fontSize_;
    double pageHeight_;
    double pageWidth_;
    double left_;
    std::unique_ptr<Document> doc_;
    QStringList header_;
    double y_ = 0;  // baseline of the last line drawn
    int pages_ = 0;
    bool pageOpen_ = false;
    QString error_;
};

}  // namespace corvane::reports
