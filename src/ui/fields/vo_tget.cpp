#include "ui/fields/vo_tget.h"

#include "business/pictures/date_text.h"
#include "ui/fields/deferred_focus.h"
#include "business/pictures/number_picture.h"
#include "ui/fields/typed_number.h"
#include "ui/fields/typing_mode.h"
#include "ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QValidator>

namespace corvane::ui {
namespace {

constexpr int kUnlimited = 32767;  // QLineEdit's own default
// What a password field shows for a text it was given: as many of a
// character no table keeps as any password might have.
constexpr int kPasswordMarks = 8;
const QChar kPasswordMark(0x25CF);

class NumberValidator : public QValidator {
public:
    NumberValidator(const pictures::Picture& picture, QObject* parent)
        : QValidator(parent), picture_(picture) {}

    State validate(QString& input, int&) const override {
        switch (numberEntryState(input, picture_)) {
            case EntryState::Acceptable: return Acceptable;
            case EntryState::Intermediate: return Intermediate;
            case EntryState::Invalid: return Invalid;
        }
        return Invalid;
    }

private:
    pictures::Picture picture_;
};

class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// Eats the mouse press that is on its way to a button, so that a click
// which took the focus from a refusing field does not also press the button.
class PressSwallower : public QObject {
public:
    explicit PressSwallower(QObject* button) : QObject(button) {
        button->installEventFilter(this);
        // The press comes straight after the focus change, before any timer.
        QTimer::singleShot(0, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const bool press = event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonDblClick;
        if (press) deleteLater();
        return press;
    }
};

// A key that types one character, as opposed to moving, deleting or a shortcut.
bool typesACharacter(const QKeyEvent* event) {
    const QString typed = event->text();
    const Qt::KeyboardModifiers chord =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return typed.size() == 1 && typed[0].isPrint() && chord == Qt::NoModifier;
}

bool isKeypadDecimal(const QKeyEvent* event) {
    return event->modifiers().testFlag(Qt::KeypadModifier) &&
           (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
}

// A key that changes the text rather than moving through it or leaving.
bool editsText(const QKeyEvent* event) {
    return typesACharacter(event) || event->key() == Qt::Key_Backspace ||
           event->key() == Qt::Key_Delete || event->matches(QKeySequence::Paste) ||
           event->matches(QKeySequence::Cut);
}

bool isModifierOnly(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr:
        case Qt::Key_Meta: case Qt::Key_CapsLock: return true;
        default: return false;
    }
}

QString rightTrimmed(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' ')) --end;
    return text.left(end);
}

}  // namespace

VoTget::VoTget(QString* text, const QString& picture, QWidget* parent)
    : VoTget(Binding(text), picture, parent) {}

VoTget::VoTget(double* number, const QString& picture, QWidget* parent)
    : VoTget(Binding(number), picture, parent) {}

VoTget::VoTget(QDate* date, QWidget* parent) : VoTget(Binding(date), QString(), parent) {}

VoTget::VoTget(Binding binding, const QString& picture, QWidget* parent)
    : QLineEdit(parent), binding_(binding), picture_(pictures::Picture::parse(picture)) {
    if (std::holds_alternative<double*>(binding_)) {
        setAlignment(Qt::AlignRight);
        setValidator(new NumberValidator(picture_, this));
    } else if (std::holds_alternative<QDate*>(binding_)) {
        setInputMask(QStringLiteral("00/00/0000; "));
    } else if (!picture_.pattern.isEmpty()) {
        setInputMask(pictures::inputMaskFor(picture_));
    } else if (picture_.upperCase) {
        setValidator(new UpperCaseValidator(this));
    }
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (showing_) return;
        if (showingMarks_) dropMarks();
        takeTyped();
    });
    // The Insert key is watched from the first field on.
    TypingMode::instance();
    refresh();
}

void VoTget::setCheck(std::function<bool()> check) { check_ = std::move(check); }

void VoTget::setPickAction(std::function<void()> pick) { pick_ = std::move(pick); }

void VoTget::setFocusColours(const QColor& text, const QColor& background) {
    focusText_ = text;
    focusBackground_ = background;
}

void VoTget::setDisabledLegible(bool disabled) {
    if (disabled && !paletteBeforeDisabling_) {
        paletteBeforeDisabling_ = palette();
        QPalette legible = palette();
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::Window,
                                               QPalette::WindowText}) {
            legible.setColor(QPalette::Disabled, role, legible.color(QPalette::Active, role));
        }
        setPalette(legible);
    } else if (!disabled && paletteBeforeDisabling_) {
        setPalette(*paletteBeforeDisabling_);
        paletteBeforeDisabling_.reset();
    }
    setEnabled(!disabled);
}

void VoTget::maskAsPassword() {
    password_ = true;
    setEchoMode(QLineEdit::Password);
    // Its menu offers undoing too.
    setContextMenuPolicy(Qt::NoContextMenu);
    refresh();
}

void VoTget::dropMarks() {
    showingMarks_ = false;
    QString left = text();
    left.remove(kPasswordMark);
    display(left);
}

void VoTget::setText(const QString& text) {
    if (QString** buffer = std::get_if<QString*>(&binding_); buffer && inputMask().isEmpty()) {
        **buffer = text;
        refresh();
        return;
    }
    display(text);
    if (takeTyped())
        if (QDate** date = std::get_if<QDate*>(&binding_)) acceptedDate_ = **date;
    if (!hasFocus()) display(shownText());
}

