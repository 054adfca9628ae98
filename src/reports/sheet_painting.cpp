/*
 * Styles the previews' surfaces: a widget filled with the desk colour, a white sheet drawn over a
 * layered shadow with the painter's state restored afterwards, and a lookup of the program's main
 * window among the top-level widgets by class name.
 */
#include "reports/sheet_painting.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace corvane::reports {

void paintAsDesk(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, kDeskColour);
    palette.setColor(QPalette::Base, kDeskColour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void drawSheet(QPainter& painter, const QRect& sheet) {
    painter.save();
    painter.setPen(Qt::NoPen);
    // A shadow that fades out over a few pixels.
    for (int i = 6; i >= 1; --i) {
        // Six layers run from widest (i = 6, alpha 10) to narrowest (i = 1, alpha 40), and they
        // overlap, so the shadow darkens towards the sheet.
        painter.setBrush(QColor(0, 0, 0, 10 + 6 * (6 - i)));
        painter.drawRoundedRect(sheet.translated(3, 4).adjusted(-i + 1, -i + 1, i - 1, i - 1), i,
                                i);
    }
    painter.setBrush(Qt::white);
    painter.setPen(QColor(160, 160, 160));
    // Shrunk by one pixel so the outline stays inside the given rectangle.
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    painter.restore();
}

QWidget* programMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("corvane::app::MainWindow")) return widget;
    }
    return nullptr;
}

}  // namespace corvane::reports
