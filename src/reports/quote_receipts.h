// The quote receipt ("Comprovante de Orçamento") in the width the quote
// configuration sets: 80 columns through the report frame's page header and
// page breaks, 48 or 40 columns as one strip for a receipt printer.
#pragma once

#include "business/reports/quote_receipt_layout.h"
#include "reports/report_frame.h"

#include <QString>

#include <optional>

namespace corvane::reports {

// Where a receipt is asked for, passed on with it: "Rel" from the menu's
// receipt screen (which has opened only ORC), "Manut_ORC" from the quote list
// (whose tables are all open). The receipt opens what it needs and finds
// closed, and closes only that again.
inline const QString kReceiptFromMenu = QStringLiteral("Rel");

// The receipt of the quote, once per copy to the printer (each copy its own
// printout); the screen, a text file and a PDF get one copy. A quote that is
// unknown, cancelled, turned into a sale or without lines is refused with a
// message and nothing is printed.
// The quote read for printing (its tables open), or nothing after telling
// the user why it is refused: unknown, cancelled, turned into a sale or
// without lines (the last said in the words of the receipt of that width).
std::optional<ReceiptQuote> printableQuote(const QString& code, int width);

void COMPROVANTE_ORCAMENTO80(ReportOutput output, const QString& code, int copies);
void COMPROVANTE_ORCAMENTO48(ReportOutput output, const QString& code, int copies);
void COMPROVANTE_ORCAMENTO40(ReportOutput output, const QString& code, int copies);

}  // namespace corvane::reports
