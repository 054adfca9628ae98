/*
 * Provides small helpers for declaring registers and reading their declarations. They give each
 * Mode its word, copy one ModeDescription into another with its own button, permission, titles and
 * log text, and build a FormField from its main properties. The definition also looks up a mode's
 * description or a field by its table name.
 */
#include "registers/register_definition.h"

namespace corvane::registers {

QString modeWord(Mode mode) {
    switch (mode) {
        case Mode::Incluir: return QStringLiteral("Incluir");
        case Mode::Alterar: return QStringLiteral("Alterar");
        case Mode::Excluir: return QStringLiteral("Excluir");
        case Mode::Consultar: return QStringLiteral("Consultar");
        case Mode::NovoFora: return QStringLiteral("Novo_Fora");
    }
    // This is reached only with a value outside the enum, and gives an empty word.
    return {};
}

ModeDescription modeLike(const ModeDescription& base, Mode mode, const char* button,
                         const QString& bitmap, const char* permission, const QString& title,
                         const QString& logText) {
    // Focus, onClose, the action caption and bitmap, and clearButton are kept from base.
    ModeDescription m = base;
    m.mode = mode;
    // The button text is read as UTF-8 and the permission as Latin-1.
    m.listCaption = QString::fromUtf8(button);
    m.listBitmap = bitmap;
    m.permission = QString::fromLatin1(permission);
    m.title = title;
    m.logText = logText;
    return m;
}

FormField formField(FormField::Kind kind, const char* label, const char* field, int width, int page,
                    const QRect& at, int labelWidth) {
    FormField f;
    f.kind = kind;
    f.label = QString::fromUtf8(label);
    f.field = field;
    f.width = width;
    f.page = page;
    f.at = at;
    f.labelWidth = labelWidth;
    return f;
}

const ModeDescription& RegisterDefinition::describe(Mode mode) const {
    for (const ModeDescription& m : modes)
        if (m.mode == mode) return m;
    // A register is only ever opened in the modes it declares.
    return modes.front();
}

const FormField* RegisterDefinition::fieldNamed(const std::string& field) const {
    // The first field with a matching table name is returned, and nullptr when none matches.
    for (const FormField& f : fields)
        if (f.field == field) return &f;
    return nullptr;
}

}  // namespace corvane::registers
