// The buffers of a data dialog: the code and one buffer per field, at their
// start values or loaded from the current record, and written back on save.
#pragma once

#include "registers/register_definition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace corvane::registers {

struct FormSlot {
    const FormField* field;
    // Text, Memo, Mask, Password, Code: the text, blank-padded to the width
    // (a mask's literals included); Choice: the shown text.
    QString text;
    double number = 0;  // Number
    QDate date;         // Date; null is the empty date
    bool ticked = false;  // Check
    QString lookedUp;     // Code: the description of the code
};

class RecordForm {
public:
    explicit RecordForm(const RegisterDefinition& definition);

    QString code;
    std::vector<FormSlot> inputs;

    // Every buffer but the code back to its start value.
    void start();
    // From the table's current record (the first of a one-record register);
    // descriptions of codes looked up.
    void load(engine::Workspace& ws);
    enum class Fields { Every, Changed };
    // Into the table's current (locked) record, code excepted; false when a
    // field was not stored. A loaded record takes only the fields the user
    // changed, so that what another station wrote meanwhile into the others
    // stays; a new record takes every field.
    bool store(engine::WorkArea& table, Fields which) const;
    // The labels of the fields the user changed that another station changed
    // too, to something else, since the record was loaded (the table's
    // current record, read under its lock).
    QStringList changedOnBothSides(engine::WorkArea& table) const;
    // The first input whose text is longer than its field, or null.
    const FormSlot* tooLong() const;
    FormSlot* slotOf(const std::string& field);
    // The slot's text without blanks around it ("" for an unknown field).
    QString trimmed(const std::string& field);

private:
    const RegisterDefinition& definition_;
    std::vector<FormSlot> loaded_;  // as load() read them; empty for a new record
};

// Blank-padded (or cut) to the width.
QString padded(const QString& text, int width);

// The description of a code in another register, blank-padded to 50;
// blanks when the code is blank or not there.
QString lookUpDescription(engine::Workspace& ws, const Lookup& lookup, const QString& code);

}  // namespace corvane::registers
