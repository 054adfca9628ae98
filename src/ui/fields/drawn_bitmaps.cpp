// The built-in button pictures, drawn on a 24 x 24 grid and scaled to the
// size asked for, so they stay sharp at any size.
#include "ui/fields/button_bitmaps.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>

namespace corvane::ui {
namespace {

// The shared palette; kOutline also fills the dot at the pencil's tip.
const QColor kOutline(60, 60, 60);
const QColor kPaper(255, 255, 255);
const QColor kGreen(40, 150, 60);
const QColor kRed(200, 40, 40);
const QColor kBlue(50, 100, 190);

// Pens have round caps and joins, so line ends and corners stay soft once the 24-unit grid is
// scaled; widths count in grid units.
QPen outline(qreal width = 1.2) {
    return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPen stroke(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with its top right corner folded.
void page(QPainter& p, const QRectF& r, const QColor& fill = kPaper) {
    // The fold is 35% of the width: for page(p, {4, 2, 14, 18}) it is 4.9, so the cut corner runs
    // from (13.1, 2) to (18, 6.9).
    const qreal fold = r.width() * 0.35;
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.setPen(outline());
    p.setBrush(fill);
    p.drawPath(sheet);
    // Drawn over the filled sheet, the crease goes down from the cut, then across to the right
    // edge, outlining the folded-over triangle.
    p.drawPolyline(QPolygonF({{r.right() - fold, r.top()},
                              {r.right() - fold, r.top() + fold},
                              {r.right(), r.top() + fold}}));
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
    p.setPen(stroke(colour, 2.6));
    p.drawLine(from, to);
    // along is the shaft's unit vector and across its perpendicular; each barb sits 4 units back
    // from the tip and 4 to one side. For (13, 12) to (22, 12): along (1, 0), across (0, 1), barbs
    // at (18, 16) and (18, 8). The length divides, so from and to must differ.
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF across(-along.y(), along.x());
    p.drawPolyline(QPolygonF({to - along * 4 + across * 4, to, to - along * 4 - across * 4}));
}

void drawNew(QPainter& p) {
    page(p, {4, 2, 14, 18});
    // The badge is drawn after the page so it covers the page's corner, and without a pen so the
    // disc has no dark rim.
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(17, 17), 6, 6);
    p.setPen(stroke(Qt::white, 2.2));
    p.drawLine(QPointF(17, 13.5), QPointF(17, 20.5));
    p.drawLine(QPointF(13.5, 17), QPointF(20.5, 17));
}

void drawChange(QPainter& p) {
    // The pencil is laid out along the local x axis around the grid centre: tip to -11, body from
    // -6 to 7, eraser beyond. The rotation tilts it to the diagonal. Each picture gets its own
    // painter, so the transform need not be undone.
    p.translate(12, 12);
    p.rotate(-45);
    p.setPen(outline());
    p.setBrush(QColor(240, 190, 40));
    p.drawRect(QRectF(-6, -3, 13, 6));
    p.setBrush(QColor(235, 140, 150));
    p.drawRect(QRectF(7, -3, 3.5, 6));
    QPainterPath tip;
    tip.moveTo(-6, -3);
    tip.lineTo(-11, 0);
    tip.lineTo(-6, 3);
    tip.closeSubpath();
    p.setBrush(QColor(245, 220, 170));
    p.drawPath(tip);
    p.setBrush(kOutline);
    p.drawEllipse(QPointF(-10.2, 0), 0.9, 0.9);
}

void drawDelete(QPainter& p) {
    p.setPen(stroke(kRed, 4));
    p.drawLine(QPointF(5, 5), QPointF(19, 19));
    p.drawLine(QPointF(19, 5), QPointF(5, 19));
}

void drawClose(QPainter& p) {
    p.setPen(outline());
    p.setBrush(QColor(225, 225, 225));
    p.drawRect(QRectF(3, 2, 12, 20));
    QPainterPath leaf;  // the door standing half open
    leaf.moveTo(3, 2);
    leaf.lineTo(10, 5);
    leaf.lineTo(10, 24);
    leaf.lineTo(3, 22);
    leaf.closeSubpath();
    p.setBrush(QColor(160, 100, 50));
    p.drawPath(leaf);
    p.setBrush(QColor(240, 200, 80));
    p.drawEllipse(QPointF(8.3, 13.5), 0.9, 0.9);
    arrow(p, {13, 12}, {22, 12}, kGreen);
}

void drawSearch(QPainter& p) {
    // The handle goes first so that the lens, drawn over it, hides its inner end.
    p.setPen(stroke(QColor(120, 80, 40), 3.5));
    p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
    p.setPen(stroke(kOutline, 2));
    p.setBrush(QColor(200, 225, 250));
    p.drawEllipse(QPointF(10, 10), 7, 7);
    p.setPen(stroke(Qt::white, 1.5));
    // Qt measures arc angles in sixteenths of a degree: the glint starts at 100 degrees and sweeps
    // 70 degrees counter-clockwise, over the lens's upper left.
    p.drawArc(QRectF(6, 6, 8, 8), 100 * 16, 70 * 16);
}

void drawSave(QPainter& p) {
    p.setPen(stroke(kGreen, 4));
    p.drawPolyline(QPolygonF({{4, 13}, {10, 19}, {20, 5}}));
}

void drawClear(QPainter& p) {
    p.translate(12, 11);
    p.rotate(-35);
    p.setPen(outline());
    p.setBrush(QColor(235, 140, 150));
    p.drawRect(QRectF(-9, -4, 9, 8));
    p.setBrush(QColor(90, 140, 220));
    p.drawRect(QRectF(0, -4, 9, 8));
    p.resetTransform();
    p.setPen(stroke(QColor(150, 150, 150), 1.5));
    p.drawLine(QPointF(3, 21), QPointF(21, 21));
}

void drawPrint(QPainter& p) {
    p.setPen(outline());
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 2, 10, 8));
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(6, 15, 12, 7));
    p.setPen(stroke(QColor(140, 140, 140), 1));
    p.drawLine(QPointF(8, 18), QPointF(16, 18));
    p.drawLine(QPointF(8, 20), QPointF(14, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(18.5, 12), 1.1, 1.1);
}

void drawFilter(QPainter& p) {
    QPainterPath funnel;
    funnel.moveTo(3, 4);
    funnel.lineTo(21, 4);
    funnel.lineTo(14, 12);
    funnel.lineTo(14, 19);
    funnel.lineTo(10, 22);
    funnel.lineTo(10, 12);
    funnel.closeSubpath();
    p.setPen(outline());
    p.setBrush(kBlue);
    p.drawPath(funnel);
}

void drawRemarks(QPainter& p) {
    p.setPen(outline());
    p.setBrush(QColor(255, 235, 120));
    p.drawRect(QRectF(4, 3, 16, 18));
    p.setPen(stroke(QColor(150, 120, 40), 1.2));
    // With a step of 3.3 the lines fall at y 8, 11.3, 14.6 and 17.9; the next, 21.2, passes 18, so
    // the note shows four lines.
    for (qreal y = 8; y <= 18; y += 3.3) p.drawLine(QPointF(7, y), QPointF(17, y));
}

void drawPdf(QPainter& p) {
    page(p, {4, 2, 16, 20});
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRect(QRectF(2, 11, 17, 8));
    QFont font(QStringLiteral("Arial"));
    // The pixel size counts in grid units like the shapes, so the lettering scales with the
    // picture.
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 11, 17, 8), Qt::AlignCenter, QStringLiteral("PDF"));
}

