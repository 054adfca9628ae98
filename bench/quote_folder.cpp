/*
 * Writes a benchmark data folder: clients, stock items, quote headers and quote lines.
 * `CRIA_ARQUIVOS` first creates the folder's files. Each table is then opened through
 * `openForFilling`, filled by plain appends and closed before the next one, and `CRIA_ARQUIVOS`
 * runs again once all rows are in. Headers and lines are derived from the same quote number i
 * through `linesOf`, so each `ORC_Total` equals that quote's line count times the 12.5 of each
 * line.
 */
#include "quote_folder.h"

#include <filesystem>

#include "data/catalogue_files.h"
#include "data/engine/workspace.h"
#include "data/record_helpers.h"
#include "table_filling.h"

namespace corvane::bench {
namespace {

// Quote `quotes/2` gets `kLongQuoteLines`; every other quote gets 1 + (i*31)%19, from 1 to 19. For
// example, i=3 gives 93%19=17, so 18 lines.
int linesOf(int i, int quotes) {
    return i == quotes / 2 ? kLongQuoteLines : 1 + (i * 31) % 19;
}

// Quote 1 falls on `shape.first`; later ones advance by (i-1)*days/quotes days, using integer
// division in 64 bits. With 50,000 quotes over 1,827 days, quote 10,001 lands 10000*1827/50000 =
// 365 days in. The last quote stays inside the span.
engine::Date dateOf(int i, const QuoteFolderShape& shape) {
    return engine::Date::fromJulianDay(shape.first.julianDay() +
                                       std::int64_t(i - 1) * shape.days / shape.quotes);
}

}  // namespace

std::string padded(long n, int width) {
    return data::padCode(std::to_string(n), width);
}

std::string quoteClient(int i) {
    // Uses `long` for the product. For example, i=1 gives 7919%2000=1919, so client code 1920
    // padded to six.
    return i % 50 == 0 ? "" : padded(1 + (long(i) * 7919) % kQuoteClients, 6);
}

void fillQuoteFolder(const std::string& folder, const QuoteFolderShape& shape) {
    std::filesystem::create_directories(folder);
    engine::Workspace ws;
    data::CRIA_ARQUIVOS(ws, folder, data::kProgramVersion, [](const std::string&) {});
    const auto open = [&](const char* base) -> engine::WorkArea& {
        return openForFilling(ws, folder, base);
    };
    engine::WorkArea& clients = open("CLI00");
    for (int c = 1; c <= kQuoteClients; ++c) {
        clients.append();
        clients.putText("CLI_Codigo", padded(c, 6));
        clients.putText("CLI_Nome",
                        "Cliente " + std::to_string((c * 7) % kQuoteClients) + " Ltda.");
    }
    ws.closeArea();
    engine::WorkArea& items = open("ITE00");
    for (int t = 1; t <= kQuoteItems; ++t) {
        items.append();
        items.putText("ITE_Codigo", padded(t, 10));
        items.putText("ITE_Desc", "Item de estoque número " + std::to_string(t));
        items.putText("ITE_Unid", "UN");
        items.put("ITE_Valor", double(100 + t * 37 % 90000) / 100.0);
    }
    ws.closeArea();
    const int quotes = shape.quotes;
    engine::WorkArea& headers = open("ORC00");
    for (int i = 1; i <= quotes; ++i) {
        headers.append();
        headers.putText("ORC_Codigo", padded(i, 10));
        headers.putText("ORC_CodCli", quoteClient(i));
        const engine::Date date = dateOf(i, shape);
        headers.put("ORC_Data", date);
        headers.put("ORC_Prazo", engine::Date::fromJulianDay(date.julianDay() + 15));
        // Indexed by i%10, so quote 3 is "A" and quote 10 is "F".
        static const char* const statuses[] = {"F", "F", "F", "A", "F", "C", "F", "A", "F", "T"};
        headers.putText("ORC_Situ", statuses[i % 10]);
        headers.put("ORC_Total", double(linesOf(i, quotes)) * 12.5);
    }
    ws.closeArea();
    engine::WorkArea& lines = open("IOR00");
    for (int i = 1; i <= quotes; ++i) {
        for (int n = 1; n <= linesOf(i, quotes); ++n) {
            lines.append();
            lines.putText("IOR_CodORC", padded(i, 10));
            // Item codes cycle through 1..kQuoteItems as i and n advance.
            lines.putText("IOR_CodIte", padded(1 + (i + n * 13) % kQuoteItems, 10));
            lines.putText("IOR_Sequen", padded(n, 3));
            lines.put("IOR_Quant", 1.0);
            lines.put("IOR_Valor", 12.5);
        }
    }
    ws.closeArea();
    // Runs after every table is filled and closed.
    data::CRIA_ARQUIVOS(ws, folder, data::kProgramVersion, [](const std::string&) {});
}

}  // namespace corvane::bench
