#include "quotes/quote_actions.h"

#include "app/station.h"
#include "quotes/quote_list_link.h"
#include "quotes/quote_messages.h"
#include "quotes/quote_records.h"
#include "registers/record_operations.h"
#include "ui/message_box.h"

namespace corvane::quotes {
namespace {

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
        default:
            return {"Tem certeza que deseja Excluir esse Orçamento ?",
                    "Não Consegui Encontrar o Orçamento para Excluir",
                    "Orçamento Excluído:", "Orçamento Excluido com Sucesso"};
    }
}

// The status gate is asked again under the quote's lock: another station
// may have changed the status since the list was filled.
Verdict carryOut(QuoteMode mode, const QString& code) {
    const Gate gate = [mode](const QString& status) { return gateRefusal(mode, status); };
    switch (mode) {
        case QuoteMode::Cancelar: return changeStatus(app::workspace(), code, kCancelled, gate);
        case QuoteMode::Finalizar: return changeStatus(app::workspace(), code, kFinished, gate);
        default: return {deleteQuote(app::workspace(), code), {}};
    }
}

}  // namespace

void runWithoutScreen(QuoteMode mode, const QString& code, QuoteListLink& list) {
    const ActionTexts texts = textsOf(mode);
    if (!ui::askNo(QString::fromUtf8(texts.question))) return;
    const Verdict verdict = carryOut(mode, code);
    switch (verdict.result) {
        case Result::Done: break;
        case Result::Gone:
            ui::warning(QString::fromUtf8(texts.notFound), QStringLiteral("Erro"));
            return;
        case Result::Refused: ui::warning(verdict.refusal, QStringLiteral("Erro")); return;
        case Result::Locked: sayLocked(); return;
        default: sayFailed(); return;
    }
    registers::logChange(QString::fromUtf8(texts.log), code);
    list.refill();
    ui::information(QString::fromUtf8(texts.done));
}

}  // namespace corvane::quotes