void VoTget::refresh() {
    if (QDate** date = std::get_if<QDate*>(&binding_)) acceptedDate_ = **date;
    if (QString** buffer = std::get_if<QString*>(&binding_); buffer && inputMask().isEmpty()) {
        width_ = int((*buffer)->size());
        // A shorter limit cuts the text shown, which must not flow back into
        // the buffer that was just set.
        showing_ = true;
        setMaxLength(width_ > 0 ? width_ : kUnlimited);
        showing_ = false;
    }
    display(shownText());
}

QString VoTget::shownText() const {
    if (QString* const* buffer = std::get_if<QString*>(&binding_)) {
        if (!inputMask().isEmpty()) return **buffer;
        const QString shown = rightTrimmed(**buffer);
        return password_ && !shown.isEmpty() ? QString(kPasswordMarks, kPasswordMark) : shown;
    }
    if (double* const* number = std::get_if<double*>(&binding_)) {
        return pictures::formatNumber(**number, picture_).trimmed();
    }
    return pictures::formatDate(*std::get<QDate*>(binding_));
}

void VoTget::display(const QString& text) {
    showingMarks_ = password_ && text == QString(kPasswordMarks, kPasswordMark);
    showing_ = true;
    QLineEdit::setText(text);
    showing_ = false;
}

bool VoTget::takeTyped(QString* refusal) {
    if (QString** buffer = std::get_if<QString*>(&binding_)) {
        if (showingMarks_) return true;  // the variable holds the text
        // A template's blanks belong to the buffer, so it is read as shown.
        **buffer = inputMask().isEmpty() ? text().leftJustified(width_, QLatin1Char(' '))
                                         : displayText();
        return true;
    }
    if (double** number = std::get_if<double*>(&binding_)) {
        // The value as shown stands for itself: its text need not read back
        // (asterisks, or a template that groups digits in odd places).
        if (text() == shownText()) return true;
        const TypedNumber typed = readTypedNumber(text(), picture_);
        if (typed.value) **number = *typed.value;
        if (refusal) *refusal = typed.refusal;
        return typed.value.has_value();
    }
    const std::optional<QDate> date = pictures::parseDate(displayText());
    *std::get<QDate*>(binding_) = date.value_or(acceptedDate_);
    if (!date && refusal) *refusal = pictures::dateRefusal(displayText());
    return date.has_value();
}

void VoTget::focusInEvent(QFocusEvent* event) {
    if (focusText_.isValid() && focusBackground_.isValid() && !paletteBeforeFocus_) {
        paletteBeforeFocus_ = palette();
        QPalette focused = palette();
        focused.setColor(QPalette::Text, focusText_);
        focused.setColor(QPalette::Base, focusBackground_);
        setPalette(focused);
    }
    // Coming back from a message box is no new entry into the field.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        firstKeyPending_ = true;
    }
    QLineEdit::focusInEvent(event);
}

void VoTget::focusOutEvent(QFocusEvent* event) {
    if (paletteBeforeFocus_) {
        setPalette(*paletteBeforeFocus_);
        paletteBeforeFocus_.reset();
    }
    QLineEdit::focusOutEvent(event);

    // Another window taking over (a message box, another program, a menu)
    // is no leaving of the field, and neither is the window closing.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    if (!window()->isVisible() || focusMovePending()) return;

    QString refusal;
    if (!takeTyped(&refusal)) {
        if (refusal.isEmpty()) {
            QApplication::beep();
        } else {
            warning(refusal, QStringLiteral("Erro"));
        }
        refuseLeaving(reason);
        return;
    }
    if (QDate** date = std::get_if<QDate*>(&binding_)) acceptedDate_ = **date;
    display(shownText());
    if (check_ && !check_()) refuseLeaving(reason);
}

void VoTget::refuseLeaving(Qt::FocusReason reason) {
    if (reason == Qt::MouseFocusReason) {
        if (auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget())) {
            new PressSwallower(button);
        }
    }
    if (!focusMovePending()) XSETFOCUS(this);
}

void VoTget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5 && pick_) {
        pick_();
        return;
    }
    if (firstKeyPending_ && !isModifierOnly(event)) {
        firstKeyPending_ = false;
        if (picture_.clearOnFirstKey && typesACharacter(event)) clear();
    }
    if (showingMarks_ && editsText(event)) clear();
    // Undoing would bring the marks back as typed text.
    if (password_ && (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)))
        return;
    // A template overwrites by itself; a free text does so in overwrite
    // mode by taking the character under the caret in place of a selection.
    if (TypingMode::instance().overwrite() && inputMask().isEmpty() && typesACharacter(event) &&
        !hasSelectedText() && cursorPosition() < text().size()) {
        setSelection(cursorPosition(), 1);
    }
    if (std::holds_alternative<double*>(binding_) && isKeypadDecimal(event)) {
        // The keypad's decimal key is the decimal mark, whatever it types.
        QKeyEvent decimal(event->type(), event->key(), event->modifiers(),
                          QString(picture_.decimalMark()), event->isAutoRepeat());
        QLineEdit::keyPressEvent(&decimal);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace corvane::ui
