// What makes one register (item groups, client groups, items …) different
// from another on the shared maintenance screens: its table, code, fields,
// texts, permissions and the tables that may still use a record.
#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace corvane::engine {
class WorkArea;
}
namespace corvane::ui {
class VoTget;
}

namespace corvane::registers {

enum class Mode { Incluir, Alterar, Excluir, Consultar };

// The mode word the screens pass around.
QString modeWord(Mode mode);

// One input of the data dialog, in entry order.
struct FormField {
    enum class Kind {
        Text,        // a blank-padded text buffer of the field's width
        Number,      // shown and typed through `picture`
        Memo,        // multi-line text; warns past the field's width
        GroupCode,   // a code of another register, looked up when left
    };
    Kind kind = Kind::Text;
    QString label;
    std::string field;  // table field, e.g. "ITE_Desc"
    int width = 0;      // characters
    QString picture;    // Number
    // GroupCode: the register it refers to (its alias and description
    // field), the message when the code is not there, and its pick dialog,
    // which puts the chosen code into the field.
    std::string lookupAlias;
    std::string lookupDescriptionField;
    QString notFoundMessage;
    std::function<void(ui::VoTget& target)> pick;
};

// A table whose records may point at this register's records; a record so
// pointed at cannot be deleted.
struct UsageCheck {
    std::string alias;
    int order = 1;  // whose key is the code of this register
    QString refusal;
};

struct GridColumn {
    QString header;
    std::function<QString(engine::WorkArea&)> text;
};

struct RegisterDefinition {
    std::string alias;
    std::string codeField;
    int codeWidth = 4;
    std::string descriptionField;  // required on save; order 2

    QString listTitle;
    QString pickTitle;
    QString pickOrderTitle = QStringLiteral("Ordenado por");
    QString pickSearchTitle = QStringLiteral("Busca");
    QSize listSize, dataSize, pickSize;  // dialog units
    bool hasConsultar = false;

    // "Inclusão de …", "Alteração de …", "Exclusão de …", "Consulta de …".
    QString titles[4];
    // Permission codes of Novo, Alterar, Excluir, Consultar.
    QString permissions[4];
    // Log text prefixes of Incluir, Alterar, Excluir (the code follows).
    QString logTexts[3];

    std::vector<FormField> fields;  // besides the code, in entry order
    std::vector<UsageCheck> usage;
    std::vector<GridColumn> columns;
};

inline int modeIndex(Mode mode) { return int(mode); }

}  // namespace corvane::registers
