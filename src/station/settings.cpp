/*
 * Fills the Company settings from the current record of the given work area, one field per member,
 * each text converted with QString::fromStdString, which reads the bytes as UTF-8.
 */
#include "station/settings.h"

#include "data/engine/work_area.h"

namespace corvane::station {
namespace {

QString text(engine::WorkArea& area, const char* field) {
    return QString::fromStdString(area.text(field));
}

}  // namespace

void readCompany(engine::WorkArea& emp, Company& c) {
    c.name = text(emp, "EMP_Nome");
    c.cnpj = text(emp, "EMP_CNPJ");
    c.address = text(emp, "EMP_Ender");
    c.district = text(emp, "EMP_Bairro");
    c.city = text(emp, "EMP_Cid");
    c.state = text(emp, "EMP_UF");
    c.phone = text(emp, "EMP_Fone");
    c.email = text(emp, "EMP_Email");
    c.homePage = text(emp, "EMP_HomeP");
    c.remarks = text(emp, "EMP_OBS");
}

}  // namespace corvane::station
