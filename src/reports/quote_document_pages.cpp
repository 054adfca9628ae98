/*
 * Lays out a quote document once, in the constructor, as per-page lists of drawing items (texts,
 * fills, lines and the logo) in tenths of a point, then paints or lists those items on request.
 * The Builder walks the document in a fixed order, keeping a running y on the current page and
 * opening a continued page whenever the next block would pass the content bottom. Text is measured
 * with the same role-indexed fonts that paint draws with, so a line wrapped here fits when
 * painted. itemsOf adds the footer and its page count on each request, because the count is known
 * only once building has ended.
 */
#include "reports/quote_document_pages.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>

namespace corvane::reports {
namespace {

// Units per millimetre: 720 / 25.4 ≈ 28.35, so the 16 mm side margin is about 453.5 units.
constexpr double kMm = QuoteDocumentPages::kUnitsPerInch / 25.4;
// Units per point: 720 / 72 = 10, so a 0.8 pt rule is 8 units wide.
constexpr double kPt = QuoteDocumentPages::kUnitsPerInch / 72;

// Left and right content margins; itemsOf places the footer rule and texts on the same margins.
constexpr double kSide = 16 * kMm;
constexpr double kTop = 14 * kMm;
constexpr double kFooterRoom = 16 * kMm;  // from the sheet's bottom to where the content stops
constexpr double kFooterRule = 11 * kMm;  // from the sheet's bottom
constexpr double kCellPadding = 1.6 * kMm;
constexpr double kColumnPadding = 2 * kMm;
// Where the configuration gives the logo no size, and the most it may take
// (the configuration's sizes were meant for a report's whole header line).
constexpr double kLogoWidth = 45 * kMm, kLogoHeight = 24 * kMm;
constexpr double kLogoMaxWidth = 50 * kMm, kLogoMaxHeight = 26 * kMm;

const QColor kInk(0x1d, 0x23, 0x2b);
const QColor kAccent(0x1f, 0x3a, 0x5f);
const QColor kMuted(0x5b, 0x66, 0x73);
const QColor kRule(0xb8, 0xc2, 0xcc);
const QColor kShade(0xf1, 0xf4, 0xf8);
const QColor kWhite(Qt::white);

// The fonts, by role.
enum Font {
    // Each role indexes fonts_ and is what Item::font stores; FontCount must stay last, since it
    // sizes the font list.
    FirmName,
    FirmLine,
    Title,
    Number,
    Meta,
    Label,
    Value,
    TableHead,
    Body,
    TotalLabel,
    TotalValue,
    Heading,
    Footer,
    ContinuedFirm,
    FontCount
};

// The pixel size is in document units, which the painter draws in: 8.5 points give int(85.0 + 0.5)
// = 85 units.
QFont makeFont(double points, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    // Unhinted, so that a text measured here is as wide on every device.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setPixelSize(int(points * kPt + 0.5));
    f.setBold(bold);
    return f;
}

// One font per role at its role's index; the Builder and paint both read this list by index, so a
// role given no line here would get a default-constructed font.
std::vector<QFont> documentFonts() {
    std::vector<QFont> fonts(FontCount);
    fonts[FirmName] = makeFont(14, true);
    fonts[FirmLine] = makeFont(8.5, false);
    fonts[Title] = makeFont(18, true);
    fonts[Number] = makeFont(12, true);
    fonts[Meta] = makeFont(9, false);
    fonts[Label] = makeFont(8, true);
    fonts[Value] = makeFont(9.5, false);
    fonts[TableHead] = makeFont(8.5, true);
    fonts[Body] = makeFont(9, false);
    fonts[TotalLabel] = makeFont(10, false);
    fonts[TotalValue] = makeFont(13, true);
    fonts[Heading] = makeFont(9, true);
    fonts[Footer] = makeFont(7.5, false);
    fonts[ContinuedFirm] = makeFont(11, true);
    return fonts;
}

// The logo on white: PDF/A keeps no transparency, and a transparent logo
// would otherwise print on black.
QImage loadLogo(const QString& path) {
    // A missing path or an unreadable file answers a null image, and firstHeader then leaves the
    // logo out and starts the firm at the left margin.
    if (path.isEmpty() || !QFileInfo::exists(path)) return {};
    const QImage image(path);
    if (image.isNull()) return {};
    // The picture is drawn over a white RGB32 canvas, so its transparent pixels come out white and
    // the result carries no alpha channel.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter p(&flat);
    p.drawImage(0, 0, image);
    return flat;
}

}  // namespace

// A4 in document units: about 5953 by 8419.
QSizeF QuoteDocumentPages::a4() {
    return {210 * kMm, 297 * kMm};
}

// Places the items page by page, going over to a new page when the next
// block does not fit.
class QuoteDocumentPages::Builder {
public:
    // The content area lies between the side margins and from kTop down to kFooterRoom above the
    // sheet's bottom, leaving the room that itemsOf fills with the footer.
    Builder(QuoteDocumentPages& pages, const QuoteDocument& d) : out_(pages), d_(d) {
        left_ = kSide;
        right_ = out_.sheet_.width() - kSide;
        bottom_ = out_.sheet_.height() - kFooterRoom;
    }

