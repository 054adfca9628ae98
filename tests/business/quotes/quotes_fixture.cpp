/*
 * Builds the test station's tables and a second workspace on the same data folder, which the tests
 * use as another station to write records and read back what was stored. Every write goes through
 * append, which commits and unlocks the record before returning, so the station under test sees it
 * at its next read. Most reads walk the other workspace's tables by record number, so deleted
 * records are reached too. The other workspace's tables open on first use, and the destructor
 * closes that workspace before the station's own areas.
 */
#include "business/quotes/quotes_fixture.h"

#include "data/engine/work_area.h"

namespace corvane::test {
namespace {

// An invalid QDate becomes an empty engine::Date, so passing QDate() stores a blank date.
engine::Date tableDate(const QDate& d) {
    return d.isValid() ? engine::Date::fromYmd(d.year(), d.month(), d.day()) : engine::Date();
}

}  // namespace

// own_ is declared before station, so it is built first and *own_ is already valid when station
// binds to it.
QuotesFixture::QuotesFixture() : own_(std::make_unique<station::Station>()), station(*own_) {
    openTables();
}

// own_ stays null here, so the fixture never destroys the given station; the caller keeps it.
QuotesFixture::QuotesFixture(station::Station& here) : station(here) {
    openTables();
}

void QuotesFixture::openTables() {
    station.station.openFiles({"CLI", "ITE", "ORC", "TOR", "IOR"});
    // The other workspace hides deleted records, as the separate station program also sets for
    // itself.
    other_.settings().deletedHidden = true;
}

QuotesFixture::~QuotesFixture() {
    other_.closeAll();
    areas().closeAll();
}

engine::Workspace& QuotesFixture::other() {
    // TOR is left out because the snapshot belongs to this station. Calling other() again costs
    // little, since otherTable opens each table only once.
    for (const char* base : {"CLI00", "ITE00", "ORC00", "IOR00"}) otherTable(base);
    return other_;
}

engine::WorkArea& QuotesFixture::otherTable(const char* base) {
    // The alias is the base name's first three letters, so ORC00 gives ORC, which the tests then
    // fetch with area().
    const std::string alias = std::string(base).substr(0, 3);
    if (!other_.find(alias)) {
        engine::OpenOptions options;
        options.alias = alias;
        other_.use(station.dir.file(base), options);
    }
    return *other_.find(alias);
}

void QuotesFixture::append(const char* base, const std::function<void(engine::WorkArea&)>& fill) {
    engine::WorkArea& t = otherTable(base);
    t.append();
    fill(t);
    // The record is committed and then unlocked before returning, so the station under test can
    // read it and lock it at once.
    t.commit();
    t.unlock();
}

void QuotesFixture::addClient(const std::string& code, const std::string& name,
                              const std::function<void(engine::WorkArea&)>& more) {
    append("CLI00", [&](engine::WorkArea& t) {
        t.putText("CLI_Codigo", code);
        t.putText("CLI_Nome", name);
        if (more) more(t);
    });
}

void QuotesFixture::addItem(const std::string& code, const std::string& description,
                            const std::string& unit, double value) {
    append("ITE00", [&](engine::WorkArea& t) {
        t.putText("ITE_Codigo", code);
        t.putText("ITE_Desc", description);
        t.putText("ITE_Unid", unit);
        t.put("ITE_Valor", value);
    });
}

void QuotesFixture::addQuote(const std::string& code, const QDate& date, const QDate& deadline,
                             const std::string& client, const std::string& status, double total) {
    append("ORC00", [&](engine::WorkArea& t) {
        t.putText("ORC_Codigo", code);
        t.put("ORC_Data", tableDate(date));
        t.put("ORC_Prazo", tableDate(deadline));
        t.putText("ORC_CodCli", client);
        t.putText("ORC_Situ", status);
        t.put("ORC_Total", total);
    });
}

void QuotesFixture::addLine(const std::string& quote, const std::string& sequence,
                            const std::string& item, double quantity, double value) {
    // Only the line record is written. The quote's ORC_Total is left as it was, so a test that
    // adds lines here starts from a total that does not include them.
    append("IOR00", [&](engine::WorkArea& t) {
        t.putText("IOR_CodORC", quote);
        t.putText("IOR_Sequen", sequence);
        t.putText("IOR_CodIte", item);
        t.put("IOR_Quant", quantity);
        t.put("IOR_Valor", value);
    });
}

std::string QuotesFixture::quoteField(const std::string& code, const char* field) {
    engine::WorkArea& t = otherTable("ORC00");
    for (std::uint32_t n = 1; n <= t.recCount(); ++n) {
        t.goTo(n);
        // The first record carrying the code wins, and its stored bytes are returned, padding
        // included.
        if (t.text("ORC_Codigo") == code) return t.stored(field);
    }
    return {};
}

bool QuotesFixture::quoteDeleted(const std::string& code) {
    engine::WorkArea& t = otherTable("ORC00");
    for (std::uint32_t n = 1; n <= t.recCount(); ++n) {
        t.goTo(n);
        if (t.text("ORC_Codigo") == code) return t.deleted();
    }
    return false;
}

std::vector<StoredLine> QuotesFixture::lines(const std::string& quote) {
    engine::WorkArea& t = otherTable("IOR00");
    std::vector<StoredLine> found;
    for (std::uint32_t n = 1; n <= t.recCount(); ++n) {
        t.goTo(n);
        if (t.text("IOR_CodORC") != quote) continue;
        found.push_back({quote, t.text("IOR_Sequen"), t.text("IOR_CodIte"), t.stored("IOR_Quant"),
                         t.stored("IOR_Valor"), t.deleted()});
    }
    return found;
}

std::vector<std::string> QuotesFixture::quoteCodes() {
    engine::WorkArea& t = otherTable("ORC00");
    // Unlike the other reads, this one walks tag 1 from its top, so the codes come out in that
    // tag's order.
    t.setOrder(1);
    std::vector<std::string> codes;
    for (t.goTop(); !t.eof(); t.skip()) codes.push_back(t.text("ORC_Codigo"));
    return codes;
}

std::vector<std::string> QuotesFixture::lineNumbers(const std::string& quote) {
    std::vector<std::string> numbers;
    for (const StoredLine& l : lines(quote))
        if (!l.deleted) numbers.push_back(l.sequence);
    return numbers;
}

}  // namespace corvane::test
