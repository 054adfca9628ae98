// The four fonts every screen shares.
#pragma once

#include <QFont>

namespace corvane::ui {

struct Fonts {
    QFont OFONTEPADRAO;     // screens and labels
    QFont OFONTETITULO;     // titles, main-window labels
    QFont OFONTEGETS;       // entry fields, grid cells
    QFont OFONTEGETGRANDE;  // the quote screen's large total
};

// Makes the fonts; needs the application object.
void makeFonts();
const Fonts& fonts();

}  // namespace corvane::ui
