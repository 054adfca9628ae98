#include "ui/fonts.h"

#include <memory>

namespace corvane::ui {
namespace {

std::unique_ptr<Fonts> made;

// Heights are character heights in pixels, as the screens were laid out.
QFont font(const char* family, int pixels, bool bold) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

}  // namespace

void makeFonts() {
    made = std::make_unique<Fonts>(Fonts{font("Arial", 12, true), font("Arial", 16, true),
                                         font("Courier New", 13, false),
                                         font("Arial", 22, true)});
}

const Fonts& fonts() {
    if (!made) makeFonts();
    return *made;
}

}  // namespace corvane::ui
