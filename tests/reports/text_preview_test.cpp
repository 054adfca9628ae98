/*
 * Tests the text report preview against a report of three pages, each closed by a form feed,
 * followed by a tail with no form feed. It covers how the report splits and pages, the keys and
 * named actions, what closing deletes, the modal case over a main window, the refusals the preview
 * reports, printing page choices to a port that config.ini maps to a file, and the print box.
 * Standalone tests cover formatting a page into font runs, the four preview fonts and splitting
 * page lists. Each fixture test runs in a fresh working folder, with TMP pointed at its own
 * folder, and reads back the messages shown through messages.shown.
 */
#include "station/this_station.h"
#include "reports/page_choice.h"
#include "reports/text_page_view.h"
#include "reports/text_preview.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include "reports_fixture.h"
#include "ui/fields/gui_test.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace corvane::reports {
namespace {

using corvane::test::readFile;
using corvane::test::writeFile;

// Each page is its text followed by a form feed line, and print output is expected to match these
// strings byte for byte, form feeds included.
const std::string kPage1 = "Pagina um\r\nlinha\r\n\f\r\n";
const std::string kPage2 = "Pagina dois\r\n\f\r\n";
const std::string kPage3 = "Pagina tr\x88s\r\n\f\r\n";  // "ê" in code page 850

class TextPreviewTest : public ui::test::GuiTest {
protected:
    TextPreviewTest() {
        // TMP is redirected so that the files the preview makes land in temp, where
        // temporaryFiles() counts them; the destructor unsets it again.
        qputenv("TMP", QByteArray::fromStdString(temp.file("")));
        report = folder.file("REL.TXT");
        // The last piece, sobra, ends with no form feed: a paged preview drops it and the
        // whole-strip one keeps it.
        writeFile(report.toStdString(), kPage1 + kPage2 + kPage3 + "sobra\r\n");
    }
    ~TextPreviewTest() override { qunsetenv("TMP"); }

    // Builds a preview of the report for the given port; wholeStrip makes the whole file a single
    // page.
    std::unique_ptr<TTextPreview> open(const QString& port = QStringLiteral("LPT1"),
                                       bool wholeStrip = false) {
        TTextPreview::Options options;
        options.textFile = report;
        options.port = port;
        options.wholeStrip = wholeStrip;
        return std::make_unique<TTextPreview>(options, workspace, nullptr);
    }

    QStringList temporaryFiles() const {
        return QDir(temp.file("").c_str()).entryList(QDir::Files);
    }

