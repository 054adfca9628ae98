// Prices typed into the items screen the way users type them, keypad
// included, and what lands in ITE00. The screens are reached only as a user
// reaches them: by their titles, labels and button captions.
#include "station/this_station.h"
#include "data/engine/workspace.h"
#include "registers/definitions.h"
#include "registers/maintenance_screen.h"
#include "support/gui_wait.h"
#include "support/station_fixture.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace corvane::registers {
namespace {

// Runs the step once a modal window with this title is up.
void whenShown(const QString& title, std::function<void(QWidget*)> step) {
    // Polls every 10 ms because the window shows through a blocking modal call. The timer fires
    // inside that modal loop and finds the window there.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, title, step] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || window->windowTitle() != title) return;
        // Stopped before the step runs, so a step that waits for a further window cannot fire this
        // poll again. deleteLater frees the timer once control is back in the event loop.
        poll->stop();
        poll->deleteLater();
        step(window);
    });
    poll->start(10);
}

QPushButton* button(QWidget* window, const QString& caption) {
    // Captions are compared trimmed because button texts may carry leading spaces.
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->text().trimmed() == caption) return b;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

// The input on the row of the label, nearest to its right.
ui::VoTget* fieldBeside(QWidget* window, const QString& label) {
    // Only the first label with this exact text is tried. Its field must have a vertical centre
    // within one label height of the label's, lie to its right and be the leftmost of those. If
    // none qualifies, the result is null and no later label is tried.
    for (auto* l : window->findChildren<QLabel*>()) {
        if (l->text() != label) continue;
        ui::VoTget* nearest = nullptr;
        for (auto* f : window->findChildren<ui::VoTget*>()) {
            const bool sameRow = qAbs(f->geometry().center().y() - l->geometry().center().y()) <
                                 l->height();
            if (sameRow && f->x() > l->x() && (!nearest || f->x() < nearest->x())) nearest = f;
        }
        return nearest;
    }
    ADD_FAILURE() << "no label " << label.toStdString();
    return nullptr;
}

void typeOnTheKeypad(QWidget* field, const char* keys) {
    // KeypadModifier makes each character arrive as a keypad key press rather than a main-keyboard
    // one.
    for (const char* k = keys; *k; ++k) QTest::keyClick(field, *k, Qt::KeypadModifier);
}

TEST(ItemValue, APriceTypedWithAPointIsStoredAsTypedOrRefused) {
    test::StationFixture station;
    station::openFiles({"GRI", "ITE", "IOR"});
    ui::ScriptedMessages boxes;
    // Each price is also typed as the description, so the row stored for it can be matched back to
    // its entry.
    const struct {
        const char* typed;
        bool keypad;
        double stored;
    } prices[] = {
        {"1234.5", true, 1234.5},
        {"1234.5", false, 1234.5},
        {"1.234,5", false, 1234.5},
        {"0.99", true, 0.99},
        {"1.234.567", false, 1234567},
    };
    bool refusedFirst = false;
    // The dialog watcher is set inside the list's step, before Novo is clicked, because that click
    // blocks while the dialog runs.
    whenShown(QStringLiteral("Manutenção de Itens"), [&](QWidget* list) {
        whenShown(QStringLiteral("Inclusão de Itens"), [&](QWidget* dialog) {
            ui::VoTget* description = fieldBeside(dialog, QStringLiteral("Descrição"));
            ui::VoTget* value = fieldBeside(dialog, QStringLiteral("Valor"));
            if (!description || !value) {  // leave both screens rather than hang on them
                dialog->close();
                // The list is closed from a zero-delay timer so the dialog's modal loop has
                // unwound first. The same holds at the end of the step.
                QTimer::singleShot(0, list, [list] { list->close(); });
                return;
            }
            QPushButton* save = button(dialog, QStringLiteral("Gravar"));
            // The focus the dialog gives itself when shown.
            EXPECT_TRUE(test::waitActive(dialog));
            test::settleFocus();

            // "1.234" may be a thousand or a slip: nothing is saved until it is clear.
            description->setText(QStringLiteral("Dúvida"));
            value->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(value, "1.234");
            QTest::mouseClick(save, Qt::LeftButton);
            test::settleFocus();
            // Refused means exactly one box so far and the focus handed back to the value field.
            refusedFirst = boxes.shown.size() == 1 && QApplication::focusWidget() == value;
            // Selected so the retyped value replaces the refused one. "1.234,00" is then saved as
            // "Dúvida" at 1234.
            value->selectAll();
            QTest::keyClicks(value, "1.234,00");
            QTest::mouseClick(save, Qt::LeftButton);
            test::settleFocus();

            for (const auto& price : prices) {
                description->setText(QString::fromUtf8(price.typed));
                value->setFocus(Qt::TabFocusReason);
                if (price.keypad) {
                    typeOnTheKeypad(value, price.typed);
                } else {
                    QTest::keyClicks(value, price.typed);
                }
                // Tab leaves the field so its text is taken as a value before Gravar is pressed.
                QTest::keyClick(value, Qt::Key_Tab);
                QTest::mouseClick(save, Qt::LeftButton);
                test::settleFocus();
            }
            button(dialog, QStringLiteral("Fechar"))->click();
            QTimer::singleShot(0, list, [list] { button(list, QStringLiteral("Fechar"))->click(); });
        });
        button(list, QStringLiteral("Novo"))->click();
    });
    // Runs the list screen modally. All the steps above run inside it from the timers, and the
    // call returns once the list is closed.
    MANUT(items());

    EXPECT_TRUE(refusedFirst);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown[0].text.toStdString(),
              "Não foi possível entender o valor \"1.234\": use a vírgula para separar os "
              "decimais, por exemplo 1.234,50.");
    // One box over the whole run: every entry in the table, including "1.234.567" and "1.234,5",
    // is stored without a complaint.
    EXPECT_EQ(boxes.shown.size(), 1u);

    // A multimap because two entries share the description "1234.5", typed once on the keypad and
    // once not.
    std::multimap<std::string, double> stored;
    // A separate workspace reads the file afresh, apart from the station's own open areas.
    engine::Workspace other;
    ASSERT_TRUE(other.use(station.dir.file("ITE00")));
    engine::WorkArea& items = *other.current();
    for (items.goTop(); !items.eof(); items.skip()) {
        stored.emplace(items.text("ITE_Desc"), items.number("ITE_Valor"));
    }
    std::multimap<std::string, double> expected{{"Dúvida", 1234}};
    for (const auto& price : prices) expected.emplace(price.typed, price.stored);
    EXPECT_EQ(stored, expected);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

}  // namespace
}  // namespace corvane::registers
