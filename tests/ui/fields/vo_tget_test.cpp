/*
 * Exercises VoTget fields placed in a TemplateDialog: the check that runs when the user leaves a
 * field, the focus colours, legible disabled fields, the F5 pick action, and XSETFOCUS, which
 * moves the focus only once the current event is finished. FieldDialog holds two text fields and a
 * button, with counters that show which checks ran and whether the button was pressed. BoundFields
 * binds each field to a QString, double or QDate member and places it beside a neighbour, so that
 * Tab leaves it and its value can be read back, formatted under its picture or refused with a
 * message. settleFocus() follows each leave, so deferred focus moves and checks are finished
 * before anything is asserted.
 */
#include "support/gui_wait.h"
#include "ui/fields/deferred_focus.h"
#include "ui/fields/template_dialog.h"
#include "ui/fields/typing_mode.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include "gui_test.h"
#include "support/qt_printing.h"
#include "screen_fonts.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace corvane::ui {
namespace {

using corvane::test::settleFocus;

// A dialog with two bound text fields and a button, shown and active.
class FieldDialog : public test::GuiTest {
protected:
    void SetUp() override {
        first = dialog.place(new VoTget(&firstText), {10, 10, 80, 12});
        second = dialog.place(new VoTget(&secondText), {10, 30, 80, 12});
        button = dialog.addButton(QStringLiteral("    Gravar"), QStringLiteral("BMPGRAVAR"),
                                  {10, 50, 60, 16}, [this] { ++pressed; });
        // The second field's check always accepts and only counts, so a test can tell whether the
        // second field was ever left.
        second->setCheck([this] {
            ++secondChecks;
            return true;
        });
        dialog.show();
        ASSERT_TRUE(corvane::test::waitActive(&dialog));
        first->setFocus(Qt::TabFocusReason);
    }

