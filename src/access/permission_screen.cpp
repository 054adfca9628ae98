/*
 * Shows one user's permission rows from PER and lets the row under the cursor be flipped between
 * granted and refused. Choosing a user code calls showRowsOf, which first scopes PER to nobody and
 * then to that code; showRange then redraws the grid from the top, enabled only when rows exist.
 * flip() rewrites PER_Ativo of the current row through changeCurrent, retried by patiently, and
 * then refreshes the grid. MANUT_PER runs the dialog modally, then clears PER's scope and closes
 * every table.
 */
#include "access/permission_screen.h"

#include "access/range_grid.h"
#include "access/user_choice.h"
#include "ui/fonts.h"
#include "station/this_station.h"
#include "data/text_seek.h"
#include "business/registers/record_operations.h"
#include "ui/fields/deferred_focus.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QGroupBox>

namespace corvane::access {
namespace {

constexpr QSize kSize{400, 232};

engine::WorkArea* permissions() { return station::workspace().area("PER"); }

// Order 1 holds a user's rows together, in the order they were written:
// the catalogue's.
void showNobody(engine::WorkArea& per) {
    per.setOrder(1);
    data::scopeText(per, std::nullopt);
    // No user code is made of letters.
    data::scopeText(per, "AAAA");
    per.goTop();
}

QString text(engine::WorkArea& area, const char* field) {
    return QString::fromStdString(area.text(field));
}

}  // namespace

PermissionScreen::PermissionScreen(QWidget* parent)
    : ui::TemplateDialog(QStringLiteral("Dá/Retira Permissão de Usuários"), kSize,
                         ui::fonts().OFONTEPADRAO, parent) {
    if (engine::WorkArea* per = permissions()) showNobody(*per);
    auto* frame = place(new QGroupBox(QStringLiteral("Usuário")), {4, 2, kSize.width() - 8, 56});
    user_ = new UserChoice(*this, frame, {6, 10}, QStringLiteral("Código"),
                           QStringLiteral("Manut_PER"),
                           [this](const QString& code) { showRowsOf(code); });
    grid_ = makeRangeGrid("PER", {{{QStringLiteral("Módulo"),
                                    [](engine::WorkArea& a) { return text(a, "PER_Desc"); }},
                                   60},
                                  {{QStringLiteral("Tem Permissão ?"),
                                    [](engine::WorkArea& a) { return text(a, "PER_Ativo"); }},
                                   1}});
    place(grid_, {4, 62, kSize.width() - 8, kSize.height() - 88});
    grid_->setEnabled(false);
    const int y = kSize.height() - 22;
    change_ = addButton(QStringLiteral("    Alterar"), ui::BMPALTERAR,
                        {kSize.width() / 2 - 74, y, 70, 17}, [this] { flip(); });
    addButton(QStringLiteral("      Fechar"), ui::BMPFECHAR, {kSize.width() / 2 + 4, y, 70, 17},
              [this] { reject(); });
}

void PermissionScreen::showEvent(QShowEvent* event) {
    ui::TemplateDialog::showEvent(event);
    ui::XSETFOCUS(user_->codeField());
}

void PermissionScreen::showRowsOf(const QString& code) {
    engine::WorkArea* per = permissions();
    if (!per) return;
    showNobody(*per);
    // An empty code leaves the scope on nobody, so the grid ends up disabled.
    if (!code.isEmpty()) {
        data::scopeText(*per, code.toStdString());
        per->goTop();
    }
    showRange(*grid_);
}

void PermissionScreen::flip() {
    engine::WorkArea* per = permissions();
    // With nobody chosen the scope holds no rows and PER stands at end of file, which this test
    // catches; an empty module code counts the same.
    if (!per || per->eof() || per->text("PER_CodMOD").empty()) {
        ui::warning(QStringLiteral("Primeiro deve selecionar um usuário"), QStringLiteral("Erro"));
        ui::XSETFOCUS(user_->codeField());
        return;
    }
    // Another station may hold the row for a moment: tried again for about
    // a second, then left undone and the user told.
    const registers::Outcome outcome = registers::patiently([&] {
        return registers::changeCurrent(*per, [](engine::WorkArea& row) {
            // Only "S" turns to "N"; every other value, blank included, becomes "S".
            return row.putText("PER_Ativo", row.text("PER_Ativo") == "S" ? "N" : "S");
        });
    });
    if (outcome != registers::Outcome::Done)
        ui::warning(QStringLiteral("Não Consegui Gravar, tente novamente"),
                    QStringLiteral("Erro !"));
    // The grid is refreshed whether or not the write went through, so the row shows the value
    // actually stored.
    grid_->Refresh();
}

void MANUT_PER() {
    {
        // The dialog is destroyed at the end of its block, before PER's scope is cleared and the
        // tables are closed.
        PermissionScreen screen(QApplication::activeWindow());
        screen.exec();
    }
    if (engine::WorkArea* per = station::workspace().find("PER")) data::scopeText(*per, std::nullopt);
    station::workspace().closeAll();
}

}  // namespace corvane::access
