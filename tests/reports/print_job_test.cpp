/*
 * Tests TPrintJob and TPrintPreview with a PDF file standing as the printer. Pages drawn into a
 * job are recorded as page files in the TEMP folder until End; the tests replay them with drawPage
 * at small scales and print them whole or by range. pdfinfo and pdftotext then read the results
 * back. The preview tests drive paging, the two-page view, zoom, keys and the wheel, modality over
 * a main window, and the rule that only one preview is open at a time. NoPrinterTest points
 * CUPS_SERVER at a socket that does not exist, so that no printer is known.
 */
#include "reports/preview_print_dialog.h"
#include "reports/print_job.h"
#include "reports/print_preview.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include "reports_fixture.h"
#include "support/modal_driver.h"
#include "support/run_command.h"
#include "ui/fields/gui_test.h"

#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace corvane::reports {
namespace {

using corvane::test::runCommand;
using corvane::test::shellQuote;

class PrintJobTest : public ui::test::GuiTest {
protected:
    // TEMP is set before any job is built, so that pageFilesLeft sees the page files. The printer
    // choice has no queue name, only the PDF path, and black.png is a 10×10 square that SayBitmap
    // stretches.
    PrintJobTest() {
        qputenv("TEMP", QByteArray::fromStdString(temp.file("")));
        pdf = out.file("job.pdf");
        printer = {QString(), QString::fromStdString(pdf)};
        QImage black(10, 10, QImage::Format_RGB32);
        black.fill(Qt::black);
        black.save(QString::fromStdString(out.file("black.png")));
    }
    ~PrintJobTest() override { qunsetenv("TEMP"); }

    // Each page: its number as text, and a black square one inch from the
    // printable corner whose side grows with the page number.
    void drawPages(TPrintJob& job, int count) {
        // Pixels per inch across, the unit for every position below.
        const int inch = job.nLogPixelX();
        for (int page = 1; page <= count; ++page) {
            job.StartPage();
            // The text sits half an inch down; RecordedPagesReplayAtAnyScale looks for its ink
            // there.
            job.Say(inch / 2, 35, QStringLiteral("Página %1 de Corvane").arg(page),
                    job.font(QStringLiteral("COURIER NEW"), 10));
            // The side is inch × page / 2. Page 1 gives half an inch, page 2 one inch (so it spans
            // from one to two inches) and page 3 one and a half inches.
            job.SayBitmap(inch, inch, QString::fromStdString(out.file("black.png")),
                          inch * page / 2, inch * page / 2);
            job.EndPage();
        }
    }

    // Three drawn pages in a preview shown at a fixed size.
    std::unique_ptr<TPrintPreview> showThreePages(TPrintJob& job) {
        drawPages(job, 3);
        auto preview = TPrintPreview::open(job, nullptr);
        // open returns null when no preview can open, so only a real window is sized and shown.
        if (preview) {
            // A fixed size keeps the zoom and scroll bar results the same on every screen.
            preview->resize(900, 700);
            preview->show();
        }
        return preview;
    }

    // The layout text goes to standard output; shellQuote protects the path.
    std::string pdfText() const { return runCommand("pdftotext -layout " + shellQuote(pdf) + " -").out; }
    int pdfPages() const {
        const std::string info = runCommand("pdfinfo " + shellQuote(pdf)).out;
        const auto at = info.find("Pages:");
        // Returns -1 when pdfinfo prints no "Pages:" line, for example when there is no file. stoi
        // skips the spaces after the label, so "Pages:    3" gives 3.
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }
    QStringList pageFilesLeft() const {
        return QDir(QString::fromStdString(temp.file(""))).entryList(QDir::Files);
    }

