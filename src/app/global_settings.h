// The settings the whole program reads by name: filled at start from
// config.ini, the access switches and the company record.
#pragma once

#include "data/catalogue.h"

#include <QString>

namespace corvane::engine {
class WorkArea;
}

namespace corvane::app {

struct GlobalSettings {
    QString CVERSAO = QString::fromLatin1(data::kProgramVersion);

    // config.ini
    QString AMB_CPATH;       // data folder prefix; empty: the working folder
    QString AMB_TG;          // printer type: "T" text, "G" graphic
    QString AMB_PORTA;       // text printer port, "LPT1" or "LPT2"
    QString AMB_IMPRIMIRI;   // "S": a picture as report header
    QString AMB_PATHIMAGEM;  // that picture
    double AMB_LIMAGEM = 0;  // its width and height in centimetres
    double AMB_AIMAGEM = 0;
    QString AMB_COLORC;  // quote printout columns: "40", "48", "80"
    long AMB_LINORC = 0;  // lines fed after a 40/48-column printout
    QString AMB_CORC12;   // quote lines printed on "1" or "2" lines
    QString AMB_OBSORC;   // "S": print the quote's remarks

    // access switches, "S" or "N"
    QString AMB_LOGINSN;
    QString AMB_PERSN;
    QString AMB_LOGSN;
    QString AMB_CODUSU = QString(4, QLatin1Char(' '));  // logged-in user

    // company
    QString AMB_NOMEE, AMB_CNPJE, AMB_ENDERE, AMB_BAIRROE, AMB_CIDE, AMB_UFE, AMB_FONEE,
        AMB_EMAILE, AMB_HOMEPE, AMB_OBSE;

    bool AMB_L4048 = false;  // the report being made is a 40/48-column printout

    QString CRODAPE;  // text of the message bar
};

// The program's settings for this run.
GlobalSettings& globals();

// The company settings (AMB_NOMEE …) from the company record the table
// stands on.
void readCompany(engine::WorkArea& emp, GlobalSettings& settings);

}  // namespace corvane::app
