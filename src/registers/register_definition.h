// A register (item groups, client groups, items, clients, users …) as the
// shared maintenance screens see it: a declaration of its table, orders,
// modes, fields, grid columns and save texts, plus the hooks where its
// rules are its own. The screens read nothing else about it.
#pragma once

#include "business/registers/record_operations.h"
#include "ui/message_box.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane::engine {
class WorkArea;
class Workspace;
}  // namespace corvane::engine
namespace corvane::ui {
class VoTget;
}

namespace corvane::registers {

class DataDialog;

enum class Mode { Incluir, Alterar, Excluir, Consultar, NovoFora };

// The mode word the screens pass around ("Novo_Fora" for NovoFora).
QString modeWord(Mode mode);
// Incluir and NovoFora add a record; the others work on the current one.
inline bool adds(Mode mode) { return mode == Mode::Incluir || mode == Mode::NovoFora; }

// One radio button of an order box: the tag it makes active and what the
// quick search then looks for.
struct OrderChoice {
    QString caption;
    int order = 1;
    QString label;         // beside the search box: "Código:"
    int searchWidth = 50;  // blanks the search box is reset to
    int codePadding = 0;   // a code searched is zero-padded to so many digits
    // Set: only a whole, identical key matches, this is said when none does,
    // and the grid's order stays the one shown. Empty: the search stands on
    // the first key not below the text and the grid shows this order.
    QString notFound;
    std::vector<int> alsoOrders;  // whole-key searches: further tags tried in turn
};

// A list screen's or pick dialog's own texts and size (dialog units).
struct ScreenLayout {
    QString title;
    QSize size;
    QString orderTitle;   // the order box: "Ordenado por:"
    QString searchTitle;  // the search box: "Busca Rápida"
};

// Where the focus goes when a data dialog opens in a mode.
struct Focus {
    enum class To { Code, Field, Action, Close };
    To to = To::Code;
    std::string field;  // To::Field
};

// The list grid's moves, run in turn.
enum class GridStep { Top, Up, Down };

// Everything that differs between the modes of one register.
struct ModeDescription {
    Mode mode = Mode::Incluir;
    QString listCaption;  // its button on the list screen; empty: none
    QString listBitmap;
    QString permission;   // asked before the dialog opens; empty: none
    QString title;        // the data dialog's title and title line
    QString actionCaption;  // empty: the action button is hidden
    QString actionBitmap;
    QString logText;  // the activity log's text; the code follows it
    Focus focus;      // when the dialog opens (adding modes propose a code first)
    std::vector<GridStep> onClose;  // however the dialog closes
    bool clearButton = false;       // "Limpar" shown
};

// A mode like another but for its own button, permission, titles and log.
ModeDescription modeLike(const ModeDescription& base, Mode mode, const char* button,
                         const QString& bitmap, const char* permission, const QString& title,
                         const QString& logText);

// A key a field answers besides typing (F5 opens its pick dialog, F7 …).
struct FieldKey {
    int key = 0;  // Qt::Key
    std::function<void(DataDialog&)> action;
};

// The code of another register, typed into a field: looked up when the field
// is left, its description shown beside it, and a pick button.
struct Lookup {
    std::string alias;             // order 1 is its code tag
    std::string descriptionField;  // shown beside the code
    QString notFound;              // warning, title "Erro !"
    // Opens that register's pick dialog over the field.
    std::function<void(ui::VoTget& target)> pick;
};

// Shown text ↔ stored code of a Choice field.
struct ChoiceItem {
    QString shown;
    QString stored;
};

// One input of the data dialog; fields are entered in declaration order.
struct FormField {
    enum class Kind {
        Text,      // blank-padded text of the field's width
        Number,    // shown and typed through `picture`
        Memo,      // multi-line; warns while longer than the width
        Date,      // dd/mm/yyyy
        Mask,      // typed through the template `picture` ("99.999-999"), stored with its literals
        Choice,    // a drop-down list of `choices`
        Check,     // a check box; the label is its caption
        Password,  // text shown as mask characters
        Code,      // the code of another register (`lookup`)
    };
    Kind kind = Kind::Text;
    QString label;      // shown as it stands
    std::string field;  // the table's field, or the buffer's own name when not inTable
    bool inTable = true;  // false: a buffer of the dialog only (a repeated password)
    int width = 0;      // characters
    QString picture;
    int page = 0;  // tab page, from 0
    // Input rectangle in dialog units, within its page; null: the next row
    // of the one-column layout; width 0: as wide as the field's characters
    // (up to the page's edge). The label stands left of it.
    QRect at;
    int labelWidth = 50;
    std::vector<ChoiceItem> choices;
    int startChoice = 0;  // Choice: a new record's choice
    int otherChoice = 0;  // Choice: the one shown for a stored code not listed
    bool today = false;   // Date: a new record starts with today
    std::optional<Lookup> lookup;
    // Run when the field is left; while false, the focus stays in it.
    std::function<bool(DataDialog&)> validate;
    // Run when the field is left forward (Tab, Enter, Down) and accepted.
    std::function<void(DataDialog&)> leave;
    // Check and Choice: run when the user changes the input (byUser), and
    // whenever the dialog shows its buffers afresh — when it opens, after
    // "Limpar" and after an addition — so that a rule tied to the value
    // holds for what is shown.
    std::function<void(DataDialog&, bool byUser)> changed;
    std::vector<FieldKey> keys;
};

// An input of the data dialog with its place (null: the one-column layout).
FormField formField(FormField::Kind kind, const char* label, const char* field, int width,
                    int page = 0, const QRect& at = {}, int labelWidth = 50);

// A tab page of the data dialog.
struct Page {
    QString tab;
    QString title;  // at the page's top, in the title font
};

// A text in the title font at a place (dialog units) of a page.
struct Caption {
    int page = 0;
    QString text;
    QRect at;
};

// A table whose records may point at this register's records; a record so
// pointed at cannot be deleted.
struct UsageCheck {
    std::string alias;
    int order = 1;  // whose key is the code of this register
    QString refusal;  // warning, title "Erro"
};

struct Message {
    ui::MessageKind kind = ui::MessageKind::Plain;
    QString text;
    QString title;
};

// What the save routine says and the register's own steps around it.
struct SaveDescription {
    std::string requiredField;  // must not be blank when adding or changing
    Message required;
    Message codeTaken{ui::MessageKind::Plain, QStringLiteral("Novo Código:"),
                      QStringLiteral("Aviso !")};  // the new code follows the text
    Message cannotSave{ui::MessageKind::Plain, QStringLiteral("Não Consegui Gravar, tente novamente"),
                       QStringLiteral("Erro !")};
    Message cannotDelete{ui::MessageKind::Plain,
                         QStringLiteral("Não Consegui Excluir, tente novamente"),
                         QStringLiteral("Erro !")};
    std::vector<UsageCheck> usage;
    // Before anything is written in any mode; false stops the save.
    std::function<bool(DataDialog&)> beforeSave;
    // After the record is written and logged, with its code.
    std::function<void(engine::Workspace&, const QString& code)> afterAdd;
    std::function<void(engine::Workspace&, const QString& code)> afterChange;
    std::function<void(engine::Workspace&, const QString& code)> afterDelete;
    // Records of other tables that come and go with the register's own (a
    // user's permission rows), written in one pass with it: given the mode
    // (an addition or Excluir), the code and the record's own write, which it
    // runs when it chooses, it answers how the whole went. Anything but Done
    // leaves neither the record's change nor theirs behind.
    std::function<Outcome(engine::Workspace&, Mode, const QString& code,
                          const std::function<Outcome()>& ownWrite)>
        companions;
};

struct GridColumn {
    QString header;
    std::function<QString(engine::WorkArea&)> text;
};

struct CodeField {
    std::string field;
    int width = 4;
    QString label;  // empty: the code is not shown
    QRect at;  // as FormField::at
};

struct RegisterDefinition {
    std::string alias;
    CodeField code;
    // The table holds one record, found as its first (the company's data):
    // the dialog shows and changes it, and makes it should it be missing.
    bool oneRecord = false;
    // Tables the data dialog reads besides its own (looked-up codes); when
    // it is opened from another screen that has not opened them, it opens
    // them for its run.
    std::vector<std::string> dialogTables;