    // The first field's check answers from the list, then true.
    void answerFirstCheck(std::deque<bool> answers) {
        // The list is captured by value and the lambda is mutable, so each call takes the next
        // answer from its own copy; once the copy is empty, every later check accepts.
        first->setCheck([this, answers]() mutable {
            ++firstChecks;
            if (answers.empty()) return true;
            const bool answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }

    // The variables outlive the dialog whose fields are bound to them.
    QString firstText = QString(10, QLatin1Char(' '));
    QString secondText = QString(10, QLatin1Char(' '));
    TemplateDialog dialog{QStringLiteral("Teste"), {200, 80}, test::standardFont(), nullptr};
    VoTget* first = nullptr;
    VoTget* second = nullptr;
    QPushButton* button = nullptr;
    int firstChecks = 0;
    int secondChecks = 0;
    int pressed = 0;
};

TEST_F(FieldDialog, ARefusingCheckKeepsTheFocusHoweverTheFieldIsLeft) {
    // Runs the same sequence for Tab, Return and Down: a refused leave first, then an accepted
    // one.
    for (const int key : {int(Qt::Key_Tab), int(Qt::Key_Return), int(Qt::Key_Down)}) {
        firstChecks = 0;
        answerFirstCheck({false});
        QTest::keyClick(first, Qt::Key(key));
        settleFocus();
        EXPECT_EQ(QApplication::focusWidget(), first) << key;
        EXPECT_EQ(firstChecks, 1) << key;
        // The field that held the focus in passing was not left by the user.
        EXPECT_EQ(secondChecks, 0) << key;

        // The list held only one answer, so this second check accepts and the focus reaches the
        // second field.
        QTest::keyClick(first, Qt::Key(key));
        settleFocus();
        EXPECT_EQ(QApplication::focusWidget(), second) << key;
        EXPECT_EQ(firstChecks, 2) << key;
        // The second field's count is cleared after the move back, so whatever that move did is
        // not counted against the next key.
        first->setFocus(Qt::TabFocusReason);
        secondChecks = 0;
    }
}

TEST_F(FieldDialog, ARefusedFieldGetsItsCaretBackAtTheStartAfterTheCheckHasShownItsMessage) {
    firstText = QStringLiteral("0007      ");
    first->refresh();
    ScriptedMessages messages;
    // The check shows a warning, which ScriptedMessages records instead of displaying, and
    // rewrites the field before refusing; once the refusal is handled, the caret must still end at
    // the start.
    first->setCheck([&] {
        ++firstChecks;
        warning(QStringLiteral("Código já Cadastrado, tente outro"), QStringLiteral("Erro !"));
        first->setText(QStringLiteral("0008"));
        return false;
    });
    QTest::keyClick(first, Qt::Key_Tab);
    settleFocus();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(first->cursorPosition(), 0);
    // setText inside the check also writes the bound variable, even though the leave was refused.
    EXPECT_EQ(firstText, "0008");
}

// A mouse press on the button takes the focus from the first field; the refusal brings the focus
// back and the click does not press the button. The second click finds the answer list empty, so
// the check accepts and the action runs once.
TEST_F(FieldDialog, AClickOnAButtonThatARefusingFieldLosesTheFocusToDoesNotPressIt) {
    answerFirstCheck({false});
    QTest::mouseClick(button, Qt::LeftButton);
    settleFocus();
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(QApplication::focusWidget(), first);

    QTest::mouseClick(button, Qt::LeftButton);
    settleFocus();
    EXPECT_EQ(pressed, 1);
}

// Losing the focus to another window is not a leave by the user, so the refusing check must not
// run at all.
TEST_F(FieldDialog, NoCheckRunsWhenAnotherWindowTakesTheFocus) {
    answerFirstCheck({false});
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(corvane::test::waitActive(&other));
    settleFocus();
    EXPECT_EQ(firstChecks, 0);
}

TEST_F(FieldDialog, TheFocusedFieldIsPaintedInTheFocusColoursAndThenGivesThemBack) {
    // Read before any focus change, so it is the field's own base colour.
    const QColor normalBase = second->palette().color(QPalette::Base);
    QTest::keyClick(first, Qt::Key_Tab);
    // While the field holds the focus it has a light yellow base and black text; the field just
    // left goes back to its normal base.
    EXPECT_EQ(second->palette().color(QPalette::Base), QColor(255, 255, 215));
    EXPECT_EQ(second->palette().color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(first->palette().color(QPalette::Base), normalBase);

    QTest::keyClick(second, Qt::Key_Tab);
    EXPECT_EQ(second->palette().color(QPalette::Base), normalBase);

    // Invalid colours for both roles turn the focus painting off, so giving the field the focus
    // leaves its base unchanged.
    second->setFocusColours(QColor(), QColor());
    second->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(second->palette().color(QPalette::Base), normalBase);
}

TEST_F(FieldDialog, ADisabledLegibleFieldIsSkippedButKeepsItsColours) {
    // The field is disabled, but its disabled Text and Base colours are copied from the active
    // ones, so its text reads as if it were enabled.
    second->setDisabledLegible(true);
    EXPECT_FALSE(second->isEnabled());
    for (const auto role : {QPalette::Text, QPalette::Base}) {
        EXPECT_EQ(second->palette().color(QPalette::Disabled, role),
                  second->palette().color(QPalette::Active, role));
    }
    // Being disabled, the second field is skipped by Tab, which lands on the button.
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button);

    second->setDisabledLegible(false);
    EXPECT_TRUE(second->isEnabled());
    // Turning it off brings back a disabled text colour that differs from the active one.
    EXPECT_NE(second->palette().color(QPalette::Disabled, QPalette::Text),
              second->palette().color(QPalette::Active, QPalette::Text));
}

TEST_F(FieldDialog, F5OpensThePickDialogOfTheFieldThatHasOne) {
    int picks = 0;
    // F5 runs the pick action once in a field that has one; in the second field, which has none,
    // the count stays at one.
    first->setPickAction([&] { ++picks; });
    QTest::keyClick(first, Qt::Key_F5);
    EXPECT_EQ(picks, 1);
    // Without one, F5 is an ordinary key.
    second->setFocus();
    QTest::keyClick(second, Qt::Key_F5);
    EXPECT_EQ(picks, 1);
}

TEST_F(FieldDialog, XsetfocusMovesTheFocusOnlyAfterTheCurrentEvent) {
    firstText = QStringLiteral("abc");
    first->refresh();
    second->setFocus();
    // Right after XSETFOCUS the focus is still on the second field and a move is recorded as
    // pending; settleFocus lets that move run.
    XSETFOCUS(first);
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_TRUE(focusMovePending());
    settleFocus();
    EXPECT_EQ(QApplication::focusWidget(), first);
    // On arrival the caret is at the start and nothing is selected, although the field holds text.
    EXPECT_EQ(first->cursorPosition(), 0);
    EXPECT_FALSE(first->hasSelectedText());
    EXPECT_FALSE(focusMovePending());
}

// Fields of each kind, bound to their variables.
class BoundFields : public test::GuiTest {
protected:
    void SetUp() override {
        dialog.show();
        ASSERT_TRUE(corvane::test::waitActive(&dialog));
    }

    // Puts the field in the dialog with a neighbour to leave it for.
    VoTget* add(VoTget* field) {
        // The dialog is already shown in SetUp, so each widget placed afterwards stays hidden
        // until show() is called on it.
        dialog.place(field, {10, 10, 100, 12});
        // The neighbour is there only to take the focus when the field is left with Tab.
        dialog.place(new VoTget(&neighbour), {10, 30, 100, 12})->show();
        field->show();
        field->setFocus(Qt::TabFocusReason);
        return field;
    }

    // Tab, then settleFocus, so the field's check and any deferred focus move are finished before
    // the caller asserts.
    void leave(VoTget* field) {
        QTest::keyClick(field, Qt::Key_Tab);
        settleFocus();
    }

    QString text;
    double number = 0;
    QDate date;
    QString neighbour;
    TemplateDialog dialog{QStringLiteral("Teste"), {200, 80}, test::standardFont(), nullptr};
};

TEST_F(BoundFields, TextIsKeptBlankPaddedToTheBufferWidth) {
    // An eight-character blank buffer fixes the field's width at 8: of "Abacaxi maduro" only
    // "Abacaxi " fits, and typing "Uva" over a full selection pads back to eight with blanks.
    text = QString(8, QLatin1Char(' '));
    VoTget* field = add(new VoTget(&text));
    QTest::keyClicks(field, "Abacaxi maduro");
    EXPECT_EQ(text, "Abacaxi ");
    EXPECT_EQ(field->text(), "Abacaxi ");

    field->selectAll();
    QTest::keyClicks(field, "Uva");
    EXPECT_EQ(text, "Uva     ");
}

TEST_F(BoundFields, TextFromCodeSetsTheBufferAndItsWidth) {
    text = QString(50, QLatin1Char(' '));
    VoTget* field = add(new VoTget(&text));
    // setText replaces both the buffer and its width: after four blanks, only four of the six
    // digits typed are kept.
    field->setText(QStringLiteral("    "));
    EXPECT_EQ(text, "    ");
    field->selectAll();
    QTest::keyClicks(field, "123456");
    EXPECT_EQ(text, "1234");

    // Accented text is set directly: it is a buffer like any other.
    field->setText(QStringLiteral("Descrição"));
    EXPECT_EQ(text, "Descrição");
    // Nine characters, each accented letter counting as one, give a maximum length of 9.
    EXPECT_EQ(field->maxLength(), 9);

    // A shorter text than the one shown must not come back cut from the old.
    field->setText(QStringLiteral("0008"));
    field->setText(QStringLiteral("7"));
    EXPECT_EQ(text, "7");
}

TEST_F(BoundFields, UpperCasePictureTurnsTypedLettersToCapitals) {
    text = QStringLiteral(" ");
    // The @! picture turns a typed lower-case s into S in a one-character buffer.
    VoTget* field = add(new VoTget(&text, QStringLiteral("@!")));
    QTest::keyClicks(field, "s");
    EXPECT_EQ(text, "S");
}

TEST_F(BoundFields, PostalCodeTemplateKeepsItsDotAndHyphen) {
    // An empty template shows its literal dot and hyphen with blanks in the digit positions; the
    // typed letter is dropped, the eight digits fill those positions, and the bound text keeps the
    // literals.
    VoTget* field = add(new VoTget(&text, QStringLiteral("99.999-999")));
    EXPECT_EQ(field->displayText(), "  .   -   ");
    QTest::keyClicks(field, "01310a100");  // the letter has no place
    EXPECT_EQ(text, "01.310-100");
    leave(field);
    EXPECT_EQ(field->displayText(), "01.310-100");
}

TEST_F(BoundFields, NumbersAreTypedAndShownThroughTheirPicture) {
    // Zero shows as "0,00" under the @E picture, and the bound number follows the text as it is
    // typed.
    VoTget* field = add(new VoTget(&number, QStringLiteral("@E 999,999,999.99")));
    EXPECT_EQ(field->text(), "0,00");
    field->selectAll();
    QTest::keyClicks(field, "1.234,5");
    EXPECT_EQ(number, 1234.5);
    // "1.234,567" would have three decimals, more than the picture's two, so the 7 is refused and
    // the text stays "1.234,56".
    QTest::keyClicks(field, "67");  // a third decimal is refused
    EXPECT_EQ(field->text(), "1.234,56");
    leave(field);
    EXPECT_EQ(field->text(), "1.234,56");
    EXPECT_EQ(number, 1234.56);

    number = 4.995;
    field->refresh();
    EXPECT_EQ(field->text(), "5,00");
    number = 1e12;
    field->refresh();
    // 1e12 needs more digits than the picture holds, so the field shows fourteen asterisks, the
    // full width of "999,999,999.99".
    EXPECT_EQ(field->text(), "**************");
}

TEST_F(BoundFields, APriceTypedWithAPointIsTakenAsTheKeypadMeantIt) {
    VoTget* field = add(new VoTget(&number, QStringLiteral("@E 999,999,999.99")));
    // The keypad's decimal key types the field's decimal mark.
    field->selectAll();
    // Keys sent with the keypad modifier: the keypad's point arrives as the field's decimal comma,
    // giving "1234,5", which is formatted with grouping once the field is left.
    for (const char key : {'1', '2', '3', '4', '.', '5'}) {
        QTest::keyClick(field, key, Qt::KeypadModifier);
    }
    EXPECT_EQ(field->text(), "1234,5");
    leave(field);
    EXPECT_EQ(number, 1234.5);
    EXPECT_EQ(field->text(), "1.234,50");

    // The point of the main keyboard before the last digits is one as well.
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    // A main-keyboard point followed by one digit cannot group thousands, which takes three, so it
    // is read as the decimal mark: 99.9.
    QTest::keyClicks(field, "99.9");
    leave(field);
    EXPECT_EQ(number, 99.9);
    EXPECT_EQ(field->text(), "99,90");
}

TEST_F(BoundFields, ANumberThatCannotBeUnderstoodKeepsTheFieldAndSaysWhy) {
    number = 5;
    VoTget* field = add(new VoTget(&number, QStringLiteral("@E 999,999,999.99")));
    ScriptedMessages messages;
    field->selectAll();
    // Under two decimals, "1.234" could be 1234 with a grouping point or 1.234 with too many
    // decimals, so it is refused: the text is kept and the number is not changed.
    QTest::keyClicks(field, "1.234");
    leave(field);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(messages.shown[0].title, "Erro");
    EXPECT_EQ(messages.shown[0].text,
              "Não foi possível entender o valor \"1.234\": use a vírgula para separar os "
              "decimais, por exemplo 1.234,50.");
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->text(), "1.234");
    EXPECT_NE(number, 1234);

    QTest::keyClick(field, Qt::Key_End);
    // Adding ",5" makes "1.234,5", where the point can only group thousands, so the field is left
    // with no new message.
    QTest::keyClicks(field, ",5");
    leave(field);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(QApplication::focusWidget(), field);
    EXPECT_EQ(number, 1234.5);

    // A value too wide to show is left alone when the field is only passed through.
    number = 1e12;
    // After refresh the field shows asterisks; leaving it without typing must neither warn nor
    // overwrite the stored 1e12.
    field->refresh();
    field->setFocus(Qt::TabFocusReason);
    leave(field);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(number, 1e12);
}

TEST_F(BoundFields, InOverwriteModeTypingReplacesTheCharacterUnderTheCaret) {
    text = QStringLiteral("Parafuso  ");
    VoTget* field = add(new VoTget(&text));
    // Overwrite mode is shared through TypingMode::instance() rather than held per field, so this
    // test expects to start in insert mode and switches back to it at the end.
    ASSERT_FALSE(TypingMode::instance().overwrite());
    QTest::keyClick(field, Qt::Key_Insert);
    EXPECT_TRUE(TypingMode::instance().overwrite());
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClicks(field, "Bar");
    // Home followed by "Bar" replaces the first three characters.
    EXPECT_EQ(text, "Barafuso  ");
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, "s");  // past the end there is nothing to replace
    // The s takes the place of the first of the two trailing blanks, and the buffer stays ten
    // characters wide.
    EXPECT_EQ(text, "Barafusos ");