    void build() {
        // A page must exist first, since add always appends to the last page; each later step
        // starts at the y the previous one left.
        newPage();
        firstHeader();
        client();
        table();
        total();
        observation();
    }

private:
    // The fonts come from the pages object, filled before the Builder runs, so measuring and
    // painting use the same fonts.
    const QFont& font(int role) const { return out_.fonts_[std::size_t(role)]; }
    double lineHeight(int role) const { return QFontMetricsF(font(role)).lineSpacing(); }
    double widthOf(const QString& text, int role) const {
        return QFontMetricsF(font(role)).horizontalAdvance(text);
    }

    // The text in lines no wider than the width: broken between words, a
    // word wider than a line broken between letters; its own line breaks
    // kept. Nothing is ever cut off.
    QStringList wrapped(const QString& text, int role, double width) const {
        // Runs of spaces collapse, as empty words are skipped. A word wider than the width is cut
        // into letter runs: where abc fits but abcd does not, abcdef becomes abc then def, and def
        // starts the next line so later words may join it. An empty text or empty paragraph still
        // yields one empty line, which takes a line's height.
        const QFontMetricsF metrics(font(role));
        QStringList lines;
        for (const QString& paragraph : text.split(u'\n')) {
            QString line;
            for (QString word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
                const QString joined = line.isEmpty() ? word : line + u' ' + word;
                if (metrics.horizontalAdvance(joined) <= width) {
                    line = joined;
                    continue;
                }
                if (!line.isEmpty()) lines << line;
                line.clear();
                while (metrics.horizontalAdvance(word) > width) {
                    // At least one letter per line, even when a single letter is wider than the
                    // width, so the cutting always ends.
                    qsizetype fits = 1;
                    while (fits < word.size() && metrics.horizontalAdvance(word.left(fits + 1)) <= width) ++fits;
                    lines << word.left(fits);
                    word = word.mid(fits);
                }
                line = word;
            }
            lines << line;
        }
        return lines;
    }

    // Items go to the current, last page.
    void add(Item item) { out_.pages_.back().push_back(std::move(item)); }
    void text(const QRectF& rect, const QString& t, int role, const QColor& colour,
              int alignment = Qt::AlignLeft | Qt::AlignTop) {
        add({Kind::Text, rect, t, role, colour, alignment, 0});
    }
    // The lines one below the other from the top; answers the height taken.
    double lines(const QStringList& ls, double x, double y, double width, int role,
                 const QColor& colour, int alignment = Qt::AlignLeft) {
        // The height answered is the line step times the count, so an empty list takes no height;
        // each line becomes its own single-line text item.
        const double step = lineHeight(role);
        for (const QString& l : ls) {
            text(QRectF(x, y, width, step), l, role, colour, alignment | Qt::AlignTop);
            y += step;
        }
        return step * ls.size();
    }
    void fill(const QRectF& rect, const QColor& colour) { add({Kind::Fill, rect, {}, 0, colour, 0, 0}); }
    // A negative from or to stands for the left or right margin; the line is stored as a
    // zero-height rectangle, drawn from its top-left to its bottom-right.
    void rule(double y, const QColor& colour, double width, double from = -1, double to = -1) {
        add({Kind::Line, QRectF(QPointF(from < 0 ? left_ : from, y), QPointF(to < 0 ? right_ : to, y)),
             {}, 0, colour, 0, width});
    }

