#include "reports/widget_export.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QWidget>
#include <algorithm>

namespace corvane::reports {
namespace {

constexpr qreal kPngScale = 2;
constexpr int kPdfResolution = 300;

QString cannotWrite(const QString& file, const QString& reason) {
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(file, reason);
}

// The widget as it shows, drawn `scale` times larger: text and lines are
// drawn at that size, not enlarged afterwards.
QImage widgetImage(QWidget& widget, qreal scale) {
    QImage image((QSizeF(widget.size()) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    widget.render(&painter);
    return image;
}

}  // namespace

QString writeWidgetPng(QWidget& widget, const QString& file) {
    QImageWriter writer(file, "png");
    if (!writer.write(widgetImage(widget, kPngScale)))
        return cannotWrite(file, writer.errorString());
    return {};
}

QString writeWidgetPdf(QWidget& widget, const QString& file, const QString& title) {
    // QPdfWriter says nothing of a file it cannot make: it is tried first.
    {
        QFile probe(file);
        if (!probe.open(QIODevice::WriteOnly)) return cannotWrite(file, probe.errorString());
    }
    QPdfWriter pdf(file);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Corvane Orçamentos"));
    pdf.setResolution(kPdfResolution);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                  QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    const QSize page = pdf.pageLayout().paintRectPixels(pdf.resolution()).size();
    const qreal scale =
        std::min(qreal(page.width()) / widget.width(), qreal(page.height()) / widget.height());
    // Drawn as an image at the page's resolution: the charts' legends lose
    // their entries when drawn on the PDF directly.
    const QImage image = widgetImage(widget, scale);
    QPainter painter;
    if (!painter.begin(&pdf)) return cannotWrite(file, QStringLiteral("falha ao iniciar o PDF"));
    const QSizeF drawn = QSizeF(widget.size()) * scale;
    painter.drawImage(QRectF(QPointF((page.width() - drawn.width()) / 2, 0), drawn), image);
    if (!painter.end()) return cannotWrite(file, QStringLiteral("falha ao terminar o PDF"));
    return {};
}

}  // namespace corvane::reports
