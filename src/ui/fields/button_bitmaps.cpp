/*
 * Looks in the working folder for the name plus ".bmp" in any letter case, using the first
 * readable file, or else the drawn picture.
 */
#include "ui/fields/button_bitmaps.h"

#include <QImage>

namespace corvane::ui {

QPixmap buttonBitmap(const QString& name, const QDir& workingFolder) {
    const QString fileName = name + QStringLiteral(".bmp");
    const QStringList files = workingFolder.entryList(QDir::Files);
    for (const QString& file : files) {
        if (file.compare(fileName, Qt::CaseInsensitive) != 0) continue;
        const QImage image(workingFolder.filePath(file));
        if (!image.isNull()) return QPixmap::fromImage(image);
    }
    return QPixmap::fromImage(drawnButtonBitmap(name));
}

}  // namespace corvane::ui
