// The record helpers that act on screen fields: code checks and proposals,
// quick search, length and date-range warnings, and client look-ups. Every
// screen uses these, none keeps a copy.
#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <string>

namespace corvane::ui {
class TBrowseGrid;
class VoTget;
}  // namespace corvane::ui

namespace corvane::registers {

// The code to propose for a new record (data::nextCode), or nothing — after
// saying so — when every code of this width is taken.
std::optional<QString> nextFreeCode(const std::string& alias, int width,
                                    const std::string& codeField);

// Puts the next free code into the field and gives it the focus; with none
// left the field keeps its text.
bool BUSCA_PROXCOD(const std::string& alias, int width, ui::VoTget& field,
                   const std::string& codeField);

// The check of a new record's code field: pads the typed code; when a record
// has it, says so, proposes the next free code and refuses.
bool EXISTECOD(ui::VoTget& field, const std::string& alias, int order, int width,
               const std::string& codeField);

// Soft-seeks the key in that order and shows the grid there (on the last row
// past the end); the order stays.
void BUSCA(const std::string& alias, int order, const QString& key, ui::TBrowseGrid& grid);

// Characters the tables cannot hold are named to the user and replaced by
// "?" in the text and its field, so that the field shows what is stored and
// sought. Always accepts.
bool keepStorable(QString& text, ui::VoTget& field);
// The same for a password, whose characters are never named: the user only
// hears that one cannot be kept. The login turns what is typed there in the
// same way, so the password still works typed as before.
bool keepStorablePassword(QString& text, ui::VoTget& field);

// Warns while the text is longer than its field.
void TESTATAM(int maximum, const QString& text);

// Refuses an end date before the start date: says so, empties the end date
// and focuses its field.
bool CHECADATAFINAL(const QDate& start, QDate& end, ui::VoTget& endField);

// Client code fields: pads the code, looks the client up and shows its name
// (and trade name); an unknown client is refused with the fields emptied.
bool PEGA_NOMECLI(QString& code, ui::VoTget& codeField, ui::VoTget& nameField);
bool PEGA_NOMEFANTACLI(QString& code, ui::VoTget& codeField, ui::VoTget& nameField,
                       ui::VoTget& tradeNameField);

}  // namespace corvane::registers
