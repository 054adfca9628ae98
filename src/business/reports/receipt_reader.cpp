/*
 * Reads one quote's receipt from the ORC, IOR and CLI tables of a workspace, or gives the reason
 * it is refused. readReceipt finds the quote by its code and turns away cancelled or sold ones
 * through printBar. It then gathers the quote's lines with readItems and, only when there is at
 * least one line, the client block with readClient. Each helper switches its table to order 1
 * before seeking or scoping and leaves it on that order. Text fields go through a Windows-1252 to
 * UTF-8 conversion on their way into QString.
 */
#include "business/reports/receipt_reader.h"

#include "business/quotes/money.h"
#include "business/quotes/quote_rules.h"
#include "business/quotes/table_dates.h"
#include "data/engine/text.h"
#include "data/engine/workspace.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane::reports {
namespace {

// A character field at its full width, blanks included.
QString field(engine::WorkArea& table, std::string_view name) {
    // The stored bytes are Windows-1252; they are converted to UTF-8 first because
    // QString::fromStdString reads its input as UTF-8.
    return QString::fromStdString(engine::utf8FromCp1252(table.stored(name)));
}

// A quote with a client code has the client block, blank when the client is
// gone.
std::optional<ReceiptClient> readClient(engine::Workspace& ws, const QString& code) {
    // A blank or all-space code means the quote has no client, so there is no block at all. A
    // client code that is no longer found still gives a block.
    if (code.trimmed().isEmpty()) return std::nullopt;
    ReceiptClient client;
    client.code = code;
    engine::WorkArea& cli = *ws.area("CLI");
    cli.setOrder(1);
    // When the seek on order 1 finds no client, the block comes back with only its code filled in
    // and every other field empty.
    if (!data::seekWhole(cli, code.toStdString(), 6)) return client;
    client.name = field(cli, "CLI_Nome");
    client.registration = field(cli, "CLI_Insc");
    client.taxNumber = field(cli, "CLI_CNPJ");
    client.address = field(cli, "CLI_Ender");
    client.number = field(cli, "CLI_Numero");
    client.district = field(cli, "CLI_Bairro");
    client.complement = field(cli, "CLI_Comple");
    client.city = field(cli, "CLI_Cid");
    client.state = field(cli, "CLI_UF");
    client.phone = field(cli, "CLI_Fone1");
    client.mobile = field(cli, "CLI_Celula");
    client.remarks = field(cli, "CLI_OBS");
    client.tradeName = field(cli, "CLI_Fanta");
    client.postcode = field(cli, "CLI_CEP");
    client.email = field(cli, "CLI_Email");
    return client;
}

// The quote's lines in the order they were added.
std::vector<ReceiptItem> readItems(engine::Workspace& ws, const QString& code) {
    engine::WorkArea& lines = *ws.area("IOR");
    lines.setOrder(1);
    // Restricts IOR to the quote's lines so the loop below sees only them. The scope is cleared
    // again after the loop so that later users of IOR see the whole table.
    data::scopeText(lines, code.toStdString());
    std::vector<ReceiptItem> items;
    const engine::ReadPass pass(&lines);
    for (lines.goTop(); !lines.eof(); lines.skip()) {
        ReceiptItem item;
        item.code = field(lines, "IOR_CodIte");
        item.quantity = lines.number("IOR_Quant");
        item.unitValue = lines.number("IOR_Valor");
        // The total is worked out from the quantity in thousandths and the unit value in cents
        // through Amount::line, then brought back to two decimals, instead of multiplying the two
        // doubles directly.
        item.total = quotes::Amount::line(quotes::thousandths(item.quantity),
                                          quotes::cents(item.unitValue))
                         .twoDecimals();
        // Description and unit are looked up by the raw stored code rather than the converted
        // text, so the key keeps its stored bytes and width.
        const std::string itemCode = lines.stored("IOR_CodIte");
        item.description = QString::fromStdString(data::RETORNA_DESCITE(ws, itemCode));
        item.unit = QString::fromStdString(data::RETORNA_UNIDITE(ws, itemCode));
        items.push_back(std::move(item));
    }
    data::scopeText(lines, std::nullopt);
    return items;
}

}  // namespace

// The order of the checks decides which refusal wins: not found first, then a cancelled or sold
// status, then no lines. The client is read only once the quote is known to be printable.
std::variant<ReceiptQuote, ReceiptRefusal> readReceipt(engine::Workspace& ws, const QString& code) {
    engine::WorkArea& quotes = *ws.area("ORC");
    quotes.setOrder(1);
    // The quote is sought by a 10-character key on order 1.
    if (!data::seekWhole(quotes, code.toStdString(), 10)) return ReceiptRefusal::NotFound;
    ReceiptQuote quote;
    quote.code = field(quotes, "ORC_Codigo");
    quote.status = field(quotes, "ORC_Situ");
    // printBar answers only for statuses that stop printing. Any bar other than Cancelled is
    // reported as Sold.
    if (const auto bar = quotes::printBar(quote.status))
        return *bar == quotes::PrintBar::Cancelled ? ReceiptRefusal::Cancelled
                                                   : ReceiptRefusal::Sold;
    quote.total = quotes.number("ORC_Total");
    quote.observation = field(quotes, "ORC_OBS");
    quote.date = quotes::screenDate(quotes.date("ORC_Data"));
    quote.deadline = quotes::screenDate(quotes.date("ORC_Prazo"));
    // The client code is kept at its stored width; readClient trims it only to test whether it is
    // blank.
    const QString clientCode = field(quotes, "ORC_CodCli");
    quote.items = readItems(ws, quote.code);
    if (quote.items.empty()) return ReceiptRefusal::NoItems;
    quote.client = readClient(ws, clientCode);
    return quote;
}

}  // namespace corvane::reports
