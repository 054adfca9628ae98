// The station's settings, in the groups they come from: config.ini (paths,
// printer, receipt), the access switches of the access table, the logged-in
// user and the company record.
#pragma once

#include "data/catalogue.h"

#include <QString>

namespace corvane::engine {
class WorkArea;
}

namespace corvane::station {

// Where the data lives ([DADOS] of config.ini).
struct Paths {
    QString dataPrefix;  // data folder prefix; empty: the working folder
};

// The printer ([TI] of config.ini).
struct PrinterSettings {
    QString kind;            // "T" text, "G" graphic
    QString port;            // text printer port, "LPT1" or "LPT2"
    QString headerPicture;   // "S": a picture as report header
    QString picturePath;     // that picture
    double pictureWidth = 0;   // its width and height in centimetres
    double pictureHeight = 0;
};

// The quote printout ([CONFIGORC] of config.ini).
struct ReceiptSettings {
    QString columns;        // "40", "48", "80"
    long feedLines = 0;     // lines fed after a 40/48-column printout
    QString linesPerItem;   // quote lines printed on "1" or "2" lines
    QString printRemarks;   // "S": print the quote's remarks
};

// The access switches, "S" or "N", and who is logged in.
struct AccessSettings {
    QString login;
    QString permissions;
    QString log;
    QString user = QString(4, QLatin1Char(' '));

    bool loginOn() const { return login == QLatin1String("S"); }
    // The activity log is written only while the login is on too.
    bool logOn() const { return log == QLatin1String("S") && loginOn(); }
    // Permissions are asked only while both switches are on.
    bool permissionsAsked() const {
        return login != QLatin1String("N") && permissions != QLatin1String("N");
    }
};

// The company record.
struct Company {
    QString name, cnpj, address, district, city, state, phone, email, homePage, remarks;
};

struct Settings {
    QString version = QString::fromLatin1(data::kProgramVersion);
    Paths paths;
    PrinterSettings printer;
    ReceiptSettings receipt;
    AccessSettings access;
    Company company;
    QString messageBar;  // text of the main window's message bar
};

// The company settings from the company record the table stands on.
void readCompany(engine::WorkArea& emp, Company& company);

}  // namespace corvane::station
