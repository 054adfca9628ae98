// The figures of the quote dashboard ("Painel de Orçamentos"): the quotes
// of a period counted and summed by status, month by month, and the clients
// with the largest finished totals. Money is summed in cents, each quote's
// total rounded to cents first, as the quote reports sum it.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane::engine {
class Workspace;
}

namespace corvane::reports {

// The last twelve whole months and the current one: from the first day of
// the month a year before today's to the last day of today's month.
struct DashboardPeriod {
    QDate from;
    QDate to;
};
DashboardPeriod defaultDashboardPeriod(const QDate& today);

struct StatusTally {
    int count = 0;
    std::int64_t cents = 0;

    void add(std::int64_t quoteCents) {
        ++count;
        cents += quoteCents;
    }
    friend bool operator==(const StatusTally&, const StatusTally&) = default;
};

// Open, finished and cancelled quotes, and those of any other status (a
// quote turned into a sale by an older station): counted in the whole but
// in none of the three.
struct StatusTallies {
    StatusTally open;
    StatusTally finished;
    StatusTally cancelled;
    StatusTally other;

    StatusTally all() const;
    // Finished ÷ (finished + cancelled), by count; nothing while neither.
    std::optional<double> conversionRate() const;
    // The whole's mean, rounded to cents half away from zero; 0 for none.
    std::int64_t averageCents() const;
};

struct MonthTallies {
    int year = 0;
    int month = 0;  // 1 to 12
    StatusTallies quotes;
};

struct ClientTotal {
    std::string code;  // as stored
    QString name;      // empty when no visible client has the code
    int finishedCount = 0;
    std::int64_t finishedCents = 0;
};

struct QuoteDashboard {
    QDate from;
    QDate to;
    StatusTallies period;
    // Every month the period touches, in order, those without quotes too.
    std::vector<MonthTallies> months;
    // Up to ten clients with finished quotes, the largest finished total
    // first (ties by code); quotes without a client are nobody's.
    std::vector<ClientTotal> topClients;
};

inline constexpr std::size_t kTopClients = 10;

// Reads the quotes dated within the period (both ends included) through the
// date tag's scope, so that only they are read; ORC and CLI must be open in
// the workspace. Leaves the date tag without scope. An empty or reversed
// period has no months and no quotes.
QuoteDashboard readQuoteDashboard(engine::Workspace& ws, const QDate& from, const QDate& to);

// "jan/2026" … the month's short Portuguese name and year.
QString monthLabel(int year, int month);

}  // namespace corvane::reports
