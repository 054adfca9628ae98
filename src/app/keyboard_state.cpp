#include "app/keyboard_state.h"

#include "ui/fields/typing_mode.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>

#include <cstring>

namespace corvane::app {
namespace {

// Linux shows each keyboard light under /sys/class/leds; on a machine
// without them the light reads off.
bool lightOn(const QString& suffix) {
    const QDir leds(QStringLiteral("/sys/class/leds"));
    for (const QString& name : leds.entryList({QStringLiteral("*::") + suffix}, QDir::Dirs)) {
        QFile brightness(leds.filePath(name + QStringLiteral("/brightness")));
        if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed() != "0")
            return true;
    }
    return false;
}

}  // namespace

KeyboardStateIndicator::KeyboardStateIndicator(QWidget* parent) : QLabel(parent) {
    qApp->installEventFilter(this);
    connect(&ui::TypingMode::instance(), &ui::TypingMode::changed, this,
            &KeyboardStateIndicator::refresh);
    refresh();
}

void KeyboardStateIndicator::refresh() {
    const auto mark = [](bool on, const char* name) {
        return on ? QString::fromLatin1(name) : QString(int(std::strlen(name)), QLatin1Char(' '));
    };
    setText(mark(lightOn(QStringLiteral("capslock")), "CAPS") + QLatin1Char(' ') +
            mark(lightOn(QStringLiteral("numlock")), "NUM") + QLatin1Char(' ') +
            (ui::TypingMode::instance().overwrite() ? QStringLiteral("OVR") : QStringLiteral("INS")));
}

bool KeyboardStateIndicator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease &&
               (static_cast<QKeyEvent*>(event)->key() == Qt::Key_CapsLock ||
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_NumLock)) {
        refresh();
    }
    return QLabel::eventFilter(watched, event);
}

}  // namespace corvane::app
