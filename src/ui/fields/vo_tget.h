// The single-line input field of every screen. It is bound to a variable of
// the screen (a text buffer, a number or a date): typing changes the
// variable, and text put in from code changes it too. Numbers and dates are
// shown through their picture; the variable keeps the value itself.
#pragma once

#include "business/pictures/picture.h"

#include <QColor>
#include <QDate>
#include <QLineEdit>
#include <QPalette>

#include <functional>
#include <optional>
#include <variant>

namespace corvane::ui {

class VoTget : public QLineEdit {
    Q_OBJECT
public:
    // nClrForeFocus and nClrBackFocus as every field starts with them.
    static inline const QColor kFocusText = QColor(0, 0, 0);
    static inline const QColor kFocusBackground = QColor(255, 255, 215);

    // A text buffer: its length is the field's width, and typing keeps it
    // blank-padded to that width. A template ("99.999-999") fixes its
    // literals and its width instead.
    explicit VoTget(QString* text, const QString& picture = {}, QWidget* parent = nullptr);
    // A number shown and typed through the picture's template ("@E 999,999.99").
    VoTget(double* number, const QString& picture, QWidget* parent = nullptr);
    // A date typed as dd/mm/yyyy or dd/mm/yy; a null date is the empty date.
    explicit VoTget(QDate* date, QWidget* parent = nullptr);

    // Run when the focus leaves the field for another one of its window;
    // while it answers false the focus is put back (after the current event).
    void setCheck(std::function<bool()> check);
    // What F5 opens: the field's pick dialog.
    void setPickAction(std::function<void()> pick);
    // Colours while the field has the focus; an invalid colour turns this off.
    void setFocusColours(const QColor& text, const QColor& background);
    // A field disabled for a mode: neither focused nor edited, but drawn in
    // its normal colours so that it stays legible.
    void setDisabledLegible(bool disabled);
    // A password: what is typed shows as marks, and a text that did not come
    // from the keyboard (a stored password, or what was typed once the field
    // is left) as a fixed number of marks whatever its length. Typing into
    // those marks starts a new text.
    void maskAsPassword();

    // Text put in from code, as if typed: the variable follows, and a text
    // buffer takes the text's length as its new width.
    void setText(const QString& text);
    // Shows the variable again after code changed it.
    void refresh();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    using Binding = std::variant<QString*, double*, QDate*>;

    VoTget(Binding binding, const QString& picture, QWidget* parent);
    // The variable as the field shows it.
    QString shownText() const;
    void display(const QString& text);
    // Typing or pasting over the fixed marks of a password: they go, and
    // the variable becomes what is left.
    void dropMarks();
    // Typed text into the variable; false when it cannot be read (a date
    // that does not exist, a number given as "1.234" in a field with
    // cents), with the reason for the user when there is one to give.
    bool takeTyped(QString* refusal = nullptr);
    void refuseLeaving(Qt::FocusReason reason);

    Binding binding_;
    pictures::Picture picture_;
    int width_ = 0;  // of a text buffer without template; 0: free
    bool showing_ = false;
    bool firstKeyPending_ = false;
    bool password_ = false;
    bool showingMarks_ = false;  // the fixed marks, while the variable holds the text
    // A date field's variable as last accepted: what it holds again while
    // the text typed is no date, so that a date passed through on the way
    // ("29/02/20" of "29/02/2025") never stays in it.
    QDate acceptedDate_;
    std::function<bool()> check_;
    std::function<void()> pick_;
    QColor focusText_ = kFocusText;
    QColor focusBackground_ = kFocusBackground;
    std::optional<QPalette> paletteBeforeFocus_;
    std::optional<QPalette> paletteBeforeDisabling_;
};

}  // namespace corvane::ui