    std::vector<OrderChoice> orders;  // the order box of both screens, in radio order
    int startOrder = 2;               // from 1
    std::vector<OrderChoice> pickOrders;  // the pick dialog's, when not the same
    // The pick dialog's second box, choosing what its search looks in while
    // the order box chooses only the order shown; empty: none.
    std::vector<OrderChoice> pickSearches;
    int startPickSearch = 2;

    ScreenLayout list;
    ScreenLayout pick;
    QString selectCaption = QStringLiteral("        Selecionar");  // the pick dialog's choice
    bool listFocusOnSearch = false;  // else the list screen opens on its grid

    std::vector<ModeDescription> modes;  // in the order of the list screen's buttons
    QSize dataSize;                      // the data dialog, dialog units
    std::vector<Page> pages;             // none: one page without tabs
    std::vector<Caption> captions;       // sub-titles within the pages
    QString titleLine;  // the data dialog's title line when not the mode's title
    std::vector<FormField> fields;       // besides the code, in entry order
    std::string clearFocus;              // where "Limpar" leaves the focus
    // When the data dialog opens, its buffers loaded (buffers of the dialog
    // only, such as a repeated password, take their values here).
    std::function<void(DataDialog&)> onOpen;
    SaveDescription save;

    std::vector<GridColumn> columns;
    std::vector<GridColumn> pickColumns;  // empty: the list screen's

    const ModeDescription& describe(Mode mode) const;
    const FormField* fieldNamed(const std::string& field) const;
};

}  // namespace corvane::registers
