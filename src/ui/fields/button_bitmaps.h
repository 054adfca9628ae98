// The pictures that buttons carry left of their captions. Each has a drawn
// picture of its own; a bitmap file of the same name in the working folder
// ("BMPNOVO.bmp", the name's letter case not mattering) replaces it, so that
// a site can dress the buttons its own way.
#pragma once

#include <QDir>
#include <QPixmap>
#include <QString>

#include <array>

namespace corvane::ui {

inline const QString BMPNOVO = QStringLiteral("BMPNOVO");
inline const QString BMPALTERAR = QStringLiteral("BMPALTERAR");
inline const QString BMPEXCLUIR = QStringLiteral("BMPEXCLUIR");
inline const QString BMPFECHAR = QStringLiteral("BMPFECHAR");
inline const QString BMPBUSCAR = QStringLiteral("BMPBUSCAR");
inline const QString BMPGRAVAR = QStringLiteral("BMPGRAVAR");
inline const QString BMPLIMPAR = QStringLiteral("BMPLIMPAR");
inline const QString BMPIMPRIMIR = QStringLiteral("BMPIMPRIMIR");
inline const QString BMPFILTRAR = QStringLiteral("BMPFILTRAR");
inline const QString BMPOBS = QStringLiteral("BMPOBS");
inline const QString BMPPDF = QStringLiteral("BMPPDF");
inline const QString BMPTELA = QStringLiteral("BMPTELA");
inline const QString BMPTESTAR = QStringLiteral("BMPTESTAR");
inline const QString BMPTRANSFORMAR = QStringLiteral("BMPTRANSFORMAR");

inline const std::array<QString, 14> kButtonBitmapNames = {
    BMPNOVO,  BMPALTERAR,  BMPEXCLUIR,  BMPFECHAR, BMPBUSCAR, BMPGRAVAR,  BMPLIMPAR,
    BMPIMPRIMIR, BMPFILTRAR, BMPOBS, BMPPDF, BMPTELA, BMPTESTAR, BMPTRANSFORMAR};

// Side of the drawn pictures, in pixels.
inline constexpr int kButtonBitmapSide = 20;

// The site's bitmap file when the working folder has one that can be read,
// else the drawn picture; a null pixmap for a name that has neither.
QPixmap buttonBitmap(const QString& name, const QDir& workingFolder = QDir::current());

// The drawn picture alone, side pixels square; a null image for an unknown name.
QImage drawnButtonBitmap(const QString& name, int side = kButtonBitmapSide);

}  // namespace corvane::ui