    void newPage() {
        out_.pages_.emplace_back();
        y_ = kTop;
    }
    // Callers check this before placing a block so that the block is not split between pages.
    bool fits(double height) const { return y_ + height <= bottom_; }
    // A new page opening with the firm and the quote's number.
    void continuedPage() {
        // The firm's name, in up to 60% of the width, and the number, right-aligned over the whole
        // width, share one row; a rule and a 5 mm gap follow before the content.
        newPage();
        const double h = lineHeight(ContinuedFirm);
        text(QRectF(left_, y_, (right_ - left_) * 0.6, h), d_.firmName, ContinuedFirm, kAccent);
        text(QRectF(left_, y_, right_ - left_, h),
             QStringLiteral("Orçamento nº %1 (continuação)").arg(d_.number), Meta, kMuted,
             Qt::AlignRight | Qt::AlignVCenter);
        y_ += h + 2 * kMm;
        rule(y_, kAccent, 0.8 * kPt);
        y_ += 5 * kMm;
    }

    void firstHeader() {
        const double top = y_;
        double firmX = left_;
        double logoBottom = top;
        if (!out_.logo_.isNull()) {
            // The configured size, or the default box; never beyond it, the
            // picture's proportions kept.
            const double boxW = d_.logoWidthCm > 0 ? std::min(d_.logoWidthCm * 10 * kMm, kLogoMaxWidth) : kLogoWidth;
            // Centimetres times ten give millimetres: a configured 3 cm height is 30 mm, capped at
            // 26 mm. Scaling keeps the picture's ratio inside the box: a 400 by 100 picture in the
            // default 45 by 24 mm box is drawn 45 by 11.25 mm.
            const double boxH = d_.logoHeightCm > 0 ? std::min(d_.logoHeightCm * 10 * kMm, kLogoMaxHeight) : kLogoHeight;
            const QSizeF size = QSizeF(out_.logo_.size()).scaled(boxW, boxH, Qt::KeepAspectRatio);
            add({Kind::Logo, QRectF(QPointF(left_, top), size), {}, 0, {}, 0, 0});
            // The firm's text starts 5 mm right of the logo; without a logo it stays at the left
            // margin and logoBottom stays at top.
            firmX = left_ + size.width() + 5 * kMm;
            logoBottom = top + size.height();
        }
        // The quote's block on the right, as wide as its widest text.
        const QString title = QStringLiteral("ORÇAMENTO");
        const QString number = QStringLiteral("Nº ") + d_.number;
        // An absent date or validity gives an empty string, which measures zero wide and is not
        // drawn, so it neither widens the block nor takes a line.
        const QString date = d_.date.isEmpty() ? QString() : QStringLiteral("Data: ") + d_.date;
        const QString valid =
            d_.validUntil.isEmpty() ? QString() : QStringLiteral("Válido até: ") + d_.validUntil;
        const double blockW = std::max({widthOf(title, Title), widthOf(number, Number),
                                        widthOf(date, Meta), widthOf(valid, Meta)}) + 1 * kMm;
        const double blockX = right_ - blockW;
        double by = top;
        const int right = Qt::AlignRight;
        by += lines({title}, blockX, by, blockW, Title, kAccent, right);
        by += lines({number}, blockX, by, blockW, Number, kInk, right);
        by += 1.5 * kMm;
        if (!date.isEmpty()) by += lines({date}, blockX, by, blockW, Meta, kInk, right);
        if (!valid.isEmpty()) by += lines({valid}, blockX, by, blockW, Meta, kInk, right);
        // The firm between the logo and the quote's block.
        const double firmW = std::max(blockX - 8 * kMm - firmX, 40 * kMm);
        double fy = top;
        fy += lines(wrapped(d_.firmName, FirmName, firmW), firmX, fy, firmW, FirmName, kAccent);
        fy += 1 * kMm;
        for (const QString& l : d_.firmLines) {
            // A line of several parts too long for the room: a line for
            // each part, rather than a label apart from its value.
            const QStringList parts = widthOf(l, FirmLine) <= firmW
                                          ? QStringList{l}
                                          : l.split(QStringLiteral(" · "));
            // A line with no separator splits into itself, and each part is still wrapped, so no
            // text is cut.
            for (const QString& part : parts)
                fy += lines(wrapped(part, FirmLine, firmW), firmX, fy, firmW, FirmLine, kMuted);
        }
        // The rule goes 4 mm below the tallest of the three columns: logo, quote block and firm.
        y_ = std::max({logoBottom, by, fy}) + 4 * kMm;
        rule(y_, kAccent, 1.5 * kPt);
        y_ += 6 * kMm;
    }

