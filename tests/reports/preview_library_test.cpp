/*
 * Tests the preview library that both previews draw their captions, toolbar images and magnifier
 * cursor from. The first test loads it and checks a text for each listed number, two exact
 * captions, every named image and the cursor. The second test unregisters the compiled-in
 * resource, builds a text preview and a graphic preview, and checks that neither opens and that
 * the user sees the same message from each. It then registers the resource again so that later
 * loads find it; the two resource functions are declared here by hand.
 */
#include "reports/preview_library.h"
#include "reports/print_job.h"
#include "reports/print_preview.h"
#include "reports/text_preview.h"
#include "ui/message_box.h"

#include "reports_fixture.h"
#include "ui/fields/gui_test.h"

#include <QFile>

#include <gtest/gtest.h>

// The library as the program carries it.
int qInitResources_previa();
int qCleanupResources_previa();

namespace corvane::reports {
namespace {

class PreviewLibraryTest : public ui::test::GuiTest {};

TEST_F(PreviewLibraryTest, HoldsEveryNumberedTextImageAndTheCursor) {
    const PreviewLibrary* library = PreviewLibrary::load();
    ASSERT_NE(library, nullptr);
    // Numbers 1, 2, 4, 5 and 6 are not in the list, so nothing is checked about them.
    for (const int number : {3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                             24, 25, 26, 27, 28, 29, 30, 31}) {
        EXPECT_FALSE(library->text(number).isEmpty()) << number;
    }
    EXPECT_EQ(library->text(19), QStringLiteral("Página "));
    EXPECT_EQ(library->plainText(7), QStringLiteral("Primeira"));
    for (const char* image : {"primeira", "anterior", "proxima", "ultima", "ampliar", "reduzir",
                              "duaspaginas", "umapagina", "imprimir", "sair"}) {
        EXPECT_FALSE(library->image(QString::fromLatin1(image)).pixmap(24).isNull()) << image;
    }
    EXPECT_FALSE(library->magnifier().pixmap().isNull());
}

TEST_F(PreviewLibraryTest, WithoutItNeitherPreviewOpensAndTheUserIsTold) {
    test::WorkingFolder folder;
    corvane::test::TempDir temp;
    // Both temporary variables point at a fresh folder so that any page files the job writes land
    // there and not in the user's own temp folder.
    qputenv("TMP", QByteArray::fromStdString(temp.file("")));
    qputenv("TEMP", QByteArray::fromStdString(temp.file("")));
    const QString report = folder.file("REL.TXT");
    // A one-line report ended by a form feed, so the text preview would have a page to show if the
    // library were present.
    corvane::test::writeFile(report.toStdString(), "linha\r\n\f");
    ui::ScriptedMessages messages;
    // The resource stays unregistered only for the scoped block below. It is restored before any
    // ASSERT, so a failing assertion cannot leave later tests without the library.
    qCleanupResources_previa();
    {
        engine::Workspace workspace;
        TTextPreview::Options options;
        options.textFile = report;
        TTextPreview text(options, workspace, nullptr);
        EXPECT_FALSE(text.isReady());
        TPrintJob job(QStringLiteral("Clientes"), true, true, {QString(), folder.file("saida.pdf")});
        job.StartPage();
        job.EndPage();
        // A preview that cannot find its library returns null instead of a window.
        EXPECT_EQ(TPrintPreview::open(job, nullptr), nullptr);
    }
    qInitResources_previa();
    qunsetenv("TMP");
    qunsetenv("TEMP");
    // One box from each preview: the text one first, then the graphic one.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Previa.res não encontrado. Impossível continuar."));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Erro de Impressão"));
    EXPECT_EQ(messages.shown[1].text, messages.shown[0].text);
    EXPECT_EQ(messages.shown[1].kind, ui::MessageKind::Stop);
    // The failed text preview leaves its report file in place.
    EXPECT_TRUE(QFile::exists(report));  // nothing is deleted
    // Once the resource is registered again, load succeeds, so the earlier failure is not
    // remembered.
    EXPECT_NE(PreviewLibrary::load(), nullptr);
}

}  // namespace
}  // namespace corvane::reports
