/*
 * Holds the fixed texts and status rules of the quote editor: modes map to their words and
 * captions, a mode's status gate yields a refusal message, and stored ORC_Situ values map to
 * labels, print bars and list column texts. Each function is a pure lookup on its arguments.
 */
#include "business/quotes/quote_rules.h"

namespace corvane::quotes {

QString modeWord(QuoteMode mode) {
    switch (mode) {
        case QuoteMode::Novo: return QStringLiteral("Novo");
        case QuoteMode::AlterarCabec: return QStringLiteral("Alterar_Cabec");
        case QuoteMode::Continuar: return QStringLiteral("Continuar");
        case QuoteMode::Consultar: return QStringLiteral("Consultar");
        case QuoteMode::Cancelar: return QStringLiteral("Cancelar");
        case QuoteMode::Finalizar: return QStringLiteral("Finalizar");
        case QuoteMode::Excluir: return QStringLiteral("Excluir");
    }
    // Reached only for a value outside the enum's named modes, which then gives an empty word.
    return {};
}

QString modeTitle(QuoteMode mode) {
    switch (mode) {
        case QuoteMode::Novo:
        // New and continued quotes share one caption; Cancelar, Finalizar and Excluir have none.
        case QuoteMode::Continuar: return QStringLiteral("Inclusão de Orçamento");
        case QuoteMode::AlterarCabec: return QStringLiteral("Alteração de Cabeçalho");
        case QuoteMode::Consultar: return QStringLiteral("Consulta de Orçamento");
        default: return {};
    }
}

bool opensScreen(QuoteMode mode) {
    // A mode opens the screen exactly when modeTitle gives it a caption, so the two must change
    // together.
    return !modeTitle(mode).isEmpty();
}

std::optional<QString> gateRefusal(QuoteMode mode, const QString& status) {
    // Statuses are compared as stored; a status other than A, F, C or T matches none of these and
    // passes every gate except Finalizar's.
    const bool cancelled = status == kCancelled, finished = status == kFinished;
    switch (mode) {
        case QuoteMode::Continuar:
            if (cancelled) return QStringLiteral("Orçamento Cancelado, não pode ser continuado !");
            if (finished) return QStringLiteral("Orçamento Finalizado, não pode ser continuado !");
            // Its lines can no longer change: better said now than at the
            // first line, as if another station had changed it meanwhile.
            if (status == kSold)
                return QStringLiteral("Orçamento Transformado em Venda, não pode ser continuado !");
            break;
        case QuoteMode::AlterarCabec:
            if (cancelled)
                return QStringLiteral("Orçamento Cancelado, não pode Alterar o Cabeçalho !");
            if (finished)
                return QStringLiteral("Orçamento Finalizado, não pode alterar o Cabeçalho !");
            // A header changes only while the quote is open; a sale keeps its own.
            if (status == kSold)
                return QStringLiteral("Orçamento Transformado em Venda, não pode Alterar o Cabeçalho !");
            break;
        // Only an already cancelled quote is refused, so a finished or sold quote may still be
        // cancelled.
        case QuoteMode::Cancelar:
            if (cancelled)
                return QStringLiteral("Orçamento já Cancelado, não pode ser cancelado novamente !");
            break;
        case QuoteMode::Finalizar:
            // Checked in order: cancelled, then sold, then anything not open. A finished quote
            // ("F") therefore gets the last, general message.
            if (cancelled)
                return QStringLiteral("Orçamento não pode ser Finalizado pois está cancelado");
            if (status == kSold) return QStringLiteral("Este Orçamento já foi Finalizado");
            if (status != kOpen) return QStringLiteral("Este Orçamento não pode ser Finalizado");
            break;
        // Novo, Consultar and Excluir never meet a refusal here.
        default: break;
    }
    return std::nullopt;
}

QString statusLabel(const QString& status) {
    if (status == kCancelled) return QStringLiteral("Orçamento Cancelado");
    if (status == kOpen) return QStringLiteral("Orçamento Ativo");
    if (status == kFinished) return QStringLiteral("Orçamento Finalizado:");
    // A sold quote or an unknown status gives an empty label.
    return {};
}

std::optional<PrintBar> printBar(const QString& status) {
    if (status == kCancelled) return PrintBar::Cancelled;
    if (status == kSold) return PrintBar::Sold;
    // Open and finished quotes may be printed.
    return std::nullopt;
}

QString RETORNASITUORC(const QString& status) {
    // The open and cancelled texts carry trailing blanks, whereas the finished text has none.
    if (status == kOpen) return QStringLiteral("Em Aberto   ");
    if (status == kFinished) return QStringLiteral("Finalizado");
    if (status == kCancelled) return QStringLiteral("Cancelado   ");
    // A sold quote, or any status not matched above, shows as 12 blanks.
    return QString(12, QLatin1Char(' '));
}

}  // namespace corvane::quotes
