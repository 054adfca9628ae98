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

}  // namespace

QString writeWidgetPng(QWidget& widget, const QString& file) {
    QImage image(widget.size() * kPngScale, QImage::Format_RGB32);
    image.setDevicePixelRatio(kPngScale);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        widget.render(&painter);
    }
    QImageWriter writer(file, "png");
    if (!writer.write(image)) return cannotWrite(file, writer.errorString());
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
    QPainter painter;
    if (!painter.begin(&pdf)) return cannotWrite(file, QStringLiteral("falha ao iniciar o PDF"));
    const QRect page = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const QRect area(QPoint(0, 0), page.size());
    const qreal scale = std::min(qreal(area.width()) / widget.width(),
                                 qreal(area.height()) / widget.height());
    painter.translate((area.width() - widget.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    widget.render(&painter);
    if (!painter.end()) return cannotWrite(file, QStringLiteral("falha ao terminar o PDF"));
    return {};
}

}  // namespace corvane::reports
