// A data dialog as the screens build one, rendered as the user would see it.
// With CORVANE_RENDER_DIR set, the picture is saved there for a person to
// look at.
#include "support/gui_wait.h"
#include "ui/fields/template_dialog.h"
#include "ui/fields/vo_tget.h"

#include "gui_test.h"
#include "screen_fonts.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::ui {
namespace {

struct ItemData {
    QString code = QStringLiteral("0000000042");
    QString description = QStringLiteral("Parafuso sextavado 3/8\"") + QString(27, QLatin1Char(' '));
    QString group = QStringLiteral("0003");
    double value = 1234.5;
    QDate since = QDate(2008, 3, 17);
    QString postalCode = QStringLiteral("01.310-100");
};

class SampleDialog : public test::GuiTest {
protected:
    void SetUp() override {
        dialog.addTitleLine(QStringLiteral("Inclusão de Item"), test::titleFont());
        dialog.addLabel(QStringLiteral("Código:"), {8, 24, 50, 12});
        code = field(new VoTget(&data.code), {62, 24, 54, 12});
        code->setDisabledLegible(true);
        dialog.addLabel(QStringLiteral("Descrição:"), {8, 40, 50, 12});
        description = field(new VoTget(&data.description), {62, 40, 270, 12});
        dialog.addLabel(QStringLiteral("Grupo:"), {8, 56, 50, 12});
        field(new VoTget(&data.group), {62, 56, 30, 12});
        dialog.addButton(QString(), BMPBUSCAR, {94, 55, 16, 14}, [] {});
        dialog.addLabel(QStringLiteral("Valor:"), {8, 72, 50, 12});
        field(new VoTget(&data.value, QStringLiteral("@E 999,999,999.99")), {62, 72, 80, 12});
        dialog.addLabel(QStringLiteral("Desde:"), {160, 72, 40, 12});
        field(new VoTget(&data.since), {204, 72, 56, 12});
        dialog.addLabel(QStringLiteral("CEP:"), {8, 88, 50, 12});
        field(new VoTget(&data.postalCode, QStringLiteral("99.999-999")), {62, 88, 56, 12});
        dialog.addButton(QStringLiteral("    Gravar"), BMPGRAVAR, {230, 112, 60, 18}, [] {});
        dialog.addButton(QStringLiteral("      Fechar"), BMPFECHAR, {296, 112, 60, 18},
                         [this] { dialog.reject(); });
        dialog.show();
        ASSERT_TRUE(corvane::test::waitActive(&dialog));
        description->setFocus(Qt::TabFocusReason);
    }

    VoTget* field(VoTget* input, const QRect& units) {
        dialog.place(input, units)->setFont(test::fieldFont());
        return input;
    }

    // The colour inside a field, clear of its frame and its text.
    static QColor insideColour(const QImage& image, const QWidget* field) {
        const QRect r = field->geometry();
        return image.pixelColor(r.right() - 4, r.center().y());
    }

    // How many pixels of the field are as dark as text.
    static int darkPixels(const QImage& image, const QWidget* field) {
        int dark = 0;
        const QRect r = field->geometry().adjusted(3, 3, -3, -3);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) dark += image.pixelColor(x, y).value() < 80;
        return dark;
    }

    ItemData data;
    TemplateDialog dialog{QStringLiteral("Inclusão de Item"), {364, 136}, test::standardFont(),
                          nullptr};
    VoTget* code = nullptr;
    VoTget* description = nullptr;
};

TEST_F(SampleDialog, ShowsTheFocusedFieldInYellowAndTheDisabledOneLegibly) {
    const QImage image = dialog.grab().toImage();
    if (const QByteArray folder = qgetenv("CORVANE_RENDER_DIR"); !folder.isEmpty()) {
        image.save(QString::fromLocal8Bit(folder) + QStringLiteral("/sample_dialog.png"));
    }
    EXPECT_EQ(insideColour(image, description), QColor(255, 255, 215));
    EXPECT_NE(insideColour(image, code), QColor(255, 255, 215));
    // The disabled code field shows its text as darkly as an enabled field does.
    EXPECT_GT(darkPixels(image, code), 20);
}

}  // namespace
}  // namespace corvane::ui
