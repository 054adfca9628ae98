// What both previews draw their pages on: a neutral desk with each page as a
// white sheet casting a soft shadow.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QWidget;

namespace corvane::reports {

inline const QColor kDeskColour(192, 192, 192);

// Gives the widget the desk's background.
void paintAsDesk(QWidget* widget);

// A white sheet at the rectangle with its shadow below and to the right.
void drawSheet(QPainter& painter, const QRect& sheet);

// The main window of the program, which a preview hides while it is open;
// null when there is none (a test).
QWidget* programMainWindow();

}  // namespace corvane::reports
