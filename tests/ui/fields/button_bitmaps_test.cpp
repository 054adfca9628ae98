#include "ui/fields/bitmap_button.h"
#include "ui/fields/button_bitmaps.h"

#include "gui_test.h"
#include "support/qt_printing.h"
#include "support/temp_dir.h"

#include <QImage>

#include <gtest/gtest.h>

namespace corvane::ui {
namespace {

QDir folderOf(const corvane::test::TempDir& dir) {
    return QDir(QString::fromStdString(dir.path().string()));
}

// A picture no drawn bitmap looks like.
QImage sitePicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 250));
    return image;
}

bool samePixels(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

// Puts the working folder back after every test.
class ButtonBitmaps : public test::GuiTest {
protected:
    ~ButtonBitmaps() override { QDir::setCurrent(startFolder); }
    const QString startFolder = QDir::currentPath();
};

TEST_F(ButtonBitmaps, EveryNameHasAPictureOfItsOwn) {
    std::vector<QImage> drawn;
    for (const QString& name : kButtonBitmapNames) {
        const QImage image = drawnButtonBitmap(name);
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_EQ(image.size(), QSize(kButtonBitmapSide, kButtonBitmapSide));
        // Something is drawn, and each picture differs from the others.
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
        EXPECT_GT(opaque, kButtonBitmapSide * kButtonBitmapSide / 10) << name.toStdString();
        for (const auto& other : drawn) EXPECT_FALSE(samePixels(image, other)) << name.toStdString();
        drawn.push_back(image);
    }
    EXPECT_TRUE(drawnButtonBitmap(QStringLiteral("BMPNADA")).isNull());
    EXPECT_TRUE(buttonBitmap(QStringLiteral("BMPNADA"), QDir::temp()).isNull());
}

TEST_F(ButtonBitmaps, ABitmapFileOfTheSameNameInTheWorkingFolderReplacesThePicture) {
    corvane::test::TempDir dir;
    const QImage site = sitePicture({32, 24});
    ASSERT_TRUE(site.save(folderOf(dir).filePath(QStringLiteral("bmpNovo.BMP")), "BMP"));
    // A file that is no bitmap leaves the drawn picture in place.
    corvane::test::writeFile(dir.file("BMPEXCLUIR.bmp"), "not a bitmap");

    EXPECT_TRUE(samePixels(buttonBitmap(BMPNOVO, folderOf(dir)).toImage(), site));
    EXPECT_TRUE(samePixels(buttonBitmap(BMPEXCLUIR, folderOf(dir)).toImage(),
                           drawnButtonBitmap(BMPEXCLUIR)));
    EXPECT_TRUE(samePixels(buttonBitmap(BMPFECHAR, folderOf(dir)).toImage(),
                           drawnButtonBitmap(BMPFECHAR)));

    // Buttons look in the folder the program runs in, and show the site's
    // bitmap at its own size.
    ASSERT_TRUE(QDir::setCurrent(folderOf(dir).path()));
    BitmapButton button(QStringLiteral("    Novo"), BMPNOVO);
    EXPECT_EQ(button.text(), "Novo");
    EXPECT_EQ(button.iconSize(), QSize(32, 24));
    EXPECT_TRUE(samePixels(button.icon().pixmap(QSize(32, 24)).toImage(), site));
}

}  // namespace
}  // namespace corvane::ui
