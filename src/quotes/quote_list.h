// The quote list (MANUT_ORC): the quotes of a period, status and client in
// one of four orders, with the buttons that start every quote operation.
// The grid shows the station's own snapshot of the quotes (TOR), filled
// again whenever the selection changes and after every operation; between
// fillings it does not follow other stations.
#pragma once

#include <array>

#include "quotes/quote_list_link.h"
#include "business/quotes/quote_snapshot.h"
#include "ui/fields/template_dialog.h"

class QCheckBox;
class QMenu;
class QRadioButton;

namespace corvane::ui {
class TBrowseGrid;
class VoTget;
}  // namespace corvane::ui

namespace corvane::quotes {

class QuoteList : public ui::TemplateDialog, public QuoteListLink {
    Q_OBJECT
public:
    struct Controls {
        QCheckBox* open;  // "Abertos"
        QCheckBox* cancelled;
        QCheckBox* finished;
        ui::VoTget* from;
        ui::VoTget* to;
        ui::VoTget* client;
        ui::VoTget* clientName;
        ui::BitmapButton* clientSearch;
        ui::BitmapButton* filter;  // "Filtrar"
        ui::VoTget* quickCode;
        ui::BitmapButton* quickSearch;
        std::array<QRadioButton*, 4> sort;  // "Data", "Prazo", "Cliente", "Código"
        ui::TBrowseGrid* grid;
    };

    // Fills the snapshot with today's quotes of every status and client.
    explicit QuoteList(QWidget* parent);

    const Controls& controls() const { return c_; }
    const QuoteFilter& filter() const { return filter_; }
    bool quickMode() const { return quickMode_; }
    // A button of the row at the bottom by its caption ("Novo" …).
    ui::BitmapButton* button(const QString& caption) const;
    // What "Enviar" offers: "Visualizar", "Salvar PDF", "E-mail", "WhatsApp".
    QMenu* sendMenu() const { return sendMenu_; }

    // FILTRA_ORC with the current settings (the quick search while it is on).
    void refill() override;
    // "Filtrar": the quick search off, then the refill.
    void filterNow();
    // The quick search button: FILTRA_ORCC with the quick-search code.
    void quickSearch();

    QString selectedCode() override;
    void redraw() override;
    void settle() override;
    void select(const QString& code) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addFilters();
    void addSorting();
    void addGrid();
    void addButtons();
    void addSendMenu();
    // The grid after a filling: on its first row, or disabled when empty.
    void settleAfterFilling();
    void act(const char* permission, std::function<void()> action);

    QuoteFilter filter_;
    QString client_;
    QString clientName_;
    QString quickCode_;
    bool quickMode_ = false;
    Controls c_{};
    std::vector<ui::BitmapButton*> buttons_;
    QMenu* sendMenu_ = nullptr;
};

// Shows the quote list modally over the active window; every open table is
// closed when it ends.
void MANUT_ORC();

}  // namespace corvane::quotes
