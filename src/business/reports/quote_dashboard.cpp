/*
 * Summarises the ORC quotes of a date period for the dashboard. readQuoteDashboard selects the
 * period through selectQuotes, with a scope that ScopeClearing removes on every way out. In one
 * pass it counts each quote by its status, both for the whole period and for its month, and adds
 * up the finished totals per client code. largest then keeps the biggest of those clients and
 * looks up their names. The StatusTallies methods derive whole-period figures, the conversion rate
 * and the average from these counts.
 */
#include "business/reports/quote_dashboard.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "business/quotes/money.h"
#include "business/quotes/quote_rules.h"
#include "business/reports/quote_report_lines.h"
#include "data/engine/work_area.h"
#include "data/text_seek.h"
#include "data/engine/workspace.h"

namespace corvane::reports {
namespace {

// The date tag's scope is the area's until cleared: other screens walk the
// same area afterwards.
class ScopeClearing {
public:
    explicit ScopeClearing(engine::WorkArea& area) : area_(area) {}
    // Clears the scope in the destructor, so the early return after a failed selection and the
    // normal path both leave the area unscoped.
    ~ScopeClearing() { data::scopeText(area_, std::nullopt); }
    ScopeClearing(const ScopeClearing&) = delete;
    ScopeClearing& operator=(const ScopeClearing&) = delete;

private:
    engine::WorkArea& area_;
};

std::vector<MonthTallies> monthsOf(const QDate& from, const QDate& to) {
    std::vector<MonthTallies> months;
    // Starts on the first day of `from`'s month and adds months while the date is not after `to`.
    // For example, a period from mid-March to the 2nd of May gives March, April and May.
    for (QDate m(from.year(), from.month(), 1); m <= to; m = m.addMonths(1))
        months.push_back({m.year(), m.month(), {}});
    return months;
}

StatusTally* tallyOf(StatusTallies& t, char status) {
    switch (status) {
        case 'A': return &t.open;
        case 'F': return &t.finished;
        case 'C': return &t.cancelled;
        // A blank status and any letter other than A, F or C land in `other`.
        default: return &t.other;
    }
}

bool blank(const std::string& code) {
    // True for an empty code too, since find_first_not_of then finds nothing.
    return code.find_first_not_of(' ') == std::string::npos;
}

std::vector<ClientTotal> largest(std::unordered_map<std::string, ClientTotal>& byCode,
                                 engine::Workspace& ws) {
    std::vector<ClientTotal> all;
    all.reserve(byCode.size());
    // Moves the totals out, leaving the map's entries emptied; the map is not used after this.
    for (auto& [code, total] : byCode) all.push_back(std::move(total));
    const auto before = [](const ClientTotal& a, const ClientTotal& b) {
        // Largest finished total first; equal totals are ordered by client code, so the ranking
        // does not depend on the map's iteration order.
        if (a.finishedCents != b.finishedCents) return a.finishedCents > b.finishedCents;
        return a.code < b.code;
    };
    const std::size_t kept = std::min(all.size(), kTopClients);
    // Only the first `kept` positions are sorted; the rest are dropped by the resize.
    std::partial_sort(all.begin(), all.begin() + std::ptrdiff_t(kept), all.end(), before);
    all.resize(kept);
    ClientNames names(ws);
    // Names are looked up only for the clients kept, and trimmed of their field padding.
    for (ClientTotal& client : all) client.name = names.of(client.code).trimmed();
    return all;
}

}  // namespace

DashboardPeriod defaultDashboardPeriod(const QDate& today) {
    const QDate thisMonth(today.year(), today.month(), 1);
    // For a day in May of year Y this gives the 1st of May of Y−1 through the 31st of May of Y:
    // thirteen whole months, including the current one.
    return {thisMonth.addMonths(-12), thisMonth.addMonths(1).addDays(-1)};
}

StatusTally StatusTallies::all() const {
    StatusTally whole;
    for (const StatusTally* t : {&open, &finished, &cancelled, &other}) {
        whole.count += t->count;
        whole.cents += t->cents;
    }
    return whole;
}

std::optional<double> StatusTallies::conversionRate() const {
    // Open and other quotes are left out, so only decided quotes count. For example, 3 finished
    // and 1 cancelled give 0.75; with none decided there is no rate.
    const int decided = finished.count + cancelled.count;
    if (decided == 0) return std::nullopt;
    return double(finished.count) / decided;
}

std::int64_t StatusTallies::averageCents() const {
    const StatusTally whole = all();
    if (whole.count == 0) return 0;
    const std::int64_t magnitude = whole.cents < 0 ? -whole.cents : whole.cents;
    // Rounds half away from zero using integers only: 5 cents over 2 quotes gives (10 + 2) / 4 =
    // 3, and −5 gives −3.
    const std::int64_t mean = (2 * magnitude + whole.count) / (2 * std::int64_t(whole.count));
    return whole.cents < 0 ? -mean : mean;
}

QuoteDashboard readQuoteDashboard(engine::Workspace& ws, const QDate& from, const QDate& to) {
    QuoteDashboard d;
    d.from = from;
    d.to = to;
    engine::WorkArea* quotes = ws.area("ORC");
    // Without the table or a valid, ordered period, the answer has no months and zero tallies.
    if (!quotes || !from.isValid() || !to.isValid() || from > to) return d;
    d.months = monthsOf(from, to);

    std::unordered_map<std::string, ClientTotal> clients;
    {
        const ScopeClearing clearing(*quotes);
        // The selection's status is for the reports' own filter: here every
        // status is counted.
        if (!selectQuotes(*quotes, {from, to, quotes::kOpen, false, false, {}})) return d;
        // The read pass covers only the walk, and it ends before the scope is cleared.
        const engine::ReadPass pass(quotes);
        for (; !quotes->eof(); quotes->skip()) {
            const engine::Date date = quotes->date("ORC_Data");
            const std::size_t month =
                std::size_t((date.year() - from.year()) * 12 + date.month() - from.month());
            // The scope keeps to the period; this only guards the months.
            if (month >= d.months.size()) continue;
            const std::string status = quotes->stored("ORC_Situ");
            // Only the first stored character is used; an empty field counts as blank and lands in
            // `other`.
            const char code = status.empty() ? ' ' : status.front();
            const std::int64_t cents = quotes::cents(quotes->number("ORC_Total"));
            tallyOf(d.period, code)->add(cents);
            tallyOf(d.months[month].quotes, code)->add(cents);
            // Only finished quotes with a non-blank client code feed the client ranking.
            if (code != 'F') continue;
            std::string client = quotes->stored("ORC_CodCli");
            if (blank(client)) continue;
            ClientTotal& total = clients[client];
            // A fresh entry has an empty code and gets it on first use; the move happens only
            // then.
            if (total.code.empty()) total.code = std::move(client);
            ++total.finishedCount;
            total.finishedCents += cents;
        }
    }
    d.topClients = largest(clients, ws);
    return d;
}

QString monthLabel(int year, int month) {
    static const std::array<const char*, 12> kNames = {"jan", "fev", "mar", "abr", "mai", "jun",
                                                       "jul", "ago", "set", "out", "nov", "dez"};
    // A month outside 1 to 12 gives an empty label. Otherwise (Y, 3) gives "mar/Y".
    if (month < 1 || month > 12) return {};
    return QStringLiteral("%1/%2")
        .arg(QString::fromLatin1(kNames[std::size_t(month - 1)]))
        .arg(year);
}

}  // namespace corvane::reports
