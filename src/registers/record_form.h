// The buffers of a data dialog: the code and every field of the register,
// loaded from the current record or blank, and written back on save.
#pragma once

#include "registers/register_definition.h"

#include <QString>

#include <vector>

namespace corvane::engine {
class Workspace;
}

namespace corvane::registers {

struct FormSlot {
    const FormField* field;
    QString text;        // Text, Memo, GroupCode: blank-padded to the width
    double number = 0;   // Number
    QString lookedUp;    // GroupCode: the description of the code
};

class RecordForm {
public:
    explicit RecordForm(const RegisterDefinition& definition);

    const RegisterDefinition& definition() const { return definition_; }
    QString code;
    std::vector<FormSlot> inputs;

    // Every buffer blank (numbers 0).
    void clear();
    // From the table's current record; group descriptions looked up.
    void load(engine::Workspace& ws);
    // Into the table's current (locked) record, code excepted.
    bool store(engine::WorkArea& table) const;
    // The required description, without blanks around it.
    QString description() const;
    FormSlot* slotOf(const std::string& field);

private:
    const RegisterDefinition& definition_;
};

// Blank-padded (or cut) to the width.
QString padded(const QString& text, int width);

}  // namespace corvane::registers