    void client() {
        // Without client rows there is neither heading nor box.
        if (d_.clientRows.empty()) return;
        const double width = right_ - left_;
        // 3 mm of padding inside the box on each side.
        const double inner = width - 2 * 3 * kMm;
        const double labelGap = 1.5 * kMm;
        // Each row's fields side by side, each its label then its value.
        struct Placed {
            // One field placed in a row; field points into d_'s client rows and is read only
            // within this call.
            double x, width, labelWidth;
            QStringList value;
            const DocumentField* field;
        };
        std::vector<std::vector<Placed>> rows;
        double height = 0;
        const double valueStep = lineHeight(Value);
        for (const auto& row : d_.clientRows) {
            std::vector<Placed> placed;
            // The row's width is shared evenly, less 6 mm between fields: on A4 inner is 172 mm,
            // so two fields get (172 − 6) / 2 = 83 mm each.
            const double fieldW = (inner - (row.size() - 1) * 6 * kMm) / row.size();
            double x = left_ + 3 * kMm;
            std::size_t lineCount = 1;
            for (const DocumentField& f : row) {
                const double labelW = widthOf(f.label + u':', Label) + labelGap;
                // The value wraps into what the field leaves after its label and the 1.5 mm gap.
                Placed p{x, fieldW, labelW, wrapped(f.value, Value, fieldW - labelW), &f};
                lineCount = std::max<std::size_t>(lineCount, std::size_t(p.value.size()));
                placed.push_back(std::move(p));
                x += fieldW + 6 * kMm;
            }
            // A row is as tall as its field with the most value lines, plus 1.2 mm; the drawing
            // pass below steps by the same amount, so rows land where they were measured.
            height += lineCount * valueStep + 1.2 * kMm;
            rows.push_back(std::move(placed));
        }
        const double titleH = lineHeight(Heading);
        const double boxH = height + 2 * 2.5 * kMm;
        // The whole box is measured first so the heading and the box move to a continued page
        // together; the box itself is never split.
        if (!fits(titleH + boxH)) continuedPage();
        text(QRectF(left_, y_, width, titleH), QStringLiteral("CLIENTE"), Heading, kAccent);
        y_ += titleH + 1 * kMm;
        fill(QRectF(left_, y_, width, boxH), kShade);
        // A vertical accent bar, 2 pt wide, on the box's left edge: a Line item whose rectangle
        // has zero width.
        add({Kind::Line, QRectF(QPointF(left_, y_), QPointF(left_, y_ + boxH)), {}, 0, kAccent, 0, 2 * kPt});
        double ry = y_ + 2.5 * kMm;
        // Labels on the baseline of their values' first line.
        const double labelOffset = QFontMetricsF(font(Value)).ascent() - QFontMetricsF(font(Label)).ascent();
        for (const auto& row : rows) {
            std::size_t lineCount = 1;
            for (const Placed& p : row) {
                text(QRectF(p.x, ry + labelOffset, p.labelWidth, lineHeight(Label)), p.field->label + u':',
                     Label, kMuted);
                lines(p.value, p.x + p.labelWidth, ry, p.width - p.labelWidth, Value, kInk);
                lineCount = std::max<std::size_t>(lineCount, std::size_t(p.value.size()));
            }
            ry += lineCount * valueStep + 1.2 * kMm;
        }
        y_ += boxH + 7 * kMm;
    }

    // The table's columns: every one but the description as wide as its
    // widest text, the description the rest.
    struct Column {
        QString heading;
        int alignment;
        double x = 0, width = 0;
    };
    std::array<Column, 6> columns() const {
        // Each fixed column is as wide as its heading or its widest value, plus 2 mm of padding
        // each side; the description takes what remains, at least 30 mm. With fixed columns
        // totalling 120 mm on A4, the description gets 178 − 120 = 58 mm.
        std::array<Column, 6> c{{{QStringLiteral("Código"), Qt::AlignLeft},
                                 {QStringLiteral("Descrição"), Qt::AlignLeft},
                                 {QStringLiteral("Un."), Qt::AlignLeft},
                                 {QStringLiteral("Quantidade"), Qt::AlignRight},
                                 {QStringLiteral("Valor unit."), Qt::AlignRight},
                                 {QStringLiteral("Total"), Qt::AlignRight}}};
        for (std::size_t i = 0; i < c.size(); ++i) {
            if (i == 1) continue;
            double widest = widthOf(c[i].heading, TableHead);
            for (const DocumentLine& l : d_.lines) {
                // The pointers follow the headings' order, so index i reads the value for column
                // i.
                const QString* value[] = {&l.code, &l.description, &l.unit, &l.quantity, &l.unitValue, &l.total};
                widest = std::max(widest, widthOf(*value[i], Body));
            }
            c[i].width = widest + 2 * kColumnPadding;
        }
        double fixed = 0;
        for (std::size_t i = 0; i < c.size(); ++i)
            if (i != 1) fixed += c[i].width;
        c[1].width = std::max(right_ - left_ - fixed, 30 * kMm);
        double x = left_;
        // Columns are placed edge to edge from the left margin, in heading order.
        for (Column& column : c) {
            column.x = x;
            x += column.width;
        }
        return c;
    }

