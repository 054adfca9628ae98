/*
 * Tests the error dialog and showErrorScreen on a fixed request: a missing-alias message, two
 * caller lines and a log path. The dialog takes the request and a function that opens a file and
 * returns whether it could. ignoreFile always returns true, so no log viewer appears. Tests read
 * the dialog's labels, call list and buttons, click them and then read choice(). The request's
 * retry and default flags decide which buttons exist and which one is the default. TearDown checks
 * that every dialog is gone.
 */
#include "app/error_report/error_dialog.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace corvane::app {
namespace {

// Returns the first push button whose text matches, or null.
QPushButton* button(const QDialog& dialog, const QString& text) {
    for (QPushButton* candidate : dialog.findChildren<QPushButton*>())
        if (candidate->text() == text) return candidate;
    return nullptr;
}

// Collected in findChildren order, and compared as an ordered list, so the tests fix the order of
// the buttons.
QStringList buttonTexts(const QDialog& dialog) {
    QStringList texts;
    for (QPushButton* candidate : dialog.findChildren<QPushButton*>()) texts << candidate->text();
    return texts;
}

// Only the two flags change between cases. The message, callers and log path stay fixed.
ErrorScreenRequest request(bool canRetry, bool canDefault) {
    ErrorScreenRequest r;
    r.message = "Error DBFCDX/1002  Alias does not exist: XYZ";
    r.callers = {"corvane => corvane::engine::Workspace::area +0x5a", "corvane => main +0x10"};
    r.canRetry = canRetry;
    r.canDefault = canDefault;
    r.logPath = "/work/folder/Error.log";
    r.logWritten = true;
    return r;
}

// Always reports the file as opened, so the dialog never falls back to its own viewer.
bool ignoreFile(const QString&) { return true; }

class ErrorDialogTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()); }
};

TEST_F(ErrorDialogTest, ShowsTheMessageAndTheCalls) {
    ErrorDialog dialog(request(false, false), &ignoreFile);
    EXPECT_EQ(dialog.windowTitle(), "Erro");
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    EXPECT_TRUE(labels.contains("Error DBFCDX/1002  Alias does not exist: XYZ"));
    EXPECT_TRUE(labels.contains("Lista de Chamadas"));
    const auto* calls = dialog.findChild<QListWidget*>();
    ASSERT_NE(calls, nullptr);
    ASSERT_EQ(calls->count(), 2);
    // Each caller is shown with "Chamado de: " in front.
    EXPECT_EQ(calls->item(0)->text(),
              "Chamado de: corvane => corvane::engine::Workspace::area +0x5a");
}

TEST_F(ErrorDialogTest, OffersTheChoicesTheErrorAllowsAndAnswersTheClickedOne) {
    // The default button is "Tentar de Novo" or "Continuar" when exactly one of them is offered,
    // and "Sair" otherwise. For example, retry without default makes "Tentar de Novo" the default.
    const struct {
        bool canRetry;
        bool canDefault;
        QStringList choices;
        QString preferred;
    } cases[] = {
        {false, false, {"Sair"}, "Sair"},
        {true, true, {"Sair", "Tentar de Novo", "Continuar"}, "Sair"},
        {true, false, {"Sair", "Tentar de Novo"}, "Tentar de Novo"},
        {false, true, {"Sair", "Continuar"}, "Continuar"},
    };
    const std::map<QString, ErrorChoice> meaning = {{"Sair", ErrorChoice::Quit},
                                                    {"Tentar de Novo", ErrorChoice::Retry},
                                                    {"Continuar", ErrorChoice::Default}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choices.join(",").toStdString());
        {
            ErrorDialog dialog(request(c.canRetry, c.canDefault), &ignoreFile);
            // "Ver o arquivo Error.log" always comes after the choices.
            EXPECT_EQ(buttonTexts(dialog), c.choices + QStringList{"Ver o arquivo Error.log"});
            for (const QString& text : c.choices)
                EXPECT_EQ(button(dialog, text)->isDefault(), text == c.preferred) << text.toStdString();
        }
        // A fresh dialog for each button, because a click hides the dialog and sets its choice.
        for (const QString& text : c.choices) {
            ErrorDialog dialog(request(c.canRetry, c.canDefault), &ignoreFile);
            dialog.show();
            QTest::mouseClick(button(dialog, text), Qt::LeftButton);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.choice(), meaning.at(text)) << text.toStdString();
        }
    }
}

