#include "reports/text_to_pdf.h"

#include "station/this_station.h"
#include "reports/cp850.h"
#include "reports/pdf_writer.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <algorithm>

namespace corvane::reports {
namespace {

constexpr qint64 kBlock = 255;
constexpr char kFormFeed = 12;

// The line as the reader sees it: the printer's control bytes (normal and
// condensed print) are not text.
QString shownText(const QByteArray& bytes) {
    QByteArray printable;
    printable.reserve(bytes.size());
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 32) printable.append(c);
    }
    return unicodeFromCp850(printable);
}

constexpr double kFontSize = 11;
constexpr double kLeft = 10;

struct Sheet {
    double width;
    double height;
};
constexpr Sheet kA4{595, 842};

// A strip as wide as the columns in Courier (whose letters are 0.6 of the
// font size wide) with the left margin on both sides, and as long as the
// longest page: its empty bold first line, its lines and a margin below.
// PDF readers take no sheet longer than 200 inches; a longer text goes on
// over more sheets.
Sheet strip(int columns, const QList<QStringList>& pages) {
    qsizetype lines = 0;
    for (const QStringList& page : pages) lines = std::max(lines, page.size());
    const double width = 2 * kLeft + columns * 0.6 * kFontSize;
    const double height = PdfWriter::kTopMargin + double(lines) * kFontSize + 2 * kFontSize;
    return {width, std::min(height, 14400.0)};
}

PdfDocumentInfo documentInfo() {
    const QString program = QStringLiteral("Corvane Orçamentos");
    return {QStringLiteral("Relatório"), program,
            program + QLatin1Char(' ') + station::settings().version,
            QStringLiteral("Relatório do Corvane Orçamentos"),
            QStringLiteral("Corvane Orçamentos relatório")};
}

}  // namespace

bool GFREADLINE(QByteArray& line, QIODevice& file) {
    line.clear();
    for (;;) {
        const qint64 start = file.pos();
        const QByteArray block = file.read(kBlock);
        // A CR at the end of what was read may pair with an LF in the next block.
        const qsizetype from = std::max<qsizetype>(0, line.size() - 1);
        line.append(block);
        const qsizetype end = line.indexOf("\r\n", from);
        if (end >= 0) {
            const qsizetype consumedBefore = line.size() - block.size();
            file.seek(start + (end + 2 - consumedBefore));
            line.truncate(end);
            return true;
        }
        if (block.size() < kBlock) return false;
    }
}

bool convertTextToPdf(const QString& textFile, const QString& pdfFile, QString& error,
                      int stripColumns) {
    QFile text(textFile);
    if (!text.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("O Arquivo %1, não pode ser aberto.").arg(textFile);
        return false;
    }
    QList<QStringList> pages(1);
    // A form feed ends its page; what follows it on the same line is not printed.
    const auto take = [&](const QByteArray& line) {
        const qsizetype feed = line.indexOf(kFormFeed);
        pages.last().append(shownText(feed < 0 ? line : line.left(feed)));
        if (feed >= 0) pages.append(QStringList());
    };
    QByteArray line;
    while (GFREADLINE(line, text)) take(line);
    // The text after the last line end is the report's last line, whole: it
    // usually ends with the last page's form feed.
    if (!line.isEmpty()) take(line);
    if (pages.size() > 1 && pages.last().isEmpty()) pages.removeLast();

    const Sheet sheet = stripColumns > 0 ? strip(stripColumns, pages) : kA4;
    PdfWriter pdf(pdfFile, kFontSize, sheet.height, sheet.width, kLeft, documentInfo());
    for (const QStringList& page : pages) {
        pdf.PDF_START_PAGE({QString()});
        pdf.PDF_DRAW_PAGE(page);
        pdf.PDF_END_PAGE();
    }
    if (!pdf.PDF_END()) {
        error = pdf.errorMessage();
        return false;
    }
    return true;
}

}  // namespace corvane::reports
