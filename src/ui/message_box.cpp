#include "ui/message_box.h"

#include "ui/fields/visible_focus.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace corvane::ui {
namespace {

ScriptedMessages* scripted = nullptr;

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information: return QMessageBox::Information;
        case MessageKind::Warning: return QMessageBox::Warning;
        case MessageKind::QuestionYes:
        case MessageKind::QuestionNo: return QMessageBox::Question;
        case MessageKind::Plain: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

ScriptedMessages::ScriptedMessages(Answerer answerer)
    : answerer_(std::move(answerer)), previous_(scripted) {
    scripted = this;
}

ScriptedMessages::~ScriptedMessages() { scripted = previous_; }

Answer showMessage(MessageKind kind, const QString& text, const QString& title) {
    const bool question = kind == MessageKind::QuestionYes || kind == MessageKind::QuestionNo;
    if (scripted) {
        const ShownMessage message{kind, text, title};
        scripted->shown.push_back(message);
        if (scripted->answerer_) return scripted->answerer_(message);
        return question ? Answer::Yes : Answer::Ok;
    }
    QMessageBox box(iconOf(kind), title, text, QMessageBox::NoButton, QApplication::activeWindow());
    showFocusFromTheStart(&box);
    if (!question) {
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
        return Answer::Ok;
    }
    QPushButton* yes = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
    box.setDefaultButton(kind == MessageKind::QuestionYes ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

}  // namespace corvane::ui
