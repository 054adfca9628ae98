// The main window as a user meets it: its place when un-maximised and the
// keyboard state in its message bar.
#include "ui/fonts.h"
#include "station/this_station.h"
#include "app/keyboard_lights.h"
#include "app/main_window.h"
#include "support/gui_wait.h"
#include "support/station_fixture.h"
#include "ui/fields/gui_test.h"
#include "ui/fields/template_dialog.h"
#include "ui/fields/typing_mode.h"
#include "ui/fields/vo_tget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace corvane::app {
namespace {

class MainWindowTest : public ui::test::GuiTest {
protected:
    void SetUp() override {
        window.openMaximised();
        ASSERT_TRUE(test::waitActive(&window));
    }

    // The message bar's "CAPS NUM INS" part.
    QString keyboardState() const {
        for (const QLabel* label : window.statusBar()->findChildren<QLabel*>()) {
            if (label->text().endsWith(QLatin1String("INS")) ||
                label->text().endsWith(QLatin1String("OVR")))
                return label->text();
        }
        return QStringLiteral("<none>");
    }

    test::StationFixture station;
    MainWindow window{station::settings(), ui::fonts()};
};

TEST_F(MainWindowTest, UnmaximisedItTakesItsOwnSizeCentredWithItsTitleBarOnTheScreen) {
    EXPECT_TRUE(window.isMaximized());
    const QRect free = window.screen()->availableGeometry();
    const QFontMetrics cell(window.font());
    const QSize wanted(100 * cell.averageCharWidth(),
                       40 * cell.height() + window.menuBar()->sizeHint().height());
    ASSERT_LT(wanted.height() + 40, free.height()) << "a test screen too small for the window";

    window.showNormal();
    test::waitUntil([&] { return window.size() == wanted; });
    EXPECT_EQ(window.size(), wanted);

    EXPECT_TRUE(free.contains(window.frameGeometry().topLeft())) << window.frameGeometry().y();
    EXPECT_LE(qAbs(window.frameGeometry().center().x() - free.center().x()), 2);
    EXPECT_LE(qAbs(window.frameGeometry().center().y() - free.center().y()), 12);
}

// The menus and the message bar are in the desktop's sans-serif font. A
// machine that has only the screens' fonts gets a monospace one for them.
TEST_F(MainWindowTest, TheMenusAndTheMessageBarAreInAProportionalFont) {
    const QList<QAction*> menus = window.menuBar()->actions();
    ASSERT_FALSE(menus.isEmpty());
    for (const QWidget* part : std::initializer_list<const QWidget*>{
             window.menuBar(), menus.first()->menu(), window.statusBar()}) {
        const QFontInfo shown(part->font());
        EXPECT_FALSE(shown.fixedPitch())
            << part->metaObject()->className() << ": " << shown.family().toStdString();
    }
}

TEST_F(MainWindowTest, CapsAndNumLightUpWithTheirKeys) {
    EXPECT_EQ(keyboardState(), "         INS");
    QTest::keyClick(&window, Qt::Key_CapsLock);
    EXPECT_EQ(keyboardState(), "CAPS     INS");
    QTest::keyClick(&window, Qt::Key_NumLock);
    EXPECT_EQ(keyboardState(), "CAPS NUM INS");
    QTest::keyClick(&window, Qt::Key_CapsLock);
    QTest::keyClick(&window, Qt::Key_NumLock);
    EXPECT_EQ(keyboardState(), "         INS");
}

TEST_F(MainWindowTest, InsertSwitchesTheFieldsOfEveryScreenToOverwriteAndBack) {
    QString description = QStringLiteral("Parafuso  ");
    ui::TemplateDialog dialog(QStringLiteral("Alteração de Itens"), {200, 40},
                              ui::fonts().OFONTEPADRAO, &window);
    auto* field = dialog.place(new ui::VoTget(&description), {10, 10, 100, 12});
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(test::waitActive(&dialog));
    test::settleFocus();
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_Home);

    QTest::keyClick(field, Qt::Key_Insert);
    EXPECT_EQ(keyboardState(), "         OVR");
    QTest::keyClicks(field, "Bar");
    EXPECT_EQ(description, "Barafuso  ");

    QTest::keyClick(field, Qt::Key_Insert);
    EXPECT_EQ(keyboardState(), "         INS");
    QTest::keyClicks(field, "ra");
    EXPECT_EQ(description, "Barraafuso");  // the buffer's width is all there is
    dialog.close();
}

// The menu bar from the keyboard: F10 opens the first menu, Alt with the
// underlined letter each menu; the captions keep their words.
TEST_F(MainWindowTest, F10AndAltWithTheUnderlinedLetterOpenTheMenus) {
    QStringList captions;
    for (QAction* a : window.menuBar()->actions()) captions << a->text();
    EXPECT_EQ(captions, QStringList({"&Cadastros", "&Orçamentos", "&Relatórios", "&Utilitários",
                                     "&Saída"}));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* menu;
    } cases[] = {
        {Qt::Key_F10, Qt::NoModifier, "Cadastros"},
        {Qt::Key_C, Qt::AltModifier, "Cadastros"},
        {Qt::Key_O, Qt::AltModifier, "Orçamentos"},
        {Qt::Key_R, Qt::AltModifier, "Relatórios"},
        {Qt::Key_U, Qt::AltModifier, "Utilitários"},
    };
    const auto openMenu = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        QTest::keyClick(&window, c.key, c.modifiers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return openMenu() != nullptr; }));
        EXPECT_EQ(openMenu()->title().remove(QLatin1Char('&')), QString::fromUtf8(c.menu));
        // On its first entry, for Enter or the arrows.
        EXPECT_EQ(openMenu()->activeAction(), openMenu()->actions().value(0));
        // Esc closes the menu, and again leaves the menu bar.
        QTest::keyClick(openMenu(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return openMenu() == nullptr; }));
        QTest::keyClick(window.menuBar(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.menuBar()->activeAction() == nullptr; }));
    }
}

// Wayland tells the lock state with every key, in the modifier bits of X11.
TEST(KeyboardLights, UnderWaylandTheLocksComeWithEveryKey) {
    EXPECT_EQ(KeyboardLights::sourceFor("xcb"), KeyboardLights::Source::XServer);
    EXPECT_EQ(KeyboardLights::sourceFor("wayland"), KeyboardLights::Source::KeyEventModifiers);
    EXPECT_EQ(KeyboardLights::sourceFor("offscreen"), KeyboardLights::Source::LockKeysSeen);

    KeyboardLights lights(KeyboardLights::Source::KeyEventModifiers);
    const auto key = [&](QEvent::Type type, int code, quint32 native) {
        lights.see(QKeyEvent(type, code, Qt::NoModifier, 0, 0, native));
        return lights.current();
    };
    // Caps Lock goes down with the lock off; it is on when the key comes up.
    EXPECT_EQ(key(QEvent::KeyPress, Qt::Key_CapsLock, 0x00), (LockLights{false, false}));
    EXPECT_EQ(key(QEvent::KeyRelease, Qt::Key_CapsLock, 0x02), (LockLights{true, false}));
    // Num Lock already on when the program started shows with the next key.
    EXPECT_EQ(key(QEvent::KeyPress, Qt::Key_A, 0x12), (LockLights{true, true}));
    EXPECT_EQ(key(QEvent::KeyPress, Qt::Key_A, 0x10), (LockLights{false, true}));
}

}  // namespace
}  // namespace corvane::app
