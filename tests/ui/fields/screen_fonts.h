// The program's fonts, as the screens receive them.
#pragma once

#include <QFont>

namespace corvane::ui::test {

inline QFont pixelFont(const char* family, int pixels, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

inline QFont standardFont() { return pixelFont("Arial", 12, true); }    // OFONTEPADRAO
inline QFont titleFont() { return pixelFont("Arial", 16, true); }       // OFONTETITULO
inline QFont fieldFont() { return pixelFont("Courier New", 13, false); }  // OFONTEGETS

}  // namespace corvane::ui::test
