// A station with the quote list's tables open (CLI, ITE, ORC, TOR, IOR),
// and another station's hands on the same data folder: records put in and
// read back behind the screens' backs.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/engine/workspace.h"
#include "station/station.h"
#include "support/station_folder.h"

namespace corvane::test {

struct StoredLine {
    std::string quote;
    std::string sequence;
    std::string item;
    std::string quantity;  // as stored: "         1.500"
    std::string value;
    bool deleted = false;

    friend bool operator==(const StoredLine&, const StoredLine&) = default;
};

class QuotesFixture {
    std::unique_ptr<station::Station> own_;

public:
    // Over a station of its own.
    QuotesFixture();
    // Over that station (the running program's, for the screens).
    explicit QuotesFixture(station::Station& station);
    ~QuotesFixture();

    // This station's work areas.
    engine::Workspace& areas() { return station.station.areas; }

    // Another station's writes, committed at once.
    // A client; `more` puts its other fields.
    void addClient(const std::string& code, const std::string& name,
                   const std::function<void(engine::WorkArea&)>& more = {});
    void addItem(const std::string& code, const std::string& description, const std::string& unit,
                 double value);
    void addQuote(const std::string& code, const QDate& date, const QDate& deadline,
                  const std::string& client, const std::string& status, double total = 0);
    void addLine(const std::string& quote, const std::string& sequence, const std::string& item,
                 double quantity, double value);

    // What another station reads. A field of the quote's record as stored
    // (bytes); empty when no record has the code (deleted ones included).
    std::string quoteField(const std::string& code, const char* field);
    bool quoteDeleted(const std::string& code);
    // Every quote's code in code order, as the code tag leads to them.
    std::vector<std::string> quoteCodes();
    // Every line of the quote in record order, deleted ones included.
    std::vector<StoredLine> lines(const std::string& quote);
    // The visible lines' numbers, in record order.
    std::vector<std::string> lineNumbers(const std::string& quote);

    // Another station: the data folder's tables open in a workspace of its own.
    engine::Workspace& other();

    StationFolder station;

private:
    void openTables();
    engine::WorkArea& otherTable(const char* base);
    void append(const char* base, const std::function<void(engine::WorkArea&)>& fill);
    engine::Workspace other_;
};

}  // namespace corvane::test
