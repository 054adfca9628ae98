/*
 * Shows the activity log as a dialog with a user choice, a start and an end date that both begin
 * at today, a "Filtrar" button and a four-column grid over LOG. The grid stays disabled and empty
 * until filter() passes the user code and both dates to FILTRA_CL. showRange then redraws the grid
 * from its first row and enables it only when the range has a row. CONSULTA_LOG runs the dialog
 * modally, then clears LOG's scope and closes every table.
 */
#include "access/log_screen.h"

#include "business/access/log_filter.h"
#include "access/range_grid.h"
#include "access/user_choice.h"
#include "ui/fonts.h"
#include "station/this_station.h"
#include "data/text_seek.h"
#include "registers/field_checks.h"
#include "ui/fields/deferred_focus.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"

#include <QApplication>
#include <QGroupBox>

namespace corvane::access {
namespace {

constexpr QSize kSize{470, 270};

engine::WorkArea* logLines() { return station::workspace().area("LOG"); }

QString text(engine::WorkArea& area, const char* field) {
    return QString::fromStdString(area.text(field));
}

QString shownDate(engine::WorkArea& area) {
    const engine::Date d = area.date("LOG_DATA");
    // Ten spaces are the width of a dd/MM/yyyy date, so an empty date's cell is as wide as a
    // filled one.
    return d.isEmpty() ? QString(10, QLatin1Char(' '))
                       : QDate(d.year(), d.month(), d.day()).toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

LogQueryScreen::LogQueryScreen(QWidget* parent)
    : ui::TemplateDialog(QStringLiteral("Consulta LOG de Usuários"), kSize,
                         ui::fonts().OFONTEPADRAO, parent),
      start_(QDate::currentDate()),
      end_(QDate::currentDate()) {
    if (engine::WorkArea* log = logLines()) showNoLogLines(*log);
    auto* frame = place(new QGroupBox(QStringLiteral("Filtro")), {4, 2, kSize.width() - 8, 58});
    // The grid changes only when "Filtrar" is pressed.
    user_ = new UserChoice(*this, frame, {6, 10}, QStringLiteral("Cód.Usuário"),
                           QStringLiteral("Consulta_Log"), [](const QString&) {});
    const QFont& fieldFont = ui::fonts().OFONTEGETS;
    addLabel(QStringLiteral("Data Inicial"), {300, 12, 56, 10}, frame);
    startField_ = place(new ui::VoTget(&start_), {358, 10, 56, 12}, frame);
    addLabel(QStringLiteral("Data Final"), {300, 27, 56, 10}, frame);
    endField_ = place(new ui::VoTget(&end_), {358, 25, 56, 12}, frame);
    for (ui::VoTget* field : {startField_, endField_}) field->setFont(fieldFont);
    endField_->setCheck([this] { return registers::CHECADATAFINAL(start_, end_, *endField_); });
    filter_ = addButton(QStringLiteral("    Filtrar"), ui::BMPFILTRAR, {358, 39, 70, 16},
                        [this] { filter(); }, frame);
    // The character counts size each column; the 60 for the description matches the sixty
    // characters GERA_LOG keeps of a text.
    grid_ = makeRangeGrid(
        "LOG", {{{QStringLiteral("Cód.Usu."),
                  [](engine::WorkArea& a) { return text(a, "LOG_CodUSU"); }},
                 4},
                {{QStringLiteral("Data"), shownDate}, 10},
                {{QStringLiteral("Hora"), [](engine::WorkArea& a) { return text(a, "LOG_Hora"); }},
                 8},
                {{QStringLiteral("Descrição"),
                  [](engine::WorkArea& a) { return text(a, "LOG_Desc"); }},
                 60}});
    place(grid_, {4, 64, kSize.width() - 8, kSize.height() - 90});
    // The grid stays disabled until a filter finds at least one row.
    grid_->setEnabled(false);
    addButton(QStringLiteral("      Fechar"), ui::BMPFECHAR,
              {kSize.width() / 2 - 35, kSize.height() - 22, 70, 17}, [this] { reject(); });
}

void LogQueryScreen::showEvent(QShowEvent* event) {
    ui::TemplateDialog::showEvent(event);
    // Focus goes to the user code field only after the base class has shown the dialog.
    ui::XSETFOCUS(user_->codeField());
}

void LogQueryScreen::filter() {
    engine::WorkArea* log = logLines();
    if (!log) return;
    FILTRA_CL(*log, user_->code(), start_, end_);
    showRange(*grid_);
}

void CONSULTA_LOG() {
    {
        // The screen lives in its own block, so it and its grid are destroyed before LOG's scope
        // is cleared and the tables are closed.
        LogQueryScreen screen(QApplication::activeWindow());
        screen.exec();
    }
    if (engine::WorkArea* log = station::workspace().find("LOG")) data::scopeText(*log, std::nullopt);
    station::workspace().closeAll();
}

}  // namespace corvane::access