TEST_F(ErrorDialogTest, EscapeAndTheCloseBoxMeanQuit) {
    {
        ErrorDialog dialog(request(true, true), &ignoreFile);
        dialog.show();
        // Escape means Quit even when retry and continue are offered.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.choice(), ErrorChoice::Quit);
    }
    {
        ErrorDialog dialog(request(true, true), &ignoreFile);
        dialog.show();
        dialog.close();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.choice(), ErrorChoice::Quit);
    }
}

TEST_F(ErrorDialogTest, SeeLogOpensTheFileAndKeepsTheScreen) {
    QStringList opened;
    // Records the path and reports success, so the dialog stays up.
    ErrorDialog dialog(request(true, true), [&](const QString& path) {
        opened << path;
        return true;
    });
    dialog.show();
    QTest::mouseClick(button(dialog, "Ver o arquivo Error.log"), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{"/work/folder/Error.log"});
    EXPECT_TRUE(dialog.isVisible());
    dialog.close();

    ErrorScreenRequest unwritten = request(true, true);
    unwritten.logWritten = false;
    ErrorDialog withoutLog(unwritten, &ignoreFile);
    // With no log written, the log button is disabled.
    EXPECT_FALSE(button(withoutLog, "Ver o arquivo Error.log")->isEnabled());
}

TEST_F(ErrorDialogTest, WithoutADesktopToOpenItTheLogIsShownInsideTheProgram) {
    test::TempDir folder;
    // Written with CRLF, and shown below with plain line feeds.
    const std::string log = "Application\r\n===========\r\n   Error description: Error BASE/1002\r\n";
    test::writeFile(folder.file("Error.log"), log);
    ErrorScreenRequest withLog = request(true, true);
    withLog.logPath = folder.file("Error.log");
    // The opener fails, so the dialog shows the log in its own viewer.
    ErrorDialog dialog(withLog, [](const QString&) { return false; });
    dialog.show();
    QTest::mouseClick(button(dialog, "Ver o arquivo Error.log"), Qt::LeftButton);

    // The viewer is a second modal dialog over the error dialog.
    auto* viewer = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer, &dialog);
    auto* text = viewer->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText().toStdString(),
              "Application\n===========\n   Error description: Error BASE/1002\n");
    QTest::mouseClick(button(*viewer, "Fechar"), Qt::LeftButton);
    // Deferred deletes are flushed so the closed viewer is gone before the active modal widget is
    // checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ErrorDialogTest, AdviceForTheUserStandsUnderTheMessage) {
    ErrorScreenRequest damaged = request(false, true);
    damaged.message = "Error DBFCDX/1012  Corruption detected: /srv/dados/ITE00.DBF";
    damaged.advice = "O arquivo ITE00.DBF está danificado.";
    ErrorDialog dialog(damaged, &ignoreFile);
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    EXPECT_TRUE(labels.contains(QString::fromUtf8("O arquivo ITE00.DBF está danificado.")));
}

TEST_F(ErrorDialogTest, ShownModallyAndAnsweredFromTheEventLoop) {
    // Runs inside showErrorScreen's modal loop, because showErrorScreen returns only once the
    // dialog is answered.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(button(*dialog, "Tentar de Novo"), Qt::LeftButton);
    });
    EXPECT_EQ(showErrorScreen(request(true, true)), ErrorChoice::Retry);
}

}  // namespace
}  // namespace corvane::app