    number = 1234.5;
    // A second field added while overwrite mode is still on: the 9 typed at Home replaces the 1,
    // giving 9.234,50 and the number 9234.5.
    VoTget* price = add(new VoTget(&number, QStringLiteral("@E 999,999,999.99")));
    QTest::keyClick(price, Qt::Key_Home);
    QTest::keyClicks(price, "9");
    EXPECT_EQ(price->text(), "9.234,50");
    EXPECT_EQ(number, 9234.5);

    // Back in insert mode, the 1 typed with the caret after the 9 is inserted, and the thousands
    // point is regrouped: 91.234,50.
    QTest::keyClick(price, Qt::Key_Insert);
    EXPECT_FALSE(TypingMode::instance().overwrite());
    QTest::keyClicks(price, "1");
    EXPECT_EQ(price->text(), "91.234,50");
}

TEST_F(BoundFields, AKeyPictureClearsTheFieldOnlyWhenACharacterComesFirst) {
    number = 12;
    // Under @K, the first character typed after the field gains the focus clears it, so the 7
    // replaces 12.
    VoTget* field = add(new VoTget(&number, QStringLiteral("@K 99999")));
    XSETFOCUS(field);
    settleFocus();
    QTest::keyClicks(field, "7");
    EXPECT_EQ(number, 7);

    // The focus is cleared so that the next XSETFOCUS brings it in afresh; this time End comes
    // first, so the 3 is appended to the 7, giving 73.
    field->clearFocus();
    XSETFOCUS(field);
    settleFocus();
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, "3");
    EXPECT_EQ(number, 73);
}

