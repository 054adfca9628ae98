// Another station at work on the quotes, as a program of its own, printing
// what became of each of its writes:
//
//   quote_station DATA-FOLDER linhas QUOTE-CODE COUNT
//       adds lines to one quote one after another, as a user pressing
//       "Incluir Item" would: each line's number, or "recusada";
//   quote_station DATA-FOLDER novos COUNT
//       saves new quotes one after another, each under the code the screen
//       proposes when it opens: each quote's code, or "recusada";
//   quote_station DATA-FOLDER copias QUOTE-CODE COUNT
//       copies one quote again and again, each copy under the code the list
//       proposes when asked: each copy's code, or "recusada".
//
// A refused write is tried again a few times, as the user told "tente
// novamente" would: on a machine slowed down by other work a lock may be held
// longer than the program's patience, and that is not what these runs are
// about. What is still refused after that is printed as refused.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/catalogue_files.h"
#include "data/engine/workspace.h"
#include "data/record_helpers.h"
#include "business/quotes/quote_copy.h"
#include "business/quotes/quote_records.h"

namespace {

using namespace corvane;

constexpr int kUserTries = 5;

// Runs the attempt until it is done, at most kUserTries times.
template <typename Attempt>
bool asAUserWould(Attempt attempt) {
    for (int tries = 0; tries < kUserTries; ++tries)
        if (attempt() == quotes::Result::Done) return true;
    return false;
}

int addLines(engine::Workspace& ws, const QString& code, int count) {
    int last = 0, refused = 0;
    for (int i = 0; i < count; ++i) {
        quotes::LineChange change;
        const bool done = asAUserWould([&] {
            change = quotes::addLine(ws, code, {QStringLiteral("0000000001"), 1000, 100}, last);
            return change.result;
        });
        if (done)
            last = change.sequence.toInt();
        else
            ++refused;
        std::printf("%s\n", done ? change.sequence.toLatin1().constData() : "recusada");
    }
    return refused;
}

QString proposedCode(engine::Workspace& ws) {
    return QString::fromStdString(
        data::nextCode(*ws.area("ORC"), "ORC_Codigo", 10).value_or(std::string()));
}

int report(bool done, const QString& code) {
    std::printf("%s\n", done ? code.toLatin1().constData() : "recusada");
    return done ? 0 : 1;
}

int addQuotes(engine::Workspace& ws, int count) {
    int refused = 0;
    for (int i = 0; i < count; ++i) {
        quotes::Header header;
        header.code = proposedCode(ws);
        header.date = header.deadline = QDate(2026, 12, 12);
        bool renumbered = false;
        refused += report(asAUserWould([&] { return quotes::addHeader(ws, header, renumbered); }),
                          header.code);
    }
    return refused;
}

int copyQuotes(engine::Workspace& ws, const QString& original, int count) {
    int refused = 0;
    for (int i = 0; i < count; ++i) {
        quotes::QuoteCopy copy;
        const bool done = asAUserWould([&] {
            copy = quotes::copyQuote(ws, original, proposedCode(ws), QDate(2026, 12, 12));
            return copy.result;
        });
        refused += report(done, copy.header.code);
    }
    return refused;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const std::string folder = argv[1];
    engine::Workspace ws;
    ws.settings().deletedHidden = true;
    data::OPEN_FILES(ws, {"ORC", "IOR"}, folder + "/", folder);
    int refused = 0;
    if (std::strcmp(argv[2], "linhas") == 0 && argc == 5)
        refused = addLines(ws, QString::fromLatin1(argv[3]), std::atoi(argv[4]));
    else if (std::strcmp(argv[2], "novos") == 0 && argc == 4)
        refused = addQuotes(ws, std::atoi(argv[3]));
    else if (std::strcmp(argv[2], "copias") == 0 && argc == 5)
        refused = copyQuotes(ws, QString::fromLatin1(argv[3]), std::atoi(argv[4]));
    else
        return 2;
    std::fflush(stdout);
    ws.closeAll();
    return refused == 0 ? 0 : 1;
}
