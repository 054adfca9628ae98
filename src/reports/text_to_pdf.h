// A report's text file, as the raw printer wrote it for the PDF output, made
// into a PDF file: A4 portrait, Courier 11 on an 11-point step, one PDF page
// for each page of the text. A narrow receipt's text becomes a strip as wide
// as its columns instead.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace corvane::reports {

// Reads the next line ended by CR LF into `line` (without the CR LF) and
// leaves the file just after it; lines of any length are read. At the end of
// the file, `line` holds the text after the last CR LF and the answer is
// false.
bool GFREADLINE(QByteArray& line, QIODevice& file);

// Writes the PDF of the text file (code page 850 text, pages ended by form
// feeds, the printer's control bytes left out). With stripColumns, each page
// is a sheet that many columns wide and as long as its text (up to the
// longest sheet a PDF has); otherwise A4. False, with the reason for the
// user, when the text cannot be read or the PDF cannot be written.
bool convertTextToPdf(const QString& textFile, const QString& pdfFile, QString& error,
                      int stripColumns = 0);

}  // namespace corvane::reports