    // Makes its directory the program's working folder for the test's life and clears it again on
    // destruction.
    test::WorkingFolder folder;
    corvane::test::TempDir temp;
    engine::Workspace workspace;
    QString report;
    ui::ScriptedMessages messages;
};

// go answers false when the page does not change: First and Previous on page 1, Next and Last on
// page 3.
TEST_F(TextPreviewTest, PagesEndAtFormFeedsAndTheLabelCountsThem) {
    auto preview = open();
    ASSERT_TRUE(preview->isReady());
    EXPECT_EQ(preview->pageCount(), 3);
    EXPECT_EQ(preview->pageLabel(), QStringLiteral("Página 1 / 3"));
    EXPECT_FALSE(preview->go(PageMove::First));
    EXPECT_FALSE(preview->go(PageMove::Previous));
    EXPECT_TRUE(preview->go(PageMove::Next));
    EXPECT_EQ(preview->pageLabel(), QStringLiteral("Página 2 / 3"));
    EXPECT_TRUE(preview->go(PageMove::Last));
    EXPECT_FALSE(preview->go(PageMove::Next));
    EXPECT_FALSE(preview->go(PageMove::Last));
    // The viewer holds only the current page, so the text read here is page 3 alone.
    const QString shown = preview->viewer().document().toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Pagina três"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("sobra")));
    EXPECT_TRUE(preview->go(PageMove::First));
    EXPECT_EQ(preview->pageNumber(), 1);
}

TEST_F(TextPreviewTest, KeysAndMenusPageAndZoomAsTheButtonsDo) {
    auto preview = open();
    ASSERT_TRUE(preview->isReady());
    preview->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
    // viewer() gives a const reference, and key clicks need a plain widget pointer.
    QWidget* viewer = const_cast<TextPageView*>(&preview->viewer());
    // Each key and the page expected after it, in order; PageDown on page 3 stays on 3, and PageUp
    // then goes back to 2.
    const struct {
        Qt::Key key;
        int page;
    } moves[] = {{Qt::Key_PageDown, 2}, {Qt::Key_End, 3}, {Qt::Key_PageDown, 3},
                 {Qt::Key_PageUp, 2},   {Qt::Key_Home, 1}};
    for (const auto& m : moves) {
        QTest::keyClick(viewer, m.key);
        EXPECT_EQ(preview->pageNumber(), m.page) << m.key;
    }
    // Ctrl+Z zooms; the unzoom, bottom and exit actions are then reached by name, as a menu would
    // reach them.
    QTest::keyClick(viewer, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(preview->zoomed());
    // Zoomed, the paging keys move within the page.
    QTest::keyClick(viewer, Qt::Key_End);
    EXPECT_EQ(preview->pageNumber(), 1);
    preview->action(QStringLiteral("unzoom"))->trigger();
    EXPECT_FALSE(preview->zoomed());
    preview->action(QStringLiteral("bottom"))->trigger();
    EXPECT_EQ(preview->pageLabel(), QStringLiteral("Página 3 / 3"));
    preview->action(QStringLiteral("exit"))->trigger();
    EXPECT_FALSE(preview->isVisible());
}

TEST_F(TextPreviewTest, AReceiptOfFortyColumnsIsOnePage) {
    // With wholeStrip the form feeds no longer split pages, so the text after the last one is
    // shown too.
    auto preview = open(QStringLiteral("LPT1"), true);
    ASSERT_TRUE(preview->isReady());
    EXPECT_EQ(preview->pageCount(), 1);
    EXPECT_TRUE(preview->viewer().document().toPlainText().contains(QStringLiteral("sobra")));
}

TEST_F(TextPreviewTest, ClosingDeletesTheReportAndTheTemporaryFiles) {
    {
        auto preview = open();
        ASSERT_TRUE(preview->isReady());
        // While it is open the preview keeps two files in TMP; their names are joined into the
        // failure message to show which ones they are.
        EXPECT_EQ(temporaryFiles().size(), 2) << temporaryFiles().join(' ').toStdString();
        EXPECT_EQ(TTextPreview::openCount(), 1);
        preview->close();
    }
    // Closing and destroying the preview removes the report itself and every temporary file,
    // lowers the count of open previews and leaves no area open in the workspace.
    EXPECT_FALSE(QFile::exists(report));
    EXPECT_TRUE(temporaryFiles().isEmpty()) << temporaryFiles().join(' ').toStdString();
    EXPECT_EQ(TTextPreview::openCount(), 0);
    EXPECT_TRUE(workspace.areas().empty());
}

TEST_F(TextPreviewTest, AModalPreviewStandsInForTheMainWindowUntilItCloses) {
    QMainWindow mainWindow;
    mainWindow.resize(800, 600);
    mainWindow.show();
    TTextPreview::Options options;
    options.textFile = report;
    TTextPreview preview(options, workspace, &mainWindow);
    bool hidden = false;
    QSize size;
    // A zero timer fires only once exec has started its event loop, so it sees the main window as
    // the open modal preview leaves it, and then it closes the preview.
    QTimer::singleShot(0, &preview, [&] {
        hidden = !mainWindow.isVisible();
        size = preview.size();
        preview.close();
    });
    preview.exec();
    EXPECT_TRUE(hidden);
    // 790 × 595 against the 800 × 600 main window: 10 narrower and 5 lower.
    EXPECT_EQ(size, QSize(790, 595));
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_FALSE(QFile::exists(report));
}

TEST_F(TextPreviewTest, WhatCannotOpenIsToldAndLeavesTheReport) {
    {
        // The first setting lets one preview open and refuses the second, which shows the first
        // message; the setting of 5 is made before the scope ends.
        SET_TEXT_PREVIEW(false, 1, 2, true);
        auto first = open();
        auto second = open();
        EXPECT_FALSE(second->isReady());
        SET_TEXT_PREVIEW(false, 5, 2, true);
    }
    writeFile(report.toStdString(), kPage1);
    // FALTA.TXT was never written, so the open fails and the message names its full path.
    report = folder.file("FALTA.TXT");
    auto missing = open();
    EXPECT_FALSE(missing->isReady());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Não se podem abrir mais janelas de previsão."));
    EXPECT_EQ(messages.shown[1].text,
              QStringLiteral("O Arquivo %1, não pode ser aberto.").arg(report));
}

TEST_F(TextPreviewTest, PrintOrdersSendTheirPagesToThePortOneFileEach) {
    const std::string pages[] = {kPage1, kPage2, kPage3};
    // A page order, its list text, its range and copies, and the page numbers whose bytes the port
    // must receive, in that order.
    struct Case {
        PageChoice choice;
        const char* list;
        int from, to, copies;
        std::vector<int> expected;
    };
    // With the preview on page 2: All with two copies repeats the whole set, Even among three
    // pages is only 2, a list keeps the order typed, and the backward range 5-2 and page 9 beyond
    // the count give nothing, which leaves 2.
    const Case cases[] = {
        {PageChoice::All, "", 1, 1, 2, {1, 2, 3, 1, 2, 3}},
        {PageChoice::Current, "", 1, 1, 1, {2}},
        {PageChoice::Even, "", 1, 1, 1, {2}},
        {PageChoice::Odd, "", 1, 1, 1, {1, 3}},
        {PageChoice::Range, "", 2, 3, 1, {2, 3}},
        {PageChoice::List, "3,1-2", 1, 1, 1, {3, 1, 2}},
        {PageChoice::List, "5-2,2,9", 1, 1, 1, {2}},
    };
    auto preview = open();
    ASSERT_TRUE(preview->isReady());
    // Page 2 becomes current; Current prints it, and printing must leave it current.
    preview->go(PageMove::Next);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const std::string port = folder.dir.file("porta.prn");
        // The port file is emptied and LPT1 is mapped to it again in config.ini for each case, so
        // each case reads only its own output.
        writeFile(port, "");
        folder.mapPort("LPT1", port);
        TextPrintRequest request;
        request.order = {c.choice, preview->pageNumber(), c.from, c.to, QString::fromLatin1(c.list)};
        request.copies = c.copies;
        preview->print(request);
        std::string expected;
        for (const int p : c.expected) expected += pages[p - 1];
        EXPECT_EQ(readFile(port), expected);
        EXPECT_EQ(preview->pageNumber(), 2);
    }
    EXPECT_EQ(temporaryFiles().size(), 2);  // the page table only: each page file went
    // No message at all: every page reached the port.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TextPreviewTest, PrintingToARefusedPortStopsAtTheFirstPage) {
    // The mapped path lies in a folder that does not exist, so the port cannot be opened.
    folder.mapPort("LPT1", "/nonexistent/lp0");
    auto preview = open();
    TextPrintRequest request;
    request.copies = 3;
    preview->print(request);
    // Three copies are asked for, yet there is one message: printing gives up at the first failure
    // instead of failing once per page or copy.
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(TextPreviewTest, ThePrintBoxGivesTheChoiceTypedIn) {
    // The arguments are the port, current page 2 and page count 7.
    TextPrintDialog dialog(QStringLiteral("LPT1"), 2, 7, nullptr);
    EXPECT_TRUE(dialog.choiceButton(PageChoice::All)->isChecked());
    // The from, to and list fields stay disabled until the choice that uses them is checked.
    EXPECT_FALSE(dialog.fromField()->isEnabled());
    dialog.choiceButton(PageChoice::Range)->setChecked(true);
    EXPECT_TRUE(dialog.fromField()->isEnabled());
    EXPECT_FALSE(dialog.listField()->isEnabled());
    dialog.fromField()->setText(QStringLiteral("3"));
    dialog.copiesField()->setValue(4);
    TextPrintRequest request = dialog.request();
    EXPECT_EQ(request.order.choice, PageChoice::Range);
    EXPECT_EQ(request.order.from, 3);
    // To was not typed and stays at the page count, 7.
    EXPECT_EQ(request.order.to, 7);
    EXPECT_EQ(request.order.current, 2);
    EXPECT_EQ(request.copies, 4);
    dialog.choiceButton(PageChoice::List)->setChecked(true);
    dialog.listField()->setText(QStringLiteral("1,3,5-7"));
    // The list text passes through as typed; parsing it is left to printing.
    EXPECT_EQ(dialog.request().order.list, QStringLiteral("1,3,5-7"));

    TextPrintDialog onePage(QStringLiteral("LPT1"), 1, 1, nullptr);
    // With one page there is no even page to print.
    EXPECT_FALSE(onePage.choiceButton(PageChoice::Even)->isEnabled());
}

TEST(TextPageFormat, CondensedPrintOpensZoomedAndZoomSwapsTheFonts) {
    // Byte 0x0F starts a condensed run and 0x12 ends it; a page with condensed text opens zoomed,
    // with font 3 for normal text and font 4 for condensed text.
    FormattedPage page = formatTextPage(QByteArray("Normal \x0f" "condensado\x12 normal\r\n\f"));
    EXPECT_TRUE(page.zoomed);
    ASSERT_EQ(page.runs.size(), 3u);
    EXPECT_EQ(page.runs[0].font, 3);
    EXPECT_EQ(page.runs[1].font, 4);
    EXPECT_EQ(page.runs[1].text, QStringLiteral("condensado"));
    EXPECT_EQ(page.runs[2].font, 3);
    // CR LF becomes a line feed, and the form feed leaves no text in any run.
    EXPECT_EQ(page.runs[2].text, QStringLiteral(" normal\n"));
    // Unzooming maps font 3 to 1 and font 4 to 2.
    toggleZoom(page);
    EXPECT_FALSE(page.zoomed);
    EXPECT_EQ(page.runs[0].font, 1);
    EXPECT_EQ(page.runs[1].font, 2);

    // Without condensed text the page opens unzoomed in font 1, with code page 850 bytes decoded
    // as in kPage3.
    const FormattedPage plain = formatTextPage(QByteArray("S\x82rie\r\n"));
    EXPECT_FALSE(plain.zoomed);
    ASSERT_EQ(plain.runs.size(), 1u);
    EXPECT_EQ(plain.runs[0].font, 1);
    EXPECT_EQ(plain.runs[0].text, QStringLiteral("Série\n"));
}

TEST(TextPageFormat, TheFourFontsAreLiberationMonoInTheirCells) {
    // Pixel height and cell width for fonts 1 to 4: the zoomed fonts 3 and 4 are wider than 1 and
    // 2, and the condensed fonts 2 and 4 are narrower than 1 and 3.
    const int heights[] = {17, 15, 15, 15};
    const int widths[] = {9, 5, 10, 6};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const QFont font = textPreviewFont(n);
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Mono"));
        EXPECT_EQ(font.pixelSize(), heights[n - 1]);
        // The width is the advance of ten M divided by 10, so rounding on one glyph does not
        // decide it; half a pixel either way is allowed.
        EXPECT_NEAR(QFontMetricsF(font).horizontalAdvance(QStringLiteral("MMMMMMMMMM")) / 10,
                    widths[n - 1], 0.5);
    }
}

TEST(PageChoiceList, SplitsIntoNumbersAndPairs) {
    // The text is split on commas first, then each piece on hyphens: 1,3,5-7 gives [1], [3], [5,
    // 7].
    const std::vector<QStringList> pieces =
        STR2ARR2(QStringLiteral("1,3,5-7"), QLatin1Char(','), QLatin1Char('-'));
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], QStringList{QStringLiteral("1")});
    EXPECT_EQ(pieces[2], (QStringList{QStringLiteral("5"), QStringLiteral("7")}));
}

}  // namespace
}  // namespace corvane::reports
