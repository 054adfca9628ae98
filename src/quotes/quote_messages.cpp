/*
 * Turns the outcome of a quote write that was not carried out into one message box. sayLineRefused
 * maps each Result to a warning and reuses sayLocked and sayFailed for the locked and failed
 * cases. statusWord puts the status found on the quote into the sentence. Done shows nothing, so a
 * caller can pass every outcome through it.
 */
#include "quotes/quote_messages.h"

#include "business/quotes/quote_rules.h"
#include "ui/message_box.h"

namespace corvane::quotes {
namespace {

const QString kError = QStringLiteral("Erro");

// "Finalizado", "Cancelado" … as the status reads in a sentence.
QString statusWord(const QString& status) {
    // Any status value other than these three reads as "fechado".
    if (status == kFinished) return QStringLiteral("Finalizado");
    if (status == kCancelled) return QStringLiteral("Cancelado");
    if (status == kSold) return QStringLiteral("transformado em venda");
    return QStringLiteral("fechado");
}

}  // namespace

void sayNewCode(const QString& code) {
    ui::showMessage(ui::MessageKind::Plain, QStringLiteral("Novo Código:") + code,
                    QStringLiteral("Aviso !"));
}

void sayLocked() {
    ui::warning(QStringLiteral("Este Orçamento está sendo alterado em outra estação. Nada foi "
                               "gravado, tente novamente."),
                QStringLiteral("Aviso !"));
}

void sayFailed() {
    ui::showMessage(ui::MessageKind::Plain, QStringLiteral("Não Consegui Gravar, tente novamente"),
                    QStringLiteral("Erro !"));
}

void sayLineRefused(const LineChange& change, bool adding) {
    // Gone, NotOpen and TooLarge end their sentence with this part, which tells the user which of
    // the two writes was dropped.
    const QString item = adding ? QStringLiteral("o item não foi incluído")
                                : QStringLiteral("o item não foi excluído");
    switch (change.result) {
        case Result::Done: return;
        case Result::Locked: sayLocked(); return;
        case Result::Gone:
            ui::warning(QStringLiteral("Este Orçamento foi excluído em outra estação, ") + item +
                            QStringLiteral(" !"),
                        kError);
            return;
        case Result::NotOpen:
            ui::warning(QStringLiteral("Este Orçamento foi ") + statusWord(change.status) +
                            QStringLiteral(" em outra estação, ") + item + QStringLiteral(" !"),
                        kError);
            return;
        // The sentence takes its count from kLastLineNumber, so the message always names the same
        // limit the rules check against.
        case Result::Full:
            ui::warning(QStringLiteral("Este Orçamento já tem %1 itens, não é possível incluir "
                                       "mais nenhum !")
                            .arg(kLastLineNumber),
                        kError);
            return;
        case Result::TooLarge:
            ui::warning(QStringLiteral("O Valor Total do Orçamento não caberia no campo, ") + item +
                            QStringLiteral(" !"),
                        kError);
            return;
        case Result::LineGone:
            ui::warning(QStringLiteral("Este item já foi excluído em outra estação"),
                        QStringLiteral("Aviso"));
            return;
        // To the user, Refused and Failed read alike: nothing was written, and the write may be
        // tried again.
        case Result::Refused:
        case Result::Failed: sayFailed(); return;
    }
}

}  // namespace corvane::quotes