    corvane::test::TempDir temp;
    corvane::test::TempDir out;
    std::string pdf;
    PrinterChoice printer;  // the test's PDF file
    // Records every message box in place of showing it.
    ui::ScriptedMessages messages;
};

TEST_F(PrintJobTest, RecordedPagesReplayAtAnyScale) {
    TPrintJob job(QStringLiteral("Clientes"), true, true, printer);
    ASSERT_TRUE(job.hasDevice());
    drawPages(job, 3);
    // One recorded page per StartPage/EndPage pair, with each page also held as a file in TEMP.
    ASSERT_EQ(job.aMeta().size(), 3);
    EXPECT_EQ(pageFilesLeft().size(), 3);
    const QSizeF paper = job.paperSize();
    const QPointF origin = job.printableOrigin();
    const int inch = job.nLogPixelX();
    // Two scales check that the replay follows the target size. At 0.1, a point 1.5 inches past
    // the origin lands at (origin + 1.5 × inch) × 0.1 image pixels.
    for (const double scale : {0.05, 0.1}) {
        SCOPED_TRACE(scale);
        const QSize size = (paper * scale).toSize();
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Page 2 is drawn into the whole image, so drawPage scales the recorded page to the
        // rectangle given.
        job.drawPage(painter, 2, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        // Page 2's square: from one inch to two inches past the corner.
        const auto at = [&](double x, double y) {
            // Maps inches past the printable origin to an image pixel and returns its gray level,
            // 0 for black and 255 for white.
            return qGray(image.pixel(int((origin.x() + x * inch) * scale),
                                     int((origin.y() + y * inch) * scale)));
        };
        // Points at 1.5 and 1.95 inches lie inside the square's one-to-two-inch span, so they must
        // be dark.
        EXPECT_LT(at(1.5, 1.5), 40);
        EXPECT_LT(at(1.95, 1.95), 40);
        // Points at 2.1 and 0.9 inches lie just outside the far and the near edge, so they must
        // stay white.
        EXPECT_GT(at(2.1, 2.1), 215);
        EXPECT_GT(at(0.9, 1.5), 215);
        // The text line half an inch down holds ink, the space above it none.
        int ink = 0, above = 0;
        // Samples from 0.1 to 2.5 inches in steps of 0.01, counting dark pixels at 0.56 inch (the
        // text band) and at 0.3 inch (clear paper).
        for (double x = 0.1; x < 2.5; x += 0.01) {
            ink += at(x, 0.5 + 0.06) < 128;
            above += at(x, 0.3) < 128;
        }
        EXPECT_GT(ink, 10);
        EXPECT_EQ(above, 0);
    }
    job.End();
    // End removes the page files that drawing left in TEMP.
    EXPECT_TRUE(pageFilesLeft().isEmpty());
}

TEST_F(PrintJobTest, RecordedPagesPrintToPdfAsText) {
    TPrintJob job(QStringLiteral("Clientes"), true, true, printer);
    drawPages(job, 3);
    ASSERT_TRUE(job.printPages({1, 2, 3}));
    EXPECT_EQ(pdfPages(), 3);
    const std::string text = pdfText();
    const auto first = text.find("Página 1 de Corvane");
    const auto third = text.find("Página 3 de Corvane");
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_NE(third, std::string::npos) << text;
    // The pages come out in order, so page 1's text precedes page 3's.
    EXPECT_LT(first, third);
}

TEST_F(PrintJobTest, AJobWithoutPreviewPrintsStraightAway) {
    // Without a preview the pages go straight to the printer when the job ends.
    TPrintJob job(QStringLiteral("Direto"), false, false, printer);
    for (int page = 1; page <= 2; ++page) {
        job.StartPage();
        job.Say(100, 35, QStringLiteral("Linha da página %1").arg(page));
        job.EndPage();
    }
    PRINT_END(job);
    EXPECT_EQ(pdfPages(), 2);
    EXPECT_NE(pdfText().find("Linha da página 2"), std::string::npos);
    // A direct job leaves no page files behind either.
    EXPECT_TRUE(pageFilesLeft().isEmpty());
}

TEST_F(PrintJobTest, ThePreviewPagesZoomsAndLetsGoOfItsFiles) {
    TPrintJob job(QStringLiteral("Clientes"), true, true, printer);
    {
        auto preview = showThreePages(job);
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("Clientes"));
        EXPECT_EQ(preview->pageLabel(), QStringLiteral("Página 1 / 3"));
        // At the first page a move back fails and stays put; the same holds for a move forward
        // from the last page.
        EXPECT_FALSE(preview->go(PageMove::Previous));
        EXPECT_TRUE(preview->go(PageMove::Next));
        EXPECT_TRUE(preview->go(PageMove::Next));
        EXPECT_EQ(preview->pageLabel(), QStringLiteral("Página 3 / 3"));
        EXPECT_FALSE(preview->go(PageMove::Next));
        // While one preview is shown, a second open returns null and tells the user why.
        EXPECT_FALSE(TPrintPreview::open(job, nullptr));  // one at a time
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text,
                  QStringLiteral("Já existe uma visualização de impressão aberta."));

        // twoPages reports that it switched, and the two sheets lie side by side without
        // overlapping.
        EXPECT_TRUE(preview->twoPages());
        EXPECT_TRUE(preview->isTwoPages());
        EXPECT_FALSE(preview->rightSheet().intersects(preview->leftSheet()));
        preview->go(PageMove::First);
        // A factor of 3 zooms, drops the two-page view and gives both scroll bars a range.
        preview->setFactor(3);
        EXPECT_TRUE(preview->isZoomed());
        EXPECT_FALSE(preview->isTwoPages());
        EXPECT_EQ(preview->factor(), 3);
        EXPECT_GT(preview->pageArea()->horizontalScrollBar()->maximum(), 0);
        EXPECT_GT(preview->pageArea()->verticalScrollBar()->maximum(), 0);
        // zoom while zoomed returns to the fitted view at factor 1, where there is nothing to
        // scroll.
        preview->zoom();
        EXPECT_FALSE(preview->isZoomed());
        EXPECT_EQ(preview->factor(), 1);
        EXPECT_EQ(preview->pageArea()->horizontalScrollBar()->maximum(), 0);
        // The fitted sheet keeps the paper's shape.
        const QRect sheet = preview->leftSheet();
        EXPECT_NEAR(double(sheet.width()) / sheet.height(),
                    job.paperSize().width() / job.paperSize().height(), 0.01);
        preview->close();
    }
    // Closing the preview keeps the three page files; only End deletes them.
    EXPECT_EQ(pageFilesLeft().size(), 3);
    job.End();
    EXPECT_TRUE(pageFilesLeft().isEmpty());
}

