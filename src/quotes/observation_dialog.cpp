/*
 * Dialog that shows and edits the ORC_OBS field of one quote. The constructor reads the stored
 * text from order 1 of ORC, keeps every edit in typed_ and checks its length on each change.
 * Gravar hands typed_ to saveObservation, then closes the dialog or reports, depending on the
 * Result. OBS_ORC runs the dialog modally over the active window.
 */
#include "quotes/observation_dialog.h"

#include <QApplication>
#include <QPlainTextEdit>

#include "ui/fonts.h"
#include "station/this_station.h"
#include "data/engine/workspace.h"
#include "data/text_seek.h"
#include "quotes/quote_messages.h"
#include "business/quotes/quote_records.h"
#include "registers/field_checks.h"
#include "ui/fields/deferred_focus.h"
#include "ui/message_box.h"

namespace corvane::quotes {
namespace {

constexpr int kObservationWidth = 300;

QString storedObservation(const QString& code) {
    engine::WorkArea* quotes = station::workspace().area("ORC");
    // area has raised the missing-alias error, and the dialog opens empty.
    if (!quotes) return {};
    quotes->setOrder(1);
    // A whole-key seek padded to 10, so code "12" never stands on quote "123".
    if (!data::seekWhole(*quotes, code.toStdString(), 10)) return {};
    return QString::fromStdString(quotes->text("ORC_OBS"));
}

}  // namespace

ObservationDialog::ObservationDialog(const QString& code, QuoteMode mode, QWidget* parent)
    : ui::TemplateDialog(QStringLiteral("Observações de Orçamento"), {300, 150},
                         ui::fonts().OFONTEPADRAO, parent),
      code_(code),
      readOnly_(mode == QuoteMode::Consultar),
      typed_(storedObservation(code)) {
    addTitleLine(QStringLiteral("Observações do Orçamento"), ui::fonts().OFONTETITULO);
    text_ = place(new QPlainTextEdit(typed_), {8, 22, 284, 100});
    text_->setFont(ui::fonts().OFONTEGETS);
    text_->setReadOnly(readOnly_);
    text_->setTabChangesFocus(true);  // Enter makes lines; Tab leaves
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        typed_ = text_->toPlainText();
        // The length check runs on every change, against the 300-character width of the field.
        registers::TESTATAM(kObservationWidth, typed_);
    });
    save_ =
        addButton(QStringLiteral("Gravar"), ui::BMPGRAVAR, {146, 128, 70, 16}, [this] { save(); });
    // Hidden in Consultar, so save can only run when the text is editable.
    save_->setVisible(!readOnly_);
    close_ = addButton(QStringLiteral("Fechar"), ui::BMPFECHAR, {222, 128, 70, 16},
                       [this] { reject(); });
}

void ObservationDialog::showEvent(QShowEvent* event) {
    ui::TemplateDialog::showEvent(event);
    // Focus is set after the base show has run; the cast gives both branches of ?: the common type
    // QWidget*.
    ui::XSETFOCUS(readOnly_ ? static_cast<QWidget*>(close_) : text_);
}

void ObservationDialog::save() {
    switch (saveObservation(station::workspace(), code_, typed_)) {
        case Result::Done: accept(); return;
        case Result::Gone:
            ui::warning(QStringLiteral("Orçamento não Encontrado, tente novamente"),
                        QStringLiteral("Erro !"));
            // Only a quote gone from the file closes the dialog; on Locked and other failures it
            // stays open, keeping the typed text for another try.
            reject();
            return;
        case Result::Locked: sayLocked(); return;
        default: sayFailed(); return;
    }
}

void OBS_ORC(const QString& code, QuoteMode mode) {
    ObservationDialog dialog(code, mode, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace corvane::quotes
