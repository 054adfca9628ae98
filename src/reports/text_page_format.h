// A page of a text report as the preview shows it: the page's printer bytes
// turned into runs of text, each in one of four fixed-pitch fonts. Normal
// print uses font 1 and condensed print font 2; a page holding condensed
// print opens zoomed, in the larger-cell fonts 3 and 4, and zooming swaps
// 1 with 3 and 2 with 4.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

#include <vector>

namespace corvane::reports {

struct TextRun {
    int font = 1;  // 1 to 4
    QString text;  // line ends as "\n"
};

struct FormattedPage {
    bool zoomed = false;
    std::vector<TextRun> runs;
};

// The page's bytes (code page 850, CR LF line ends, control bytes 15, 18
// and 12 as given) formatted for the viewer. Form feeds are dropped.
FormattedPage formatTextPage(const QByteArray& page, char condensed = 15, char normal = 18,
                             char formFeed = 12);

// Toggles the zoomed state and swaps the fonts of every run.
void toggleZoom(FormattedPage& page);

// The viewer's font number n: "Courier New" (Liberation Mono here) of
// height and character width 17/9, 15/5, 15/10 and 15/6 pixels.
QFont textPreviewFont(int number);

}  // namespace corvane::reports
