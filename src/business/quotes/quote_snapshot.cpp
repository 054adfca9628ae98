#include "business/quotes/quote_snapshot.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "business/quotes/quote_rules.h"
#include "data/catalogue.h"
#include "data/catalogue_files.h"
#include "data/engine/workspace.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"
#include "business/quotes/table_dates.h"

namespace corvane::quotes {
namespace {

// ORC tags that select, and TOR tags that show.
constexpr int kByCode = 1, kByDate = 2, kByDeadline = 3, kByClientDate = 4, kByClientDeadline = 5;
constexpr int kShownByCode = 1, kShownByDate = 2, kShownByDeadline = 3, kShownByName = 4;

const char* const kCopiedFields[] = {"ORC_Codigo", "ORC_CodCli", "ORC_Data", "ORC_Prazo",
                                     "ORC_Situ",   "ORC_OBS",    "ORC_Total"};

// Client names by stored code, looked up once per refill: many quotes share
// a client.
class ClientNames {
public:
    explicit ClientNames(engine::Workspace& ws) : ws_(ws) {}

    const std::string& of(const std::string& code) {
        auto it = names_.find(code);
        if (it != names_.end()) return it->second;
        // A quote without a client has a blank name; a blank code would
        // otherwise match the first client as a prefix.
        const bool none = code.find_first_not_of(' ') == std::string::npos;
        return names_.emplace(code, none ? std::string() : data::RETORNA_NOMECLI(ws_, code))
            .first->second;
    }

private:
    engine::Workspace& ws_;
    std::unordered_map<std::string, std::string> names_;
};

void copyQuote(engine::WorkArea& quotes, engine::WorkArea& snapshot, ClientNames& names) {
    snapshot.append();
    for (const char* field : kCopiedFields) snapshot.put(field, quotes.get(field));
    snapshot.putText("ORC_NomeC", names.of(quotes.stored("ORC_CodCli")));
    snapshot.unlock();
}

// TOR emptied, filled by `copy` and indexed, in its display order at its
// top. The snapshot is this station's alone: rather than every row deleted
// and the table packed, with each row's keys put into five tags one at a
// time as it comes, the table is made anew and its tags are built in one pass
// once the rows are in.
std::int64_t refill(engine::Workspace& ws,
                    const std::function<std::int64_t(engine::WorkArea&)>& copy) {
    engine::WorkArea* previous = ws.area("TOR");
    if (!previous) return 0;
    const int shown = previous->indexOrd();
    const data::TableDefinition& definition = *data::tableByAlias("TOR");
    engine::WorkArea* snapshot = data::reopenEmpty(ws, definition);
    if (!snapshot) return 0;
    const std::int64_t rows = copy(*snapshot);
    data::createTags(*snapshot, definition);
    snapshot->commit();
    snapshot->setOrder(shown);
    snapshot->goTop();
    return rows;
}

// The selecting order and its limits for the filter.
void selectQuotes(engine::WorkArea& quotes, const QuoteFilter& filter) {
    const bool byDate = filter.sort == SortChoice::Data;
    if (filter.client.trimmed().isEmpty()) {
        quotes.setOrder(byDate ? kByDate : kByDeadline);
        const auto bound = [](const QDate& d) -> std::optional<engine::Value> {
            if (!d.isValid()) return std::nullopt;
            return engine::Value(tableDate(d));
        };
        quotes.ordScope(0, bound(filter.from));
        quotes.ordScope(1, bound(filter.to));
        return;
    }
    quotes.setOrder(byDate ? kByClientDate : kByClientDeadline);
    // Without a date, the client's code alone bounds that side.
    const auto bound = [&](const QDate& d) {
        return (filter.client + QString::fromStdString(d.isValid() ? tableDate(d).dtos() : ""))
            .toStdString();
    };
    data::scopeRange(quotes, bound(filter.from), bound(filter.to));
}

bool wanted(const std::string& status, const QuoteFilter& filter) {
    const QString s = QString::fromStdString(status);
    return (filter.open && s == kOpen) || (filter.cancelled && s == kCancelled) ||
           (filter.finished && s == kFinished);
}

}  // namespace

std::int64_t fillSnapshot(engine::Workspace& ws, const QuoteFilter& filter) {
    engine::WorkArea* quotes = ws.area("ORC");
    if (!quotes) return 0;
    selectQuotes(*quotes, filter);
    ClientNames names(ws);
    const std::int64_t rows = refill(ws, [&](engine::WorkArea& snapshot) {
        std::int64_t copied = 0;
        const engine::ReadPass pass(quotes);
        for (quotes->goTop(); !quotes->eof(); quotes->skip()) {
            if (!wanted(quotes->stored("ORC_Situ"), filter)) continue;
            copyQuote(*quotes, snapshot, names);
            ++copied;
        }
        return copied;
    });
    data::scopeText(*quotes, std::nullopt);
    return rows;
}

bool fillWithQuote(engine::Workspace& ws, const QString& code) {
    engine::WorkArea* quotes = ws.area("ORC");
    if (!quotes) return false;
    quotes->setOrder(kByCode);
    if (!data::seekText(*quotes, data::padCode(code.toStdString(), 10))) return false;
    ClientNames names(ws);
    refill(ws, [&](engine::WorkArea& snapshot) {
        copyQuote(*quotes, snapshot, names);
        return 1;
    });
    return true;
}

void emptySnapshot(engine::Workspace& ws) {
    refill(ws, [](engine::WorkArea&) { return 0; });
}

void showSorted(engine::Workspace& ws, SortChoice sort) {
    engine::WorkArea* snapshot = ws.area("TOR");
    if (!snapshot) return;
    switch (sort) {
        case SortChoice::Data: snapshot->setOrder(kShownByDate); break;
        case SortChoice::Prazo: snapshot->setOrder(kShownByDeadline); break;
        case SortChoice::Cliente: snapshot->setOrder(kShownByName); break;
        case SortChoice::Codigo: snapshot->setOrder(kShownByCode); break;
    }
}

}  // namespace corvane::quotes
