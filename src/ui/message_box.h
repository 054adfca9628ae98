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
};

enum class Answer { Ok, Yes, No };

// Shows a modal box over the active window and answers the button chosen
// (Ok for boxes without a choice; closing a question answers No).
Answer showMessage(MessageKind kind, const QString& text, const QString& title);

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
