// Dialog units: the layout measure of dialog templates. A horizontal unit is
// a quarter of the dialog font's average character width, a vertical unit an
// eighth of its character height, so a template keeps its proportions
// whatever the font.
#pragma once

#include <QRect>
#include <QSize>

class QFont;

namespace corvane::ui {

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int averageCharWidth, int charHeight);

    int averageCharWidth() const { return averageCharWidth_; }
    int charHeight() const { return charHeight_; }

    int x(int units) const;
    int y(int units) const;
    QSize size(const QSize& units) const;
    QRect rect(const QRect& units) const;

private:
    int averageCharWidth_;
    int charHeight_;
};

// Horizontal dialog units of an input field wide enough for so many
// characters of its font: the widest letter each, so that any text of that
// length shows whole, plus the frame and margins.
int inputWidth(const DialogUnits& units, const QFont& inputFont, int characters);

}  // namespace corvane::ui
