/*
 * Builds the error screen from an ErrorScreenRequest: the icon, the message and an optional bold
 * advice line at the top, the list of callers, and a row of buttons. addChoice adds each answer
 * button, which records its choice before closing the dialog: Sair rejects, and the others accept.
 * The log button first tries the opener given to the dialog and falls back to a LogViewer inside
 * the program. showErrorScreen puts the dialog over the active modal widget or window and, after
 * exec, returns the recorded choice.
 */
#include "app/error_report/error_dialog.h"

#include "app/error_report/log_viewer.h"
#include "ui/fields/visible_focus.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace corvane::app {

ErrorDialog::ErrorDialog(const ErrorScreenRequest& request, FileOpener openFile, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Erro"));
    setModal(true);

    auto* icon = new QLabel;
    // Sized like a standard message box icon.
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                        .pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);
    auto* message = new QLabel(QString::fromStdString(request.message));
    message->setWordWrap(true);
    // Selectable, so the message can be copied with the mouse.
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* texts = new QVBoxLayout;
    texts->addWidget(message);
    // The advice line appears only when the request carries advice, and it is bold to set it apart
    // from the message.
    if (!request.advice.empty()) {
        auto* advice = new QLabel(QString::fromStdString(request.advice));
        advice->setWordWrap(true);
        QFont bold = advice->font();
        bold.setBold(true);
        advice->setFont(bold);
        texts->addWidget(advice);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    auto* calls = new QListWidget;
    for (const std::string& caller : request.callers)
        calls->addItem(QStringLiteral("Chamado de: ") + QString::fromStdString(caller));
    auto* callsLabel = new QLabel(QStringLiteral("Lista de Chamadas"));
    callsLabel->setBuddy(calls);

    // buttons_ is set before the first addChoice, which adds each button to it; the stretch pushes
    // the buttons to the right.
    buttons_ = new QHBoxLayout;
    buttons_->addStretch(1);
    QPushButton* quit = addChoice(QStringLiteral("Sair"), ErrorChoice::Quit);
    QPushButton* retry = request.canRetry
                             ? addChoice(QStringLiteral("Tentar de Novo"), ErrorChoice::Retry)
                             : nullptr;
    QPushButton* fallBack =
        request.canDefault ? addChoice(QStringLiteral("Continuar"), ErrorChoice::Default) : nullptr;
    // With a single way on offered that one is the default; with none or
    // both, ending the program is.
    QPushButton* preferred = retry && !fallBack ? retry : fallBack && !retry ? fallBack : quit;
    preferred->setDefault(true);
    preferred->setFocus();

    auto* seeLog = new QPushButton(QStringLiteral("Ver o arquivo Error.log"));
    // Not auto-default, so focus on this button does not make it the dialog's default in place of
    // the preferred choice.
    seeLog->setAutoDefault(false);
    // Disabled when the log was not written.
    seeLog->setEnabled(request.logWritten);
    const QString logPath = QString::fromStdString(request.logPath);
    connect(seeLog, &QPushButton::clicked, this, [this, openFile = std::move(openFile), logPath] {
        // When the opener succeeds nothing more is done here.
        if (openFile(logPath)) return;
        auto* viewer = new LogViewer(logPath, this);
        // open() returns at once; the viewer, a child of this dialog, is deleted when it is
        // closed.
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->open();
    });
    buttons_->addWidget(seeLog);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(callsLabel);
    layout->addWidget(calls, 1);
    layout->addLayout(buttons_);
    resize(640, 360);
    ui::showFocusFromTheStart(this);
}

QPushButton* ErrorDialog::addChoice(const QString& text, ErrorChoice choice) {
    auto* button = new QPushButton(text);
    connect(button, &QPushButton::clicked, this, [this, choice] {
        // Recorded before closing, so choice() reads it once exec returns.
        choice_ = choice;
        if (choice == ErrorChoice::Quit)
            reject();
        else
            accept();
    });
    buttons_->addWidget(button);
    return button;
}

bool openWithDesktop(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

ErrorChoice showErrorScreen(const ErrorScreenRequest& request) {
    // The modal widget comes first, so the screen goes over a dialog already open and not over the
    // window behind it.
    QWidget* over = QApplication::activeModalWidget();
    if (!over) over = QApplication::activeWindow();
    ErrorDialog dialog(request, &openWithDesktop, over);
    dialog.exec();
    return dialog.choice();
}

}  // namespace corvane::app