    void tableHeading(const std::array<Column, 6>& c) {
        // The bar is one heading line plus cell padding above and below, the same headH that table
        // reserves.
        const double h = lineHeight(TableHead) + 2 * kCellPadding;
        fill(QRectF(left_, y_, right_ - left_, h), kAccent);
        for (const Column& column : c)
            text(QRectF(column.x + kColumnPadding, y_, column.width - 2 * kColumnPadding, h),
                 column.heading, TableHead, kWhite, column.alignment | Qt::AlignVCenter);
        y_ += h;
    }

    void table() {
        const std::array<Column, 6> c = columns();
        const double headH = lineHeight(TableHead) + 2 * kCellPadding;
        const double step = lineHeight(Body);
        bool shaded = false;
        bool headed = false;
        for (const DocumentLine& l : d_.lines) {
            // A row is as tall as its wrapped description; every other cell is one line, placed
            // level with the description's first line.
            const QStringList description =
                wrapped(l.description, Body, c[1].width - 2 * kColumnPadding);
            const double h = description.size() * step + 2 * kCellPadding;
            // A page's first row must leave room for the heading as well, so a heading never ends
            // a page alone.
            if (!fits(h + (headed ? 0 : headH))) {
                continuedPage();
                headed = false;
            }
            if (!headed) {
                tableHeading(c);
                headed = true;
                // Shading restarts on each page, so every page's first row is unshaded and every
                // second row after it is shaded.
                shaded = false;
            }
            if (shaded) fill(QRectF(left_, y_, right_ - left_, h), kShade);
            shaded = !shaded;
            // The description has no cell pointer; it is drawn from its wrapped lines instead.
            const QString* cells[] = {&l.code, nullptr, &l.unit, &l.quantity, &l.unitValue, &l.total};
            for (std::size_t i = 0; i < c.size(); ++i) {
                const double x = c[i].x + kColumnPadding, w = c[i].width - 2 * kColumnPadding;
                if (i == 1) {
                    lines(description, x, y_ + kCellPadding, w, Body, kInk);
                } else {
                    text(QRectF(x, y_ + kCellPadding, w, step), *cells[i], Body, kInk,
                         c[i].alignment | Qt::AlignTop);
                }
            }
            y_ += h;
            // A thin rule under each row, the last included.
            rule(y_, kRule, 0.4 * kPt);
        }
    }

    void total() {
        // The box is the amount's line with 2.2 mm above and below; the check also counts the 2 mm
        // gap taken above it.
        const double h = lineHeight(TotalValue) + 2 * 2.2 * kMm;
        if (!fits(h + 2 * kMm)) continuedPage();
        y_ += 2 * kMm;
        const QString amount = QStringLiteral("R$ ") + d_.total;
        const QString label = QStringLiteral("Total do orçamento");
        // The box fits both texts plus 14 mm: 3 mm inside each end and 8 mm between label and
        // amount.
        const double boxW = widthOf(amount, TotalValue) + widthOf(label, TotalLabel) + 14 * kMm;
        const QRectF box(right_ - boxW, y_, boxW, h);
        fill(box, kShade);
        rule(box.top(), kAccent, 1.2 * kPt, box.left(), box.right());
        const QRectF inner = box.adjusted(3 * kMm, 0, -3 * kMm, 0);
        text(inner, label, TotalLabel, kMuted, Qt::AlignLeft | Qt::AlignVCenter);
        // Label and amount share the inner rectangle, one aligned left and the other right.
        text(inner, amount, TotalValue, kAccent, Qt::AlignRight | Qt::AlignVCenter);
        y_ += h + 8 * kMm;
    }

