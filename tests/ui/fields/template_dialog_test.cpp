/*
 * Checks TemplateDialog and its DialogUnits: how dialog units turn into pixels through a font's
 * average letter width and line height, the dialog's size and its placement over its parent, and
 * the title line. The Movement fixture builds two VoTget fields, a check box and a button, and
 * sends each key to QApplication::focusWidget(), so every key goes wherever the previous one left
 * the focus. Further tests cover Enter on a button, Escape closing without running field checks,
 * and how a button that has the focus when the dialog opens is drawn.
 */
#include "support/gui_wait.h"
#include "ui/fields/template_dialog.h"
#include "ui/fields/vo_tget.h"

#include "gui_test.h"
#include "support/qt_printing.h"
#include "screen_fonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::ui {
namespace {

TEST(DialogUnits, AQuarterOfTheAverageWidthAcrossAndAnEighthOfTheHeightDown) {
    // With an average width of 7 and a height of 14 pixels, one unit across is 7/4 pixel and one
    // unit down is 14/8: 344 × 7/4 = 602 and 82 × 14/8 = 143.5, which the size expects as 144.
    const DialogUnits units(7, 14);
    EXPECT_EQ(units.x(4), 7);
    EXPECT_EQ(units.y(8), 14);
    EXPECT_EQ(units.size({344, 82}), QSize(602, 144));  // 143.5 rounds up
    // Neighbouring rectangles meet without a gap however the pixels round.
    const QRect left = units.rect({10, 10, 25, 13});
    // The left rectangle ends at 10 + 25 = 35 units across and 10 + 13 = 23 units down, exactly
    // where the right one starts, so its last pixel column and row must sit just before the right
    // one's first, although 35 units is 61.25 pixels and 23 units is 40.25.
    const QRect right = units.rect({35, 23, 20, 10});
    EXPECT_EQ(left.right() + 1, right.left());
    EXPECT_EQ(left.bottom() + 1, right.top());
}

TEST(DialogUnits, TheFontGivesItsLetterWidthAndLineHeight) {
    const QFont font = test::standardFont();
    const DialogUnits units(font);
    const QFontMetrics metrics(font);
    // A DialogUnits built from a font takes its line height straight from QFontMetrics::height().
    EXPECT_EQ(units.charHeight(), metrics.height());
    // The average of the 52 letters lies between the narrow and the wide ones.
    EXPECT_GT(units.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('i')));
    EXPECT_LT(units.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('W')));
}

class Dialog : public test::GuiTest {};

TEST_F(Dialog, IsSizedInDialogUnitsAndCentredOverItsParentWindow) {
    QWidget mainWindow;
    mainWindow.setGeometry(100, 80, 1000, 700);
    mainWindow.show();
    QWidget* inner = new QWidget(&mainWindow);  // any widget of the window will do
    TemplateDialog dialog(QStringLiteral("Teste"), {344, 82}, test::standardFont(), inner);
    // QWidget::size() is the client area without the frame, and that is what the units give.
    EXPECT_EQ(dialog.size(), DialogUnits(test::standardFont()).size({344, 82}));
    dialog.show();
    // The one-pixel tolerance allows for rounding when the difference between the two sizes is odd
    // and cannot be halved exactly.
    EXPECT_LE((dialog.frameGeometry().center() - mainWindow.frameGeometry().center())
                  .manhattanLength(), 1);
}

TEST_F(Dialog, TheTitleLineIsCentredAcrossTheDialogInTheTitleFont) {
    TemplateDialog dialog(QStringLiteral("Teste"), {344, 82}, test::standardFont(), nullptr);
    QLabel* title = dialog.addTitleLine(QStringLiteral("Inclusão de Grupo de Itens"),
                                        test::titleFont());
    EXPECT_EQ(title->font(), test::titleFont());
    EXPECT_EQ(title->alignment(), Qt::AlignCenter);
    // A left edge of 0 and the full dialog width make the label span the whole dialog whatever its
    // text, so the label's alignment does the centring.
    EXPECT_EQ(title->geometry().left(), 0);
    EXPECT_EQ(title->geometry().width(), dialog.width());
    // Other controls take the dialog's own font.
    EXPECT_EQ(dialog.addLabel(QStringLiteral("Código:"), {8, 26, 40, 10})->font(),
              test::standardFont());
}

