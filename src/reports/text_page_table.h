// The pages of a text report, kept in a temporary table of the station's
// work areas (PAGINA N 5, TEXT M 10; one record per page, in page order),
// so that a report of any length costs the preview no memory.
#pragma once

#include "data/engine/workspace.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane::reports {

class TextPageTable {
public:
    // Creates the table in the folder and opens it exclusively in a new work
    // area under a free "TXTPn" alias, leaving the current area as it was.
    TextPageTable(engine::Workspace& workspace, const QString& folder);
    ~TextPageTable();
    TextPageTable(const TextPageTable&) = delete;
    TextPageTable& operator=(const TextPageTable&) = delete;

    bool isOpen() const { return alias_.has_value(); }

    // Reads the report file into pages: each line that holds a form feed
    // closes a page, and what follows the last one is not a page. With
    // wholeFile (40- and 48-column receipts) the file is one page. False
    // when the file cannot be read.
    bool load(const QString& textFile, bool wholeFile, char formFeed = 12);

    int pageCount() const { return count_; }
    // The page's bytes, lines ended by CR LF.
    QByteArray page(int number);

    const QString& tablePath() const { return tablePath_; }
    // Closes and deletes the table and its memo file.
    void remove();

private:
    void append(int number, const QByteArray& text);

    engine::Workspace& workspace_;
    QString tablePath_;
    std::optional<std::string> alias_;
    int count_ = 0;
};

}  // namespace corvane::reports
