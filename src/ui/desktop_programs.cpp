#include "ui/desktop_programs.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace corvane::ui {
namespace {

// Exec has taken place or failed by then; the program itself is not waited for.
constexpr int kStartTimeout = 10000;

// Beyond it a line (a long link repeated) only makes the message unreadable.
constexpr qsizetype kErrorLineLength = 100;

// The last line the program wrote to its error output, if any: the xdg
// programs end with their own reason, after what the tools they ran said.
QString lastErrorLine(QProcess& process) {
    const QString text = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    const QString line = text.section(u'\n', -1).trimmed();
    return line.size() <= kErrorLineLength ? line : line.left(kErrorLineLength) + QStringLiteral("…");
}

// What the exit codes the xdg programs share mean.
QString exitMeaning(int exitCode) {
    switch (exitCode) {
        case 2: return QStringLiteral("arquivo não encontrado");
        case 3: return QStringLiteral("nenhum programa do computador faz isso");
        case 4: return QStringLiteral("o programa falhou");
        case 5: return QStringLiteral("sem permissão para ler o arquivo");
        default: return {};
    }
}

}  // namespace

bool startDesktopProgram(const QString& program, const QStringList& arguments, QObject* context,
                         std::function<void(const QString& reason)> failed) {
    const auto notStarted = [&] {
        if (failed) failed(QStringLiteral("%1 não foi encontrado").arg(program));
        return false;
    };
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return notStarted();
    // Not owned by the context: closing the screen must not end the program.
    auto* process = new QProcess;
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(path, arguments);
    if (!process->waitForStarted(kStartTimeout)) {
        delete process;
        return notStarted();
    }
    QObject::connect(
        process, &QProcess::finished, process,
        [process, program, context = QPointer<QObject>(context),
         failed = std::move(failed)](int exitCode, QProcess::ExitStatus status) {
            process->deleteLater();
            if (!context || !failed || (status == QProcess::NormalExit && exitCode == 0)) return;
            if (status != QProcess::NormalExit) {
                failed(QStringLiteral("%1 foi interrompido").arg(program));
                return;
            }
            // A known code says it in the user's words; the program's own
            // line (in English, with the whole link) only where none does.
            const QString meaning = exitMeaning(exitCode);
            if (!meaning.isEmpty()) {
                failed(QStringLiteral("%1 — %2, código %3").arg(meaning, program).arg(exitCode));
                return;
            }
            QString reason = QStringLiteral("%1 terminou com o código %2").arg(program).arg(exitCode);
            const QString said = lastErrorLine(*process);
            if (!said.isEmpty()) reason += QStringLiteral(": ") + said;
            failed(reason);
        });
    return true;
}

}  // namespace corvane::ui