TEST_F(PrintJobTest, KeysAndTheWheelPageFittedSheetsAndScrollZoomedOnes) {
    TPrintJob job(QStringLiteral("Clientes"), true, true, printer);
    {
        auto preview = showThreePages(job);
        ASSERT_TRUE(preview);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
        QScrollArea* area = preview->pageArea();
        // Sends a vertical wheel event at viewport point (50, 50). In Qt's units, 120 is one
        // notch.
        const auto wheel = [&](int delta) {
            QWheelEvent event(QPointF(50, 50), area->viewport()->mapToGlobal(QPointF(50, 50)),
                              QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(area->viewport(), &event);
        };
        const struct {
            Qt::Key key;
            int page;
        } moves[] = {{Qt::Key_PageDown, 2}, {Qt::Key_End, 3}, {Qt::Key_PageUp, 2}, {Qt::Key_Home, 1}};
        for (const auto& m : moves) {
            QTest::keyClick(area, m.key);
            EXPECT_EQ(preview->pageNumber(), m.page) << m.key;
        }
        wheel(-120);  // towards the user: the next page
        EXPECT_EQ(preview->pageNumber(), 2);
        wheel(120);
        EXPECT_EQ(preview->pageNumber(), 1);

        preview->setFactor(3);
        QScrollBar* down = area->verticalScrollBar();
        QScrollBar* across = area->horizontalScrollBar();
        // Once zoomed, End and Home scroll both bars to their ends and leave the page unchanged.
        QTest::keyClick(area, Qt::Key_End);
        EXPECT_EQ(down->value(), down->maximum());
        EXPECT_EQ(across->value(), across->maximum());
        EXPECT_EQ(preview->pageNumber(), 1);  // zoomed, keys scroll the page
        QTest::keyClick(area, Qt::Key_Home);
        EXPECT_EQ(down->value(), 0);
        EXPECT_EQ(across->value(), 0);
        // A zoomed wheel turn scrolls down and does not turn the page.
        wheel(-120);
        EXPECT_GT(down->value(), 0);
        EXPECT_EQ(preview->pageNumber(), 1);
        preview->close();
    }
    job.End();
}

TEST_F(PrintJobTest, AModalPreviewStandsInForTheMainWindowUntilItCloses) {
    QMainWindow mainWindow;
    mainWindow.show();
    TPrintJob job(QStringLiteral("Clientes"), true, true, printer);
    drawPages(job, 2);
    auto preview = TPrintPreview::open(job, &mainWindow);
    bool hidden = false;
    // The zero-delay timer fires inside exec's modal loop. It notes whether the main window is
    // hidden, then closes the preview so that exec returns.
    QTimer::singleShot(0, preview.get(), [&] {
        hidden = !mainWindow.isVisible();
        preview->close();
    });
    preview->exec();
    EXPECT_TRUE(hidden);
    // The main window is shown again once the preview closes.
    EXPECT_TRUE(mainWindow.isVisible());
}

TEST_F(PrintJobTest, AOnePageReportHasNoCountAndNoTwoPageView) {
    TPrintJob job(QStringLiteral("Ficha"), true, true, printer);
    drawPages(job, 1);
    auto preview = TPrintPreview::open(job, nullptr);
    // A single page has no " / n" count, and the two-page view refuses to switch on.
    EXPECT_EQ(preview->pageLabel(), QStringLiteral("Página 1"));
    EXPECT_FALSE(preview->twoPages());
    EXPECT_FALSE(preview->isTwoPages());
    preview->print();  // at once, without the page box
    EXPECT_EQ(pdfPages(), 1);
}

TEST_F(PrintJobTest, ARangeOfTwoPagesPrintsExactlyThoseInOneDocument) {
    TPrintJob job(QStringLiteral("Clientes"), true, true, printer);
    drawPages(job, 5);
    auto preview = TPrintPreview::open(job, nullptr);
    PreviewPrintDialog dialog(1, 5, preview.get());
    dialog.choiceButton(PreviewPrintDialog::Range)->setChecked(true);
    dialog.fromField()->setText(QStringLiteral("2"));
    dialog.toField()->setText(QStringLiteral("3"));
    // A range from 2 to 3 on a five-page job gives exactly pages 2 and 3.
    ASSERT_EQ(dialog.pages(), (std::vector<int>{2, 3}));
    ASSERT_TRUE(preview->printPages(dialog.pages()));
    EXPECT_EQ(pdfPages(), 2);
    const std::string text = pdfText();
    EXPECT_NE(text.find("Página 2 de Corvane"), std::string::npos);
    EXPECT_NE(text.find("Página 3 de Corvane"), std::string::npos);
    EXPECT_EQ(text.find("Página 1 de Corvane"), std::string::npos);
    EXPECT_EQ(text.find("Página 4 de Corvane"), std::string::npos);
}

// A print service that is not there knows no printer.
class NoPrinterTest : public PrintJobTest {
protected:
    // Nothing creates this socket, so the print client reaches no server. The empty printer choice
    // leaves no PDF path either, which is why no file may appear.
    NoPrinterTest() {
        qputenv("CUPS_SERVER", QFile::encodeName(QString::fromStdString(out.file("nenhum.sock"))));
        printer = {};
    }
    ~NoPrinterTest() override { qunsetenv("CUPS_SERVER"); }

    static inline const QString kNoPrinter =
        QStringLiteral("Não há nenhuma impressora instalada neste computador.\n"
                       "Instale uma impressora para poder imprimir.");
};

TEST_F(NoPrinterTest, APreviewOpensOnAnA4SheetAndOnlyPrintingFromItIsRefused) {
    TPrintJob job(QStringLiteral("Clientes"), true, true, printer);
    // With a preview the job still has a device. Without a printer it falls back to an A4 sheet,
    // 210 × 297 mm.
    ASSERT_TRUE(job.hasDevice());
    EXPECT_FALSE(job.hasPrinter());
    EXPECT_EQ(job.nHorzSize(), 210);
    EXPECT_EQ(job.nVertSize(), 297);
    drawPages(job, 2);
    // Without a printer there is no range of pages to ask for.
    bool rangeAsked = false;
    QTimer watch;
    // Polls every 5 ms for a page-range dialog and rejects any that appears, noting that it was
    // asked.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* range = qobject_cast<PreviewPrintDialog*>(QApplication::activeModalWidget())) {
            rangeAsked = true;
            range->reject();
        }
    });
    watch.start(5);
    int pagesShown = 0;
    // The value 99 makes the check below fail if the callback never runs.
    std::size_t boxesBeforePrinting = 99;
    // PRINT_END brings up the preview; the callback then prints from it and closes it.
    corvane::test::whenOpen<TPrintPreview>([&](TPrintPreview* preview) {
        pagesShown = preview->pageCount();
        boxesBeforePrinting = messages.shown.size();
        preview->print();
        preview->close();
    });
    PRINT_END(job);
    EXPECT_EQ(pagesShown, 2);
    // No box appears while the preview is open. The single box comes from print and is a stop
    // message.
    EXPECT_EQ(boxesBeforePrinting, 0u);
    EXPECT_FALSE(rangeAsked);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::Stop);
    EXPECT_EQ(messages.shown[0].text, kNoPrinter);
    EXPECT_TRUE(pageFilesLeft().isEmpty());
    // The page files are gone and no PDF was written.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
}

TEST_F(NoPrinterTest, AJobToBePrintedTellsTheUserAndMakesNothing) {
    TPrintJob job(QStringLiteral("Clientes"), false, false, printer);
    // A job without a preview and without a printer has no device. Drawing calls are still
    // accepted, and PRINT_END shows the message once.
    EXPECT_FALSE(job.hasDevice());
    job.StartPage();
    job.Say(10, 10, QStringLiteral("nada"));
    job.EndPage();
    PRINT_END(job);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::Stop);
    EXPECT_EQ(messages.shown[0].text, kNoPrinter);
    EXPECT_TRUE(pageFilesLeft().isEmpty());
}

}  // namespace
}  // namespace corvane::reports
