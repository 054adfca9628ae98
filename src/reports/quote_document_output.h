// The quote document shown in the print preview (and printed from it) or
// written as a PDF: the same painting either way.
#pragma once

#include "business/reports/quote_document.h"

#include <QString>

namespace corvane::reports {

// The document as a PDF/A-1b file of A4 pages with its fonts embedded; the
// file is replaced only once the new one is whole. False with the reason in
// Portuguese when it could not be written.
bool writeQuotePdf(const QuoteDocument& document, const QString& file, QString& error);

// Opens the print preview of the document on the session's printer (an A4
// sheet when there is none) and returns when it has closed.
void previewQuoteDocument(const QuoteDocument& document);

}  // namespace corvane::reports
