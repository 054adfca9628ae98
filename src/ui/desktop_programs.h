// The desktop's own programs (xdg-email, xdg-open) started for the user and
// left to run: the program never waits for them. Found on PATH, so that a
// test puts its own in their place.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace corvane::ui {

// Starts the program found on PATH with the arguments and returns at once.
// When there is no such program or it cannot be started, `failed` is called
// with the reason and the answer is false; when it later ends with an
// error, `failed` is called with the reason, unless the context has gone by
// then.
bool startDesktopProgram(const QString& program, const QStringList& arguments, QObject* context,
                         std::function<void(const QString& reason)> failed);

}  // namespace corvane::ui
