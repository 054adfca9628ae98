// The quote operations that ask and act without opening the quote screen:
// "Cancelar", "Finalizar" and "Excluir"; and "Copiar", which asks and then
// opens the copy on it.
#pragma once

#include "business/quotes/quote_rules.h"

namespace corvane::quotes {

class QuoteListLink;

// Asks for confirmation, carries the mode out on the quote of this code,
// logs it, fills the list again and says it is done.
void runWithoutScreen(QuoteMode mode, const QString& code, QuoteListLink& list);

// Asks for confirmation, copies the quote of the list's current row into a
// new open quote dated today, logs it as a new quote, fills the list again
// and opens the copy for more lines ("Continuar").
void copySelected(QuoteListLink& list);

}  // namespace corvane::quotes
