/*
 * Routes every box through showMessage. While a ScriptedMessages object lives, the message is
 * recorded and answered by it. Otherwise a modal QMessageBox with Portuguese buttons is built over
 * ownerWindow, and after it closes giveBackTheKeyboard reactivates that window. ScriptedMessages
 * objects nest: each one keeps the one before in previous_ and puts it back when destroyed, so
 * they must end in the reverse order of their creation.
 */
#include "ui/message_box.h"

#include "ui/fields/visible_focus.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace corvane::ui {
namespace {

// The innermost live ScriptedMessages, or nullptr while boxes are really shown.
ScriptedMessages* scripted = nullptr;

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information: return QMessageBox::Information;
        case MessageKind::Warning: return QMessageBox::Warning;
        case MessageKind::QuestionYes:
        case MessageKind::QuestionNo: return QMessageBox::Question;
        case MessageKind::Plain: return QMessageBox::NoIcon;
        case MessageKind::Stop: return QMessageBox::Critical;
    }
    // Reached only by a value outside the enum.
    return QMessageBox::NoIcon;
}

}  // namespace

QWidget* ownerWindow() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    // May still be nullptr, and then the box has no owner.
    return QApplication::activeModalWidget();
}

void giveBackTheKeyboard(QWidget* owner) {
    // The window manager does not always hand the keyboard back to the
    // window a box or dialog stood over; without it Esc and Tab would do
    // nothing there until a click. Asked once the closing is over, and
    // only while that window is the one taking input.
    if (!owner) return;
    // With owner as the context object, Qt drops the call if that window is destroyed first.
    QTimer::singleShot(0, owner, [owner] {
        QWidget* modal = QApplication::activeModalWidget();
        if (owner->isVisible() && (!modal || modal == owner) && !owner->isActiveWindow())
            owner->activateWindow();
    });
}

ScriptedMessages::ScriptedMessages(Answerer answerer)
    : answerer_(std::move(answerer)), previous_(scripted) {
    scripted = this;
}

ScriptedMessages::~ScriptedMessages() { scripted = previous_; }

QString titleOrDefault(MessageKind kind, const QString& title) {
    // A title made only of spaces counts as none.
    if (!title.trimmed().isEmpty()) return title;
    switch (kind) {
        case MessageKind::Information: return QStringLiteral("Informação");
        case MessageKind::Warning: return QStringLiteral("Aviso");
        case MessageKind::QuestionYes:
        case MessageKind::QuestionNo: return QStringLiteral("Confirme");
        case MessageKind::Stop: return QStringLiteral("Erro");
        case MessageKind::Plain: break;
    }
    return QStringLiteral("Corvane Orçamentos");
}

Answer showMessage(MessageKind kind, const QString& text, const QString& title) {
    const bool question = kind == MessageKind::QuestionYes || kind == MessageKind::QuestionNo;
    if (scripted) {
        const ShownMessage message{kind, text, title};
        scripted->shown.push_back(message);
        if (scripted->answerer_) return scripted->answerer_(message);
        return question ? Answer::Yes : Answer::Ok;
    }
    QWidget* owner = ownerWindow();
    QMessageBox box(iconOf(kind), titleOrDefault(kind, title), text, QMessageBox::NoButton, owner);
    showFocusFromTheStart(&box);
    QPushButton* yes = nullptr;
    if (!question) {
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    } else {
        yes = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
        // Esc picks "Não", so leaving a question without a click answers No. Enter picks the
        // default button.
        box.setDefaultButton(kind == MessageKind::QuestionYes ? yes : no);
        box.setEscapeButton(no);
    }
    box.exec();
    giveBackTheKeyboard(owner);
    if (!question) return Answer::Ok;
    // Any button other than "Sim" counts as No.
    return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

}  // namespace corvane::ui
