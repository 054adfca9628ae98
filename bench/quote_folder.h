// A large data folder of quotes for the benchmarks: 2,000 clients, 1,000
// items and the quotes spread evenly over a span of days, each with 1 to
// 19 lines (ten on average, so 50,000 quotes have about 500,000 lines) and
// the middle one with 200. Every 50th quote has no client; the statuses
// run F F F A F C F A F T.
#pragma once

#include <string>

#include "data/engine/date.h"

namespace corvane::bench {

inline constexpr int kQuoteClients = 2000;
inline constexpr int kQuoteItems = 1000;
inline constexpr int kLongQuoteLines = 200;

struct QuoteFolderShape {
    int quotes = 50000;
    engine::Date first = engine::Date::fromYmd(2004, 1, 1);
    int days = 1827;  // 2004 to 2008
};

// A code of the width, zero-padded.
std::string padded(long n, int width);
// The client code of quote i, blank for every 50th.
std::string quoteClient(int i);

// Appends without indexes (then built in one pass), as a long-used folder
// would hold them.
void fillQuoteFolder(const std::string& folder, const QuoteFolderShape& shape);

}  // namespace corvane::bench
