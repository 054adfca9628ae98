// The quote's remark screen (OBS_ORC): a text of up to 300 characters,
// saved on the quote at once with "Gravar".
#pragma once

#include "business/quotes/quote_rules.h"
#include "ui/fields/template_dialog.h"

class QPlainTextEdit;

namespace corvane::quotes {

class ObservationDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    // Read-only in mode Consultar, where "Gravar" is hidden.
    ObservationDialog(const QString& code, QuoteMode mode, QWidget* parent);

    QPlainTextEdit* text() const { return text_; }
    ui::BitmapButton* saveButton() const { return save_; }
    ui::BitmapButton* closeButton() const { return close_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save();

    QString code_;
    bool readOnly_;
    QString typed_;
    QPlainTextEdit* text_;
    ui::BitmapButton* save_;
    ui::BitmapButton* close_;
};

void OBS_ORC(const QString& code, QuoteMode mode);

}  // namespace corvane::quotes
