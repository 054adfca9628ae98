// The quote operations that ask and act without opening the quote screen:
// "Cancelar", "Finalizar" and "Excluir".
#pragma once

#include "quotes/quote_rules.h"

namespace corvane::quotes {

class QuoteListLink;

// Asks for confirmation, carries the mode out on the quote of this code,
// logs it, fills the list again and says it is done.
void runWithoutScreen(QuoteMode mode, const QString& code, QuoteListLink& list);

}  // namespace corvane::quotes
