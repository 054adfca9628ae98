/*
 * TRawPrinter collects printer bytes in buffer_ while tracking row_, column_ and page_. It sends
 * them to the RawDestination opened at construction, flushing on page ends, SayNow and End.
 * Positioning only moves forward: SetCoors emits carriage returns, line feeds and spaces to reach
 * a spot, and moving up or past nLPP ends the page. Errors from any step go to failed, which
 * records the last code and message and warns the user once.
 */
#include "reports/raw_printer.h"

#include "station/this_station.h"
#include "data/engine/text.h"
#include "reports/cp850.h"
#include "ui/message_box.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>

namespace corvane::reports {

// When opening fails, destination_ stays null. Later flushes then discard the buffer, and End
// skips the close.
TRawPrinter::TRawPrinter(const QString& port, bool ansiToOem, int linesPerPage,
                         std::function<void()> newPage)
    : nLPP(linesPerPage), lAnsiToOem(ansiToOem), bNewPage(std::move(newPage)), port_(port) {
    DestinationError error;
    destination_ = openRawDestination(port, station::workingFolder(), error);
    if (!destination_) failed(error);
}

TRawPrinter::~TRawPrinter() = default;

// When conversion is asked for, the text becomes CP850; otherwise it becomes CP1252 from its UTF-8
// form.
QByteArray TRawPrinter::encoded(const QString& text, bool convert) const {
    if (convert) return cp850FromUnicode(text);
    return QByteArray::fromStdString(engine::cp1252FromUtf8(text.toStdString()));
}

void TRawPrinter::Say(int row, int column, const QString& text, std::optional<bool> convert) {
    SetCoors(row, column);
    Write(text, convert.value_or(lAnsiToOem));
}

void TRawPrinter::SayNow(int row, int column, const QString& text, std::optional<bool> convert) {
    Say(row, column, text, convert);
    flush();
}

void TRawPrinter::SayCmp(int row, int column, const QString& text, std::optional<bool> convert) {
    SetCoors(row, column);
    append(commandBytes(cCompress));
    append(encoded(text, convert.value_or(lAnsiToOem)));
    append(commandBytes(cNormal));
    column_ += int(text.size() / 1.7 + 0.5);
}

void TRawPrinter::Write(const QString& text, bool convert) {
    append(encoded(text, convert));
    column_ += int(text.size());
}

void TRawPrinter::NewLine() {
    append("\r\n");
    ++row_;
    column_ = 0;
}

// Margins are added first. With nLPP 66 and a page callback, row 70 ends the page, calls bNewPage
// and restarts at row_ (now 0) plus the top margin. Without the callback, rows past nLPP simply
// continue.
void TRawPrinter::SetCoors(int row, int column) {
    row += nTopMargin;
    column += nLeftMargin;
    if (row > nLPP && bNewPage) {
        EndPage();
        bNewPage();
        row = row_ + nTopMargin;
    } else if (row < row_) {
        // Moving up: the text goes on the next sheet.
        EndPage();
    }
    // On the same row, a column to the left is reached by a carriage return followed by spaces.
    if (row == row_ && column < column_) {
        // Back to the line's start, so the spaces below reposition the head.
        append("\r");
        column_ = 0;
    }
    while (row_ < row) NewLine();
    if (column > column_) {
        append(QByteArray(column - column_, ' '));
        column_ = column;
    }
}

void TRawPrinter::Command(const QString& a, const QString& b, const QString& c, const QString& d,
                          const QString& e) {
    // commandBytes stops at the first empty part, so the arguments 27, 64 and three empty ones
    // send two bytes.
    append(commandBytes(QStringList{a, b, c, d, e}.join(QLatin1Char(','))));
}

// Each part is trimmed and converted with toInt into one byte. A part that is not a number becomes
// byte 0.
QByteArray TRawPrinter::commandBytes(const QString& controlString) {
    QByteArray bytes;
    for (const QString& token : controlString.split(QLatin1Char(','))) {
        if (token.isEmpty()) break;
        bytes.append(char(token.trimmed().toInt()));
    }
    return bytes;
}

// Each character except spaces becomes its code, so "A B" gives "65,66".
QString TRawPrinter::Esc2Cmd(const QString& text) {
    QStringList codes;
    for (const QChar c : text) {
        if (c != QLatin1Char(' ')) codes.append(QString::number(c.unicode()));
    }
    return codes.join(QLatin1Char(','));
}

// The page is counted and flushed, the position returns to 0,0, and bPageChange runs last.
void TRawPrinter::EndPage(bool reset, bool formFeed) {
    if (reset) append(commandBytes(cReset));
    if (formFeed) append(commandBytes(cFormFeed));
    ++page_;
    flush();
    row_ = 0;
    column_ = 0;
    if (bPageChange) bPageChange();
}

// The page is ended only if something is on it. Otherwise only the reset is sent. The result is
// true only when no error was ever recorded.
bool TRawPrinter::End(bool reset, bool formFeed) {
    if (row_ + column_ != 0) {
        EndPage(reset, formFeed);
    } else if (reset) {
        append(commandBytes(cReset));
    }
    --page_;
    flush();
    if (destination_) {
        DestinationError error;
        if (!destination_->close(error)) failed(error);
        destination_.reset();
    }
    if (bOnClose) bOnClose();
    return lastError_ == 0;
}

// The buffer is cleared even after a failed write, so the same bytes are not sent twice.
void TRawPrinter::flush() {
    if (buffer_.isEmpty()) return;
    DestinationError error;
    if (destination_ && !destination_->write(buffer_, error)) failed(error);
    buffer_.clear();
}

// Pending text is flushed first so that it comes out before the file. With no destination, this
// returns false without a message.
bool TRawPrinter::PrintFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        failed({ENOENT, QStringLiteral("O Arquivo %1, não pode ser aberto.").arg(fileName)});
        return false;
    }
    flush();
    int blocks = 0;
    while (!file.atEnd()) {
        const QByteArray block = file.read(2048);
        if (block.isEmpty()) break;
        DestinationError error;
        if (!destination_ || !destination_->write(block, error)) {
            if (destination_) failed(error);
            return false;
        }
        // A long file on a slow printer must not freeze the screen.
        if (++blocks % 10 == 0) QCoreApplication::processEvents();
    }
    return lastError_ == 0;
}

// told_ limits the user to one warning per printer object. Later errors still replace the recorded
// code and message.
void TRawPrinter::failed(const DestinationError& error) {
    lastError_ = error.code;
    errorMessage_ = error.message;
    if (told_) return;
    told_ = true;
    ui::showMessage(ui::MessageKind::Warning, error.message, QStringLiteral("Erro de Impressão"));
}

}  // namespace corvane::reports
