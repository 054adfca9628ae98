/*
 * Turns a page's printer bytes into font-tagged text runs. Control bytes switch the current font,
 * and the bytes between them are decoded from CP850 with carriage returns dropped. Neighbouring
 * pieces in the same font merge into one run. textPreviewFont builds the QFont for a font number
 * from the cell table.
 */
#include "reports/text_page_format.h"

#include "reports/cp850.h"

#include <QFontMetricsF>

#include <array>
#include <cmath>

namespace corvane::reports {
namespace {

struct Cell {
    int height;
    int width;
};
// Height and width in pixels of fonts 1 to 4; textPreviewFont indexes this by number minus one,
// and at() throws for a number outside 1 to 4.
constexpr std::array<Cell, 4> kCells = {{{17, 9}, {15, 5}, {15, 10}, {15, 6}}};

void add(FormattedPage& page, int font, QString text) {
    // Empty pieces, such as the one flushed before a leading control byte, add no run.
    if (text.isEmpty()) return;
    if (!page.runs.empty() && page.runs.back().font == font) {
        page.runs.back().text += text;
    } else {
        page.runs.push_back({font, std::move(text)});
    }
}

}  // namespace

FormattedPage formatTextPage(const QByteArray& page, char condensed, char normal, char formFeed) {
    FormattedPage formatted;
    // The font pair is chosen once for the whole page, so any condensed byte puts the page in
    // fonts 3 and 4 throughout. For example, "AB\x0FCD\r\n\x12EF" gives the runs {3,"AB"},
    // {4,"CD\n"} and {3,"EF"}.
    formatted.zoomed = page.contains(condensed);
    const int normalFont = formatted.zoomed ? 3 : 1;
    const int condensedFont = formatted.zoomed ? 4 : 2;
    int font = normalFont;
    QByteArray pending;
    const auto flushPending = [&] {
        QString text = unicodeFromCp850(pending);
        text.remove(QLatin1Char('\r'));
        add(formatted, font, std::move(text));
        pending.clear();
    };
    for (const char byte : page) {
        if (byte == condensed || byte == normal) {
            flushPending();
            font = byte == condensed ? condensedFont : normalFont;
        } else if (byte != formFeed) {
            pending.append(byte);
        }
    }
    flushPending();
    return formatted;
}

void toggleZoom(FormattedPage& page) {
    page.zoomed = !page.zoomed;
    for (TextRun& run : page.runs) run.font = run.font > 2 ? run.font - 2 : run.font + 2;
}

QFont textPreviewFont(int number) {
    const Cell cell = kCells.at(std::size_t(number - 1));
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(cell.height);
    // The face's own width at this height, stretched to the cell's.
    const qreal natural = QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
    // Stretch is a percentage: an "M" 10 pixels wide in a 9-pixel cell gives 90.
    if (natural > 0) font.setStretch(int(std::lround(100.0 * cell.width / natural)));
    return font;
}

}  // namespace corvane::reports
