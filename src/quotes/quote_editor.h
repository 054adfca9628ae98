// The quote screen (DADOS_ORC in the modes that open it). A quote is made in
// two steps on the same screen: the header (code, date, deadline, client)
// is saved with "Gravar", and only then the item part opens, where every
// line is written to the lines table the moment "Incluir Item" is pressed
// and removed the moment "Excluir Item" is. There is no draft: closing the
// screen loses nothing that was confirmed and keeps nothing that was not.
#pragma once

#include <QDate>

#include "business/quotes/money.h"
#include "business/quotes/quote_rules.h"
#include "ui/fields/template_dialog.h"

class QLabel;

namespace corvane::ui {
class BitmapButton;
class TBrowseGrid;
class VoTget;
}  // namespace corvane::ui

namespace corvane::quotes {

class QuoteListLink;

class QuoteEditor : public ui::TemplateDialog {
    Q_OBJECT
public:
    struct Controls {
        ui::VoTget* code;
        ui::VoTget* date;
        ui::VoTget* deadline;
        ui::VoTget* client;
        ui::VoTget* clientName;
        ui::BitmapButton* clientSearch;
        ui::BitmapButton* newClient;
        ui::BitmapButton* save;  // "Gravar"
        ui::VoTget* item;
        ui::BitmapButton* itemSearch;
        ui::VoTget* description;
        ui::VoTget* unit;
        ui::VoTget* quantity;
        ui::VoTget* unitValue;
        ui::VoTget* lineTotal;
        ui::BitmapButton* addItem;  // "Incluir Item"
        ui::TBrowseGrid* lines;
        QLabel* status;
        ui::VoTget* total;
        ui::BitmapButton* removeItem;  // "Excluir Item"
        ui::BitmapButton* observations;
        ui::BitmapButton* close;  // "Fechar"
    };

    // Novo, AlterarCabec, Continuar or Consultar; every mode but Novo shows
    // the quote ORC stands on.
    QuoteEditor(QuoteMode mode, QuoteListLink& list, QWidget* parent);

    const Controls& controls() const { return c_; }
    const QString& code() const { return code_; }
    // The quote's lines summed exactly, as the table last gave them.
    const Amount& total() const { return total_; }
    // "Fechar", or anything written, asks for the list to be filled again:
    // closing with Esc or the close box after adding lines still shows the
    // new total there.
    bool refillWanted() const { return refillWanted_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addHeader();
    void addItemPart();
    void addFooter();
    void load();
    void enableForMode();
    void setHeaderEnabled(bool enabled, bool codeToo);
    void setItemPartEnabled(bool enabled);

    // GRAVA_ORC "Novo" and "Alterar_Cabec".
    void saveHeader();
    void saveNewHeader();
    void saveChangedHeader();
    // INC_IOR and GRAVA_ORC "Excluir_Item".
    void addItem();
    void removeItem();
    // Shows the quote's lines as the table has them, newest first.
    void showLines(const Amount& total);
    // The quote is no longer open: nothing more can be added or removed.
    void closeItemPart(const QString& status);
    void clearItem();
    // PEGA_ITEORC.
    bool checkItem();
    void recalculate();
    void pickItem();
    void pickClient();
    void newClient();

    QuoteMode mode_;
    QuoteListLink& list_;
    Controls c_{};
    bool refillWanted_ = false;
    bool shownOnce_ = false;

    // The screen's working values.
    QString code_;
    QDate date_;
    QDate deadline_;
    QString client_;
    QString clientName_;
    QString item_;
    QString description_;
    QString unit_;
    double quantity_ = 1;
    double unitValue_ = 0;
    double lineTotalShown_ = 0;
    double totalShown_ = 0;
    Amount total_;
    int lastLine_ = 0;  // the counter only moves up: a removed number is not given again
    QString status_;
};

// DADOS_ORC: runs the mode on the quote of the list's current row (a new
// quote for Novo). Cancelar, Finalizar and Excluir ask and act without the
// screen.
void DADOS_ORC(QuoteMode mode, QuoteListLink& list);

// The same on the quote of that code, wherever the list stands.
void openQuote(QuoteMode mode, const QString& code, QuoteListLink& list);

}  // namespace corvane::quotes
