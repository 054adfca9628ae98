/*
 * Loads the numbered texts of the compiled-in preview library from its textos.txt resource and
 * hands out its images and cursor by resource path.
 */
#include "reports/preview_library.h"

#include <QFile>
#include <QPixmap>

namespace corvane::reports {
namespace {

QString resourcePath(const QString& name) {
    return QStringLiteral(":/%1/%2").arg(PreviewLibrary::kFileName, name);
}

}  // namespace

const PreviewLibrary* PreviewLibrary::load() {
    // Each successful load refills the one static library, so every caller gets the same object.
    static PreviewLibrary library;
    QFile file(resourcePath(QStringLiteral("textos.txt")));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    library.texts_.clear();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        bool number = false;
        const int key = line.left(equals).trimmed().toInt(&number);
        // A line counts only when a whole number comes before its first '=' ("12=Imprimir" gives
        // 12); the rest, untrimmed, is the text, and a repeated number replaces the earlier text.
        if (equals > 0 && number) library.texts_.insert(key, line.mid(equals + 1));
    }
    return &library;
}

QString PreviewLibrary::plainText(int number) const {
    return text(number).remove(QLatin1Char('&'));
}

QIcon PreviewLibrary::image(const QString& name) const {
    return QIcon(resourcePath(name + QStringLiteral(".png")));
}

QCursor PreviewLibrary::magnifier() const {
    return QCursor(QPixmap(resourcePath(QStringLiteral("lupa.png"))), 10, 10);
}

}  // namespace corvane::reports
