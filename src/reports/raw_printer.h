// The raw text printer: report pages addressed by row and column, built one
// at a time in a buffer with spaces, line ends and one-byte printer control
// codes, and written unchanged to a printer port or a file when the page
// ends.
//
// Control strings are decimal byte values separated by commas ("27,64" is
// ESC @). Text is converted to code page 850, the character set of the text
// printers, unless asked otherwise.
//
// A destination that cannot be opened or written is reported to the user
// once, naming the destination and the system's reason; the printer then
// goes on quietly and End answers false, so that the caller does not
// announce the report as printed.
#pragma once

#include "reports/raw_destination.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace corvane::reports {

class TRawPrinter {
public:
    // The port ("LPT1", …, see printer_ports.h) or file name. Text goes
    // through the code page conversion unless ansiToOem is false.
    explicit TRawPrinter(const QString& port = QStringLiteral("LPT1"), bool ansiToOem = true,
                         int linesPerPage = 66, std::function<void()> newPage = {});
    ~TRawPrinter();
    TRawPrinter(const TRawPrinter&) = delete;
    TRawPrinter& operator=(const TRawPrinter&) = delete;

    // Moves to (row, column) and appends the text.
    void Say(int row, int column, const QString& text, std::optional<bool> convert = {});
    // Say, then writes what the buffer holds at once.
    void SayNow(int row, int column, const QString& text, std::optional<bool> convert = {});
    // The text in condensed print; the column advances by the width the
    // condensed characters take in normal ones.
    void SayCmp(int row, int column, const QString& text, std::optional<bool> convert = {});
    void Write(const QString& text, bool convert = true);
    void NewLine();
    void SetCoors(int row, int column);
    // Appends the bytes of up to five control strings.
    void Command(const QString& a, const QString& b = {}, const QString& c = {},
                 const QString& d = {}, const QString& e = {});
    void StartPage() {}
    void EndPage(bool reset = false, bool formFeed = true);
    // Ends the last page when something is on it and closes the destination;
    // true when every byte arrived.
    bool End(bool reset = false, bool formFeed = true);
    // Copies the file to the destination unchanged; true when all of it arrived.
    bool PrintFile(const QString& fileName);

    // The control string of the text's characters, blanks dropped.
    static QString Esc2Cmd(const QString& text);
    // The bytes a control string stands for: the tokens up to the first empty one.
    static QByteArray commandBytes(const QString& controlString);

    // Settings, as the program has always read and changed them.
    QString cCompress = QStringLiteral("15");
    QString cNormal = QStringLiteral("18");
    QString cFormFeed = QStringLiteral("12");
    QString cReset = QStringLiteral("27,64");
    int nTopMargin = 0;
    int nLeftMargin = 0;
    int nLPP = 66;
    bool lAnsiToOem = true;
    std::function<void()> bNewPage;
    std::function<void()> bPageChange;
    std::function<void()> bOnClose;

    int nRow() const { return row_; }
    int nCol() const { return column_; }
    int nPage() const { return page_; }
    // The port or file name as given.
    const QString& cPort() const { return port_; }
    // The system's error code of the last failure; 0 when none.
    int LastError() const { return lastError_; }
    // The sentence shown for the last failure.
    const QString& errorMessage() const { return errorMessage_; }

private:
    void append(const QByteArray& bytes) { buffer_ += bytes; }
    QByteArray encoded(const QString& text, bool convert) const;
    void flush();
    // Records the failure and tells the user about the first one.
    void failed(const DestinationError& error);

    QString port_;
    std::unique_ptr<RawDestination> destination_;
    QByteArray buffer_;
    int row_ = 0;
    int column_ = 0;
    int page_ = 1;
    int lastError_ = 0;
    QString errorMessage_;
    bool told_ = false;
};

}  // namespace corvane::reports
