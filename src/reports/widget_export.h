// A widget written out as it shows on screen: a PNG image at twice its
// size, sharp enough for a slide, or a landscape A4 PDF page with the widget
// scaled to fit and drawn at the page's resolution.
#pragma once

#include <QString>

class QWidget;

namespace corvane::reports {

// Each answers an empty text, or the reason the file could not be written.
QString writeWidgetPng(QWidget& widget, const QString& file);
QString writeWidgetPdf(QWidget& widget, const QString& file, const QString& title);

}  // namespace corvane::reports
