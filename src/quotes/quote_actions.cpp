/*
 * The list screen's actions on one quote that need no editing screen: cancel, finish, delete and
 * copy. runWithoutScreen asks, carries out the change, reports each failing Result, and only on
 * success logs, refills the list and confirms. copySelected proposes the next ORC_Codigo, copies
 * the quote under it, opens the copy in Continuar mode and selects it in the list.
 */
#include "quotes/quote_actions.h"

#include "station/this_station.h"
#include "data/engine/workspace.h"
#include "data/record_helpers.h"
#include "business/quotes/quote_copy.h"
#include "quotes/quote_editor.h"
#include "quotes/quote_list_link.h"
#include "quotes/quote_messages.h"
#include "business/quotes/quote_records.h"
#include "business/registers/record_operations.h"
#include "ui/message_box.h"

namespace corvane::quotes {
namespace {

// The four messages of one action: the confirmation question, the not-found warning, the log
// prefix and the success notice.
struct ActionTexts {
    const char* question;
    const char* notFound;
    const char* log;
    const char* done;
};

ActionTexts textsOf(QuoteMode mode) {
    switch (mode) {
        case QuoteMode::Cancelar:
            return {"Deseja Cancelar esse Orçamento ?",
                    "Não Consegui Encontrar o Orçamento para Cancelar",
                    "Orçamento Cancelado:", "Orçamento Cancelado com Sucesso"};
        case QuoteMode::Finalizar:
            return {"Deseja Finalizar esse Orçamento ?",
                    "Não Consegui Encontrar o Orçamento para Finalizar",
                    "Orçamento Finalizado:", "Orçamento Finalizado com Sucesso"};
        // Every mode other than Cancelar and Finalizar gets the delete texts, matching the default
        // branch of carryOut.
        default:
            return {"Tem certeza que deseja Excluir esse Orçamento ?",
                    "Não Consegui Encontrar o Orçamento para Excluir",
                    "Orçamento Excluído:", "Orçamento Excluido com Sucesso"};
    }
}

// The status gate is asked again under the quote's lock: another station
// may have changed the status since the list was filled.
Verdict carryOut(QuoteMode mode, const QString& code) {
    // changeStatus calls the gate with the status it reads, so gateRefusal judges the current
    // value rather than the one in the list.
    const Gate gate = [mode](const QString& status) { return gateRefusal(mode, status); };
    switch (mode) {
        case QuoteMode::Cancelar: return changeStatus(station::workspace(), code, kCancelled, gate);
        case QuoteMode::Finalizar: return changeStatus(station::workspace(), code, kFinished, gate);
        // Deleting gives only a Result; the Verdict's refusal stays empty.
        default: return {deleteQuote(station::workspace(), code), {}};
    }
}

}  // namespace

void runWithoutScreen(QuoteMode mode, const QString& code, QuoteListLink& list) {
    const ActionTexts texts = textsOf(mode);
    // Nothing is changed unless askNo returns true.
    if (!ui::askNo(QString::fromUtf8(texts.question))) return;
    const Verdict verdict = carryOut(mode, code);
    switch (verdict.result) {
        case Result::Done: break;
        case Result::Gone:
            ui::warning(QString::fromUtf8(texts.notFound), QStringLiteral("Erro"));
            return;
        // Refused shows the gate's own message.
        case Result::Refused: ui::warning(verdict.refusal, QStringLiteral("Erro")); return;
        case Result::Locked: sayLocked(); return;
        default: sayFailed(); return;
    }
    // Logging, refilling and the success notice run only after Done.
    registers::logChange(station::thisStation(), QString::fromUtf8(texts.log), code);
    list.refill();
    ui::information(QString::fromUtf8(texts.done));
}

void copySelected(QuoteListLink& list) {
    const QString original = list.selectedCode();
    engine::WorkArea* quotes = station::workspace().area("ORC");
    // area has already raised its own error when ORC has no work area.
    if (!quotes) return;
    if (original.trimmed().isEmpty()) {
        ui::warning(QStringLiteral("Orçamento não Econtrado"), QStringLiteral("Erro"));
        return;
    }
    // nullopt only when every 10-digit code is taken. The code actually used is read back from
    // copy.header.code, and renumbered triggers sayNewCode.
    const std::optional<std::string> proposed = data::nextCode(*quotes, "ORC_Codigo", 10);
    if (!proposed) {
        sayFailed();
        return;
    }
    if (!ui::askNo(QStringLiteral("Deseja Copiar esse Orçamento para o novo Orçamento %1 ?")
                       .arg(QString::fromStdString(*proposed))))
        return;
    // The copy is dated today.
    const QuoteCopy copy = copyQuote(station::workspace(), original, QString::fromStdString(*proposed),
                                     QDate::currentDate());
    switch (copy.result) {
        case Result::Done: break;
        case Result::Gone:
            ui::warning(QStringLiteral("Não Consegui Encontrar o Orçamento para Copiar"),
                        QStringLiteral("Erro"));
            return;
        case Result::Locked: sayLocked(); return;
        default: sayFailed(); return;
    }
    // A reference into copy, which lives until the function returns.
    const QString& code = copy.header.code;
    if (copy.renumbered) sayNewCode(code);
    registers::logChange(station::thisStation(), QStringLiteral("Novo Orçamento:"), code);
    list.refill();
    // The copy opens in Continuar mode before the list selects it.
    openQuote(QuoteMode::Continuar, code, list);
    // The copy is what the user works on next (Imprimir, most often).
    list.select(code);
}

}  // namespace corvane::quotes
