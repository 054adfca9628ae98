// config.ini of the working folder: the defaults written on first start,
// the values read at start and the key-by-key writes of the settings screens.
#pragma once

#include "station/settings.h"

#include <QString>

namespace corvane::station {

// The path of the working folder's config.ini, matching an existing file
// without regard to letter case.
QString configPath(const QString& workingFolder);

// Writes the eleven defaults when the folder has no config.ini; an existing
// file is never touched. False when it had to be written and could not be.
bool CRIAINI(const QString& workingFolder);

// Reads the configuration values into the settings. A missing key gives an
// empty text or 0, never the default.
void readConfiguration(const QString& workingFolder, Settings& settings);

// Trims the value, writes it as the key of the section (adding either when
// absent) and assigns it to the setting. False when the file could not be
// written (the setting is still assigned).
bool GRAVARINI(const QString& workingFolder, const QString& section, const QString& key,
               const QString& value, QString& setting);

// The number at the start of the text: leading blanks skipped, then digits
// with an optional decimal point; anything else ends it ("16,5" gives 16, ""
// gives 0).
double leadingNumber(const QString& text);

}  // namespace corvane::station