void drawScreen(QPainter& p) {
    p.setPen(outline());
    p.setBrush(QColor(80, 80, 90));
    p.drawRoundedRect(QRectF(2, 3, 20, 14), 1.5, 1.5);
    p.setBrush(QColor(110, 170, 230));
    p.drawRect(QRectF(4, 5, 16, 10));
    p.setBrush(QColor(80, 80, 90));
    p.drawRect(QRectF(10, 17, 4, 3));
    p.drawRect(QRectF(6, 20, 12, 2));
}

void drawTest(QPainter& p) {
    // The flask is an open path: the second moveTo makes the lip a separate stroke, and the body
    // is never closed. It is drawn without a brush, after the liquid, as an outline over it.
    QPainterPath flask;
    flask.moveTo(9, 2);
    flask.lineTo(15, 2);
    flask.moveTo(10, 2);
    flask.lineTo(10, 9);
    flask.lineTo(4, 20);
    flask.lineTo(20, 20);
    flask.lineTo(14, 9);
    flask.lineTo(14, 2);
    QPainterPath liquid;
    // The liquid's top corners lie on the sloping walls at y 14: the left wall runs from (10, 9)
    // to (4, 20), so there it is at 10 - 6 * 5/11, about 7.3; 16.7 mirrors it.
    liquid.moveTo(7.3, 14);
    liquid.lineTo(16.7, 14);
    liquid.lineTo(20, 20);
    liquid.lineTo(4, 20);
    liquid.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPath(liquid);
    p.setPen(outline(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(flask);
}

void drawTransform(QPainter& p) {
    arrow(p, {3, 8}, {20, 8}, kBlue);
    arrow(p, {21, 16}, {4, 16}, kGreen);
}

// The name-to-painter table, built once on the first call as a function-local static and shared by
// every later lookup.
const std::map<QString, std::function<void(QPainter&)>>& painters() {
    static const std::map<QString, std::function<void(QPainter&)>> all = {
        {BMPNOVO, drawNew},         {BMPALTERAR, drawChange},   {BMPEXCLUIR, drawDelete},
        {BMPFECHAR, drawClose},     {BMPBUSCAR, drawSearch},    {BMPGRAVAR, drawSave},
        {BMPLIMPAR, drawClear},     {BMPIMPRIMIR, drawPrint},   {BMPFILTRAR, drawFilter},
        {BMPOBS, drawRemarks},      {BMPPDF, drawPdf},          {BMPTELA, drawScreen},
        {BMPTESTAR, drawTest},      {BMPTRANSFORMAR, drawTransform},
    };
    return all;
}

}  // namespace

QImage drawnButtonBitmap(const QString& name, int side) {
    // The name is upper-cased first, so lower- or mixed-case spellings find a key written in upper
    // case.
    const auto found = painters().find(name.toUpper());
    // An unknown name gives a null image.
    if (found == painters().end()) return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // The image starts fully transparent, so only the drawn shapes show on the button.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // One scale maps the 24-unit grid onto side pixels: at side 48 the factor is 2 and the centre
    // (12, 12) lands on (24, 24).
    painter.scale(side / 24.0, side / 24.0);
    found->second(painter);
    return image;
}

}  // namespace corvane::ui
