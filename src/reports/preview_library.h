// "Previa.res", the resource library both previews take their button
// images, magnifier cursor and numbered texts from. It is compiled into the
// program; the previews still refuse to open when it cannot be loaded.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QMap>
#include <QString>

namespace corvane::reports {

class PreviewLibrary {
public:
    static inline const QString kFileName = QStringLiteral("Previa.res");

    // The library, or null when it cannot be loaded.
    static const PreviewLibrary* load();

    // The numbered text; empty when the library has none of that number.
    QString text(int number) const { return texts_.value(number); }
    // The same without the "&" that marks a menu letter.
    QString plainText(int number) const;
    // One of the images by name ("primeira", "imprimir", …).
    QIcon image(const QString& name) const;
    QCursor magnifier() const;

private:
    QMap<int, QString> texts_;
};

}  // namespace corvane::reports