TEST_F(BoundFields, DatesTakeTwoDigitYearsAndRefuseImpossibleDays) {
    ScriptedMessages messages;
    VoTget* field = add(new VoTget(&date));
    // "010259" is day 01, month 02 and year 59, which is taken as 2059.
    QTest::keyClicks(field, "010259");
    leave(field);
    EXPECT_EQ(date, QDate(2059, 2, 1));
    EXPECT_EQ(field->displayText(), "01/02/2059");

    field->setFocus(Qt::TabFocusReason);
    // The 31st of February 2008 does not exist: the field keeps the focus, the bound date keeps
    // 2059-02-01, and one message is shown, which is cleared for the next step.
    QTest::keyClicks(field, "31022008");
    leave(field);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(date, QDate(2059, 2, 1));
    ASSERT_EQ(messages.shown.size(), 1u);
    messages.shown.clear();

    // Deleting all the text and leaving gives a null date with no message, and the focus moves on.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    leave(field);
    EXPECT_NE(QApplication::focusWidget(), field);
    EXPECT_TRUE(date.isNull());
    EXPECT_TRUE(messages.shown.empty());
}

// A date that cannot be taken is refused with the reason, where it was
// typed, and the field keeps what was typed for the user to mend.
TEST_F(BoundFields, ADateThatCannotBeTakenSaysWhyAndKeepsWhatWasTyped) {
    const struct {
        const char* typed;
        const char* shown;
        const char* reason;
    } cases[] = {
        {"31022026", "31/02/2026", "A data 31/02/2026 não existe: confira o dia e o mês."},
        {"29022025", "29/02/2025", "A data 29/02/2025 não existe: confira o dia e o mês."},
        {"00132026", "00/13/2026", "A data 00/13/2026 não existe: confira o dia e o mês."},
        {"1503", "15/03/    ",
         "A data 15/03/ está incompleta: digite o dia, o mês e o ano (dd/mm/aaaa)."},
    };
    // A valid date is stored first, and every refused case must leave it unchanged.
    date = QDate(2026, 3, 17);
    VoTget* field = add(new VoTget(&date));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new ScriptedMessages for each case, so each case counts only its own message.
        ScriptedMessages messages;
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, c.typed);
        QTest::keyClick(field, Qt::Key_Tab);
        // Waits until the focus is back on the field and no deferred focus move is pending, which
        // is the state after a refusal.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::focusWidget() == field && !focusMovePending(); }));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.reason));
        EXPECT_EQ(messages.shown[0].title, "Erro");
        // The text stays as typed under the date template, with blanks for a year that was never
        // typed.
        EXPECT_EQ(field->displayText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(date, QDate(2026, 3, 17));
    }
}

}  // namespace
}  // namespace corvane::ui
