// A quote's receipt read from the station's tables (ORC, IOR, CLI, ITE open),
// or why it is not printed: the screens say it in their own words.
#pragma once

#include "business/reports/quote_receipt_layout.h"

#include <QString>

#include <variant>

namespace corvane::engine {
class Workspace;
}

namespace corvane::reports {

enum class ReceiptRefusal {
    NotFound,   // no quote has the code
    Cancelled,  // a cancelled quote
    Sold,       // a quote turned into a sale
    NoItems,    // a quote without lines
};

// The quote of the code with its lines in the order they were added and its
// client (blank when the client is gone), or the refusal.
std::variant<ReceiptQuote, ReceiptRefusal> readReceipt(engine::Workspace& ws, const QString& code);

}  // namespace corvane::reports
