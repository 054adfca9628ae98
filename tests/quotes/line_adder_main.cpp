// Another station at work on one quote: adds lines to it one after another,
// as a user pressing "Incluir Item" would, and prints what became of each.
//
//   quote_line_adder DATA-FOLDER QUOTE-CODE LINES
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/catalogue_files.h"
#include "data/engine/workspace.h"
#include "quotes/quote_records.h"

int main(int argc, char** argv) {
    using namespace corvane;
    if (argc != 4) return 2;
    const std::string folder = argv[1];
    const QString code = QString::fromLatin1(argv[2]);
    const int count = std::atoi(argv[3]);
    engine::Workspace ws;
    ws.settings().deletedHidden = true;
    data::OPEN_FILES(ws, {"ORC", "IOR"}, folder + "/", folder);
    int last = 0, refused = 0;
    for (int i = 0; i < count; ++i) {
        const quotes::LineChange change =
            quotes::addLine(ws, code, {QStringLiteral("0000000001"), 1000, 100}, last);
        if (change.result == quotes::Result::Done)
            last = change.sequence.toInt();
        else
            ++refused;
        std::printf("%s\n", change.result == quotes::Result::Done
                                ? change.sequence.toLatin1().constData()
                                : "recusada");
    }
    ws.closeAll();
    return refused == 0 ? 0 : 1;
}
