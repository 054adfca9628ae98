/*
 * Holds the one GlobalSettings of the run, created on the first call to globals(), and copies the
 * company record's text fields into it.
 */
#include "app/global_settings.h"

#include "data/engine/work_area.h"

namespace corvane::app {
namespace {

QString text(engine::WorkArea& area, const char* field) {
    return QString::fromStdString(area.text(field));
}

}  // namespace

GlobalSettings& globals() {
    static GlobalSettings settings;
    return settings;
}

// Reads ten fields of the record that emp currently stands on, so the caller must position it
// first.
void readCompany(engine::WorkArea& emp, GlobalSettings& s) {
    s.AMB_NOMEE = text(emp, "EMP_Nome");
    s.AMB_CNPJE = text(emp, "EMP_CNPJ");
    s.AMB_ENDERE = text(emp, "EMP_Ender");
    s.AMB_BAIRROE = text(emp, "EMP_Bairro");
    s.AMB_CIDE = text(emp, "EMP_Cid");
    s.AMB_UFE = text(emp, "EMP_UF");
    s.AMB_FONEE = text(emp, "EMP_Fone");
    s.AMB_EMAILE = text(emp, "EMP_Email");
    s.AMB_HOMEPE = text(emp, "EMP_HomeP");
    s.AMB_OBSE = text(emp, "EMP_OBS");
}

}  // namespace corvane::app