    void observation() {
        // A blank or space-only observation is left out, heading and all.
        if (d_.observation.trimmed().isEmpty()) return;
        const double width = right_ - left_;
        const QStringList ls = wrapped(d_.observation, Body, width);
        const double titleH = lineHeight(Heading) + 1.5 * kMm;
        const double step = lineHeight(Body);
        // The heading stays with the observation's first line.
        if (!fits(titleH + step)) continuedPage();
        text(QRectF(left_, y_, width, lineHeight(Heading)), QStringLiteral("OBSERVAÇÕES"), Heading, kAccent);
        y_ += titleH;
        for (const QString& l : ls) {
            // Lines are checked one by one, so a long observation continues on continued pages.
            if (!fits(step)) continuedPage();
            // lines answers the height taken, but y_ is advanced here by the same single step.
            lines({l}, left_, y_, width, Body, kInk);
            y_ += step;
        }
    }

    QuoteDocumentPages& out_;
    const QuoteDocument& d_;
    double left_ = 0, right_ = 0, bottom_ = 0, y_ = 0;
};

// All members are set before the body builds, since the Builder reads the logo, the fonts and the
// sheet.
QuoteDocumentPages::QuoteDocumentPages(const QuoteDocument& document, const QSizeF& sheet)
    : logo_(loadLogo(document.logoPath)), fonts_(documentFonts()), sheet_(sheet) {
    // The footer's fixed text is made once; page numbers are added by itemsOf.
    footer_ = QStringLiteral("Orçamento nº %1").arg(document.number);
    if (!document.firmName.isEmpty()) footer_ += QStringLiteral(" · ") + document.firmName;
    Builder(*this, document).build();
}

std::vector<QuoteDocumentPages::Item> QuoteDocumentPages::itemsOf(int page) const {
    // Pages count from 1; an out-of-range page gives no items, so paint draws nothing and texts
    // answers an empty list.
    if (page < 1 || page > pageCount()) return {};
    // A copy, so footer items are never stored in pages_ and the count shown is the one after
    // building.
    std::vector<Item> items = pages_[std::size_t(page - 1)];
    // The footer rule sits 11 mm above the sheet's bottom, inside the 16 mm kept free; both footer
    // texts share a 5 mm band 1.5 mm below it, one left and one right.
    const double ruleY = sheet_.height() - kFooterRule;
    items.push_back({Kind::Line, QRectF(QPointF(kSide, ruleY), QPointF(sheet_.width() - kSide, ruleY)),
                     {}, 0, kRule, 0, 0.5 * kPt});
    const QRectF footer(kSide, ruleY + 1.5 * kMm, sheet_.width() - 2 * kSide, 5 * kMm);
    items.push_back({Kind::Text, footer, footer_, Footer, kMuted, Qt::AlignLeft | Qt::AlignTop, 0});
    items.push_back({Kind::Text, footer, QStringLiteral("Página %1 de %2").arg(page).arg(pageCount()),
                     Footer, kMuted, Qt::AlignRight | Qt::AlignTop, 0});
    return items;
}

void QuoteDocumentPages::paint(QPainter& painter, int page) const {
    // The state saved here is restored at the end, so the caller gets its font, pen and hints back
    // unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setBackgroundMode(Qt::TransparentMode);
    for (const Item& item : itemsOf(page)) {
        switch (item.kind) {
            case Kind::Text:
                painter.setFont(fonts_[std::size_t(item.font)]);
                painter.setPen(item.colour);
                // Single-line drawing: wrapping was done while building, so each text item is one
                // line.
                painter.drawText(item.rect, item.alignment | Qt::TextSingleLine, item.text);
                break;
            case Kind::Fill:
                painter.fillRect(item.rect, item.colour);
                break;
            case Kind::Line:
                // Flat caps stop a line exactly at its endpoints, so rules end on the margins.
                painter.setPen(QPen(item.colour, item.width, Qt::SolidLine, Qt::FlatCap));
                // A horizontal rule has a zero-height rectangle and the client bar a zero-width
                // one; either way the line joins the two corners.
                painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
                break;
            case Kind::Logo:
                painter.drawImage(item.rect, logo_);
                break;
        }
    }
    painter.restore();
}

QStringList QuoteDocumentPages::texts(int page) const {
    // Only the text items, in painting order, which puts the footer's two texts last.
    QStringList out;
    for (const Item& item : itemsOf(page))
        if (item.kind == Kind::Text) out << item.text;
    return out;
}

}  // namespace corvane::reports
