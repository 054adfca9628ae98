// What a quote's status allows and how it reads: the editor's modes, the
// status gates each mode passes first, and the status texts of the screens.
#pragma once

#include <QString>
#include <optional>

namespace corvane::quotes {

// ORC_Situ. "T" (turned into a sale) is never written here.
inline const QString kOpen = QStringLiteral("A");
inline const QString kFinished = QStringLiteral("F");
inline const QString kCancelled = QStringLiteral("C");
inline const QString kSold = QStringLiteral("T");

enum class QuoteMode { Novo, AlterarCabec, Continuar, Consultar, Cancelar, Finalizar, Excluir };

// The mode word: "Novo", "Alterar_Cabec" …
QString modeWord(QuoteMode mode);
// The quote screen's caption in the four modes that open it.
QString modeTitle(QuoteMode mode);
bool opensScreen(QuoteMode mode);

// The message (title "Erro") that keeps a quote of this status out of the
// mode; nothing when the mode may go on.
std::optional<QString> gateRefusal(QuoteMode mode, const QString& status);

// Why a quote of this status is not printed: a cancelled one, or one turned
// into a sale; nothing when it may be. Each screen says it in its own words.
enum class PrintBar { Cancelled, Sold };
std::optional<PrintBar> printBar(const QString& status);

// The quote screen's status label: "Orçamento Ativo" …
QString statusLabel(const QString& status);

// The list's status column: "Em Aberto   ", "Finalizado", "Cancelado   ",
// and 12 blanks for any other status.
QString RETORNASITUORC(const QString& status);

}  // namespace corvane::quotes
