// Every message box of the program goes through showMessage, so that tests
// can answer them (and see what was asked) without a person.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace corvane::ui {

enum class MessageKind {
    Information,
    Warning,       // exclamation icon
    QuestionYes,   // Yes/No, "Yes" is the default button
    QuestionNo,    // Yes/No, "No" is the default button
    Plain,
    Stop,          // stop icon: what cannot go on
};

enum class Answer { Ok, Yes, No };

// Shows a modal box over the active window and answers the button chosen
// (Ok for boxes without a choice; closing a question answers No). A box
// given no title is titled after its kind ("Informação", "Aviso" …), so that
// the window manager never titles it after the program's file.
Answer showMessage(MessageKind kind, const QString& text, const QString& title);

// The window a box or a file dialog belongs to: the active one, else the
// screen running modal (right after a dialog has closed no window may be
// active for a moment).
QWidget* ownerWindow();
// Activates the window again once the box or dialog over it has gone.
void giveBackTheKeyboard(QWidget* owner);

// The title a box of that kind shows when given none.
QString titleOrDefault(MessageKind kind, const QString& title);

inline void information(const QString& text, const QString& title = QStringLiteral("Informação")) {
    showMessage(MessageKind::Information, text, title);
}
inline void warning(const QString& text, const QString& title = QStringLiteral("Aviso")) {
    showMessage(MessageKind::Warning, text, title);
}
// True for "Yes".
inline bool askYes(const QString& text, const QString& title = QStringLiteral("Confirme")) {
    return showMessage(MessageKind::QuestionYes, text, title) == Answer::Yes;
}
inline bool askNo(const QString& text, const QString& title = QStringLiteral("Confirme")) {
    return showMessage(MessageKind::QuestionNo, text, title) == Answer::Yes;
}
inline void stop(const QString& text, const QString& title = QStringLiteral("Erro")) {
    showMessage(MessageKind::Stop, text, title);
}

struct ShownMessage {
    MessageKind kind;
    QString text;
    QString title;
};

// While alive, boxes are not shown: each is recorded and answered by the
// function (by default: Yes for questions, Ok otherwise).
class ScriptedMessages {
public:
    using Answerer = std::function<Answer(const ShownMessage&)>;
    explicit ScriptedMessages(Answerer answerer = {});
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    std::vector<ShownMessage> shown;

private:
    Answerer answerer_;
    ScriptedMessages* previous_;
    friend Answer showMessage(MessageKind, const QString&, const QString&);
};

}  // namespace corvane::ui
