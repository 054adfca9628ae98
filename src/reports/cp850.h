// Code page 850, the DOS character set of the text printers: what the raw
// printer sends and what the text preview reads back.
#pragma once

#include <QByteArray>
#include <QString>

namespace corvane::reports {

// Each character becomes its code page 850 byte; characters the code page
// lacks become "?". Characters below 128 (the control bytes too) pass as they are.
QByteArray cp850FromUnicode(const QString& text);

// Each byte becomes its character.
QString unicodeFromCp850(const QByteArray& bytes);

}  // namespace corvane::reports