// Two fields, a check box and a button, in that order.
class Movement : public test::GuiTest {
protected:
    // The order of placement is the order the movement test expects the keys to walk through.
    void SetUp() override {
        first = dialog.place(new VoTget(&firstText), {10, 10, 80, 12});
        second = dialog.place(new VoTget(&secondText), {10, 25, 80, 12});
        box = dialog.place(new QCheckBox(QStringLiteral("Ativo")), {10, 40, 80, 12});
        button = dialog.addButton(QStringLiteral("    Gravar"), BMPGRAVAR, {10, 55, 60, 16},
                                  [this] { ++pressed; });
        dialog.show();
        // The fixture stops here if the dialog never becomes the active window, because
        // QApplication::focusWidget(), which press() relies on, reports only the active window's
        // focus.
        ASSERT_TRUE(corvane::test::waitActive(&dialog));
        first->setFocus(Qt::TabFocusReason);
    }

    // Sends the key to whichever widget holds the focus at that moment, so a series of presses
    // follows the focus as it moves.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }

    QString firstText = QString(10, QLatin1Char(' '));
    QString secondText = QString(10, QLatin1Char(' '));
    TemplateDialog dialog{QStringLiteral("Teste"), {200, 80}, test::standardFont(), nullptr};
    VoTget* first = nullptr;
    VoTget* second = nullptr;
    QCheckBox* box = nullptr;
    QPushButton* button = nullptr;
    int pressed = 0;
};

TEST_F(Movement, EnterTabAndDownGoForwardUpAndShiftTabGoBack) {
    // Each step gives a key, its modifiers and the widget that should hold the focus afterwards;
    // the steps run in order, starting from the first field.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QWidget* lands;
    } steps[] = {
        {Qt::Key_Return, Qt::NoModifier, second},
        {Qt::Key_Down, Qt::NoModifier, box},
        {Qt::Key_Enter, Qt::KeypadModifier, button},  // Enter on a check box moves on too
        {Qt::Key_Up, Qt::NoModifier, box},
        {Qt::Key_Up, Qt::NoModifier, second},
        {Qt::Key_Backtab, Qt::ShiftModifier, first},
        {Qt::Key_Tab, Qt::NoModifier, second},
    };
    for (const auto& step : steps) {
        // Kept only for the failure message, which names the key and the class of the widget it
        // was pressed in.
        const QWidget* from = QApplication::focusWidget();
        press(step.key, step.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), step.lands)
            << QTest::toString(Qt::Key(step.key)) << " from " << from->metaObject()->className();
    }
    // None of the steps pressed the button: Enter on the check box moved on to it, and Up left it,
    // without running its action.
    EXPECT_EQ(pressed, 0);
}

// The button keeps the focus and the dialog stays open: Enter runs the button's action instead of
// moving on as it does in the fields.
TEST_F(Movement, EnterOnAButtonPressesIt) {
    button->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(Movement, EscapeClosesTheDialogWithoutRunningChecks) {
    int checks = 0;
    // This check always refuses, so it would hold the focus in the field if Escape ran it before
    // closing.
    first->setCheck([&] {
        ++checks;
        return false;
    });
    press(Qt::Key_Escape);
    // Waited for rather than asserted at once, since the dialog need not be hidden when keyClick
    // returns.
    EXPECT_TRUE(corvane::test::waitUntil([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(checks, 0);
}

// A delete dialog: the screen puts the focus on its action button when it
// opens, and Enter presses that button.
TEST_F(Dialog, TheButtonFocusedWhenTheDialogOpensShowsItsFocusAsIfTabbedTo) {
    QString code = QStringLiteral("0001");
    TemplateDialog dialog(QStringLiteral("Exclusão de Grupo de Itens"), {200, 60},
                          test::standardFont(), nullptr);
    auto* field = dialog.place(new VoTget(&code), {10, 10, 80, 12});
    QPushButton* remove = dialog.addButton(QStringLiteral("    Excluir"), BMPEXCLUIR,
                                           {10, 35, 60, 16}, [] {});
    QPushButton* close = dialog.addButton(QStringLiteral("      Fechar"), BMPFECHAR,
                                          {80, 35, 60, 16}, [] {});
    field->setDisabledLegible(true);
    dialog.show();
    ASSERT_TRUE(corvane::test::waitActive(&dialog));
    // setFocus() with no reason, as the screen does when it opens, unlike the Tab and Shift+Tab
    // moves below.
    remove->setFocus();
    const QImage atOpening = remove->grab().toImage();

    // Tab to the close button and Shift+Tab back give the look of a button reached from the
    // keyboard, to compare with the look at opening.
    QTest::keyClick(remove, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), close);
    const QImage unfocused = remove->grab().toImage();
    QTest::keyClick(close, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), remove);
    const QImage tabbedTo = remove->grab().toImage();

    // The first expectation proves the focus shows at all; the second proves the focus given at
    // opening looks the same as the tabbed-to one.
    EXPECT_NE(tabbedTo, unfocused);
    EXPECT_EQ(atOpening, tabbedTo);
}

}  // namespace
}  // namespace corvane::ui
