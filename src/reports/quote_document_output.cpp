/*
 * Writes a QuoteDocument as a PDF or sends it to the print preview. Both paths paint through
 * QuoteDocumentPages, which lays out pages for a given paper size in its own units per inch. The
 * PDF writer's resolution is set to those units, so pages paint unscaled. The preview instead
 * scales the job's device pixels to those units.
 */
#include "reports/quote_document_output.h"

#include "reports/print_job.h"
#include "reports/quote_document_pages.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace corvane::reports {
namespace {

QString documentTitle(const QuoteDocument& d) {
    return QStringLiteral("Orçamento ") + d.number;
}

}  // namespace

bool writeQuotePdf(const QuoteDocument& document, const QString& file, QString& error) {
    const QFileInfo info(file);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(info.absolutePath())) {
        error = QStringLiteral("Não foi possível criar a pasta %1.").arg(info.absolutePath());
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit. Returning early
    // leaves the existing file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("Não foi possível gravar %1: %2").arg(file, out.errorString());
        return false;
    }
    {
        // The writer and painter live in this scope, so both are finished before out is committed.
        QPdfWriter pdf(&out);
        pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        // No margins, so the pages lay themselves out from the sheet's corner.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        pdf.setResolution(int(QuoteDocumentPages::kUnitsPerInch));
        pdf.setTitle(documentTitle(document));
        pdf.setCreator(QStringLiteral("Corvane Orçamentos"));
        const QuoteDocumentPages pages(document, QuoteDocumentPages::a4());
        QPainter painter;
        if (!painter.begin(&pdf)) {
            error = QStringLiteral("Não foi possível gravar %1.").arg(file);
            return false;
        }
        // Pages are numbered from 1; newPage is called only between pages.
        for (int page = 1; page <= pages.pageCount(); ++page) {
            if (page > 1) pdf.newPage();
            pages.paint(painter, page);
        }
        painter.end();
    }
    if (!out.commit()) {
        error = QStringLiteral("Não foi possível gravar %1: %2").arg(file, out.errorString());
        return false;
    }
    return true;
}

void previewQuoteDocument(const QuoteDocument& document) {
    TPrintJob job(documentTitle(document), true, true, printerChoice());
    if (!job.hasDevice()) return;
    // Device pixels per document unit. Dividing the paper's pixel size by these gives the sheet in
    // document units, so the layout follows the printer's actual paper.
    const double scaleX = job.nLogPixelX() / QuoteDocumentPages::kUnitsPerInch;
    const double scaleY = job.nLogPixelY() / QuoteDocumentPages::kUnitsPerInch;
    const QSizeF paper = job.paperSize();
    const QuoteDocumentPages pages(document, QSizeF(paper.width() / scaleX, paper.height() / scaleY));
    for (int page = 1; page <= pages.pageCount(); ++page) {
        job.StartPage();
        // When the job gives no painter the page is left blank, but StartPage and EndPage still
        // stay paired.
        if (QPainter* painter = job.pagePainter()) {
            painter->save();
            // The document is laid out from the sheet's corner.
            painter->translate(-job.printableOrigin());
            painter->scale(scaleX, scaleY);
            pages.paint(*painter, page);
            painter->restore();
        }
        job.EndPage();
    }
    // Ends the job after the last page.
    PRINT_END(job);
}

}  // namespace corvane::reports
