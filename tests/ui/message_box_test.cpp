// Message boxes as the user sees them: their titles, icons and buttons.
#include "ui/message_box.h"

#include "ui/fields/gui_test.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace corvane::ui {
namespace {

class MessageBoxTest : public test::GuiTest {};

// A box given no title is titled after its kind in Portuguese, never after
// the program's file; a title given is kept.
TEST_F(MessageBoxTest, EveryBoxHasAPortugueseTitleAndTheIconOfItsKind) {
    // Each case pairs a kind and a given title, empty meaning none, with the title and icon the
    // box must show.
    const struct {
        MessageKind kind;
        const char* given;
        const char* shown;
        QMessageBox::Icon icon;
    } cases[] = {
        {MessageKind::Information, "", "Informação", QMessageBox::Information},
        {MessageKind::Warning, "", "Aviso", QMessageBox::Warning},
        {MessageKind::QuestionYes, "", "Confirme", QMessageBox::Question},
        {MessageKind::QuestionNo, "", "Confirme", QMessageBox::Question},
        {MessageKind::Stop, "", "Erro", QMessageBox::Critical},
        {MessageKind::Plain, "", "Corvane Orçamentos", QMessageBox::NoIcon},
        {MessageKind::Information, "Infomação", "Infomação", QMessageBox::Information},
        {MessageKind::Stop, "Erro de Impressão", "Erro de Impressão", QMessageBox::Critical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        // The test expects showMessage to return only once its box is answered, so a timer ticking
        // every 5 ms inspects and closes the box from within that wait.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Ticks before the box is up find no modal message box and just wait for the next one.
            if (!box) return;
            // Stopping first keeps a later tick from touching another box.
            answer.stop();
            title = box->windowTitle();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            // Clicking the first button closes the box, so showMessage returns and the checks
            // below run on what was read.
            box->buttons().first()->click();
        });
        answer.start(5);
        showMessage(c.kind, QStringLiteral("Texto"), QString::fromUtf8(c.given));
        EXPECT_EQ(title, QString::fromUtf8(c.shown));
        EXPECT_EQ(icon, c.icon);
        // Only the two question kinds carry a second button.
        const bool question =
            c.kind == MessageKind::QuestionYes || c.kind == MessageKind::QuestionNo;
        EXPECT_EQ(buttons.size(), question ? 2 : 1);
        // Whatever the kind, every label must be one of the three Portuguese texts.
        for (const QString& b : buttons)
            EXPECT_TRUE(b == "OK" || b == "Sim" || b == "Não") << b.toStdString();
    }
}

}  // namespace
}  // namespace corvane::ui
