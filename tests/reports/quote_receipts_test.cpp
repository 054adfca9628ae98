// The quote receipt in its three widths: the text each makes (golden files,
// byte for byte), lines that always fit their width, the sums, the
// refusals, the copies, the page breaks of the 80-column receipt, and the
// narrow receipts' text file, PDF and graphic printer outputs.
#include "station/config/ini_file.h"
#include "station/this_station.h"
#include "business/reports/accent_stripping.h"
#include "reports/cp850.h"
#include "business/reports/fitted_line.h"
#include "reports/print_job.h"
#include "reports/print_preview.h"
#include "business/reports/quote_receipt_layout.h"
#include "reports/quote_receipts.h"
#include "reports/report_table.h"
#include "reports/text_preview.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"

#include "quote_printout_test.h"
#include "reports_fixture.h"
#include "support/modal_driver.h"
#include "support/run_command.h"
#include "support/station_fixture.h"
#include "ui/fields/gui_test.h"

#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>
#include <filesystem>

namespace corvane::reports {
namespace {

using corvane::test::readFile;
using corvane::test::runCommand;
using corvane::test::shellQuote;

using test::cents;
using test::linesOf;

// Returns the last blank-separated word of a line, or an empty string for a blank line. The tests
// use it to read the amount that ends an item row, which cents() then turns into an integer.
QString lastWord(const QString& line) {
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.last();
}

// The fitted line is 13 + 1 + 9 + 1 + 9 = 33 columns. Each amount takes the width of its picture
// after "@E ", so "9,999.999" and "99,999.99" give nine columns each, shown with '.' as the
// thousands mark and ',' as the decimal mark.
TEST(FittedLine, AnAmountTooWideDropsItsMarksThenTakesRoomFromTheColumnsBeforeIt) {
    // Only the two amounts change between cases, so each expected string shows how the same
    // columns absorb a wider value.
    const auto line = [](double first, double second) {
        return FittedLine()
            .text(QStringLiteral("Descrição longa"), 13, 5)
            .text(QStringLiteral(" "), 1)
            .amount(first, QStringLiteral("@E 9,999.999"))
            .text(QStringLiteral(" "), 1)
            .amount(second, QStringLiteral("@E 99,999.99"))
            .toString();
    };
    // Traced case by case: 1.234,500 and 99.999,99 fit as they are. 123.456,78 is ten characters,
    // so its mark goes. 1234567,89 is still ten, so the quantity's leading blank gives a column.
    // With 12345,678 filling the quantity, 12345678,90 takes two columns from the description (13
    // to 11). 123456789012,00 would need six more and prints as nine asterisks, the description
    // keeping its 13.
    const struct {
        double first;
        double second;
        const char* expected;
    } cases[] = {
        // Both fit their pictures.
        {1234.5, 99999.99, "Descrição lon 1.234,500 99.999,99"},
        // 123.456,78 is ten characters with its mark, nine without.
        {1, 123456.78, "Descrição lon     1,000 123456,78"},
        // 1.234.567,89 needs one more column: the quantity's blanks give it.
        {1, 1234567.89, "Descrição lon    1,000 1234567,89"},
        // The quantity is wide too: the description gives.
        {12345.678, 12345678.9, "Descrição l 12345,678 12345678,90"},
        // More than the description may give: asterisks.
        {12345.678, 123456789012.0, "Descrição lon 12345,678 *********"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const QString shown = line(c.first, c.second);
        EXPECT_EQ(shown, QString::fromUtf8(c.expected));
        // Whatever was dropped or borrowed, the line keeps its 33 columns.
        EXPECT_EQ(shown.size(), 33);
    }
}

// Every client text is a long run of one character (up to 200), the observation is 300 characters
// and amounts reach eleven whole digits, so a layout that let any value push a line past its width
// fails here.
TEST(ReceiptLayout, EveryLineIsAsWideAsTheReceiptWhateverTheValues) {
    ReceiptQuote quote;
    quote.code = QStringLiteral("0000000001");
    quote.status = QStringLiteral("A");
    // The client's fields are filled in order with oversized strings; the three trailing fields
    // are left empty.
    quote.client = ReceiptClient{QStringLiteral("000001"), QString(60, u'Ç'), QString(30, u'9'),
                                 QString(30, u'9'), QString(60, u'e'), QString(20, u'1'),
                                 QString(40, u'b'), QString(40, u'c'), QString(40, u'd'),
                                 QStringLiteral("SPX"), QString(20, u'1'), QString(20, u'2'),
                                 QString(200, u'o'), {}, {}, {}};
    quote.observation = QString(300, u'x');
    quote.total = 99999999999.99;
    // Five quantities times five unit values give 25 items per layout. Products such as
    // 9999999999.999 × 99999999999.99 are far beyond any column, so these items exercise the
    // overflow path as well as the fitting one.
    const double quantities[] = {0.001, 1, 1234.567, 99999.999, 9999999999.999};
    const double values[] = {0.01, 3.33, 99999.99, 1234567.89, 99999999999.99};
    // Three widths by two item layouts make six layouts, each measured on every kind of line it
    // produces.
    for (const int width : {80, 48, 40}) {
        for (const bool twoLines : {false, true}) {
            const QuoteReceiptLayout layout(width, twoLines);
            // The opening, both headings, the totals and the signature block are gathered with the
            // items so that every kind of line is measured, not only item rows.
            QStringList lines = layout.opening(quote) + layout.columnHeading() +
                                layout.continuedHeading() + layout.totals(quote, true) +
                                layout.signature(quote, 3);
            for (const double q : quantities) {
                for (const double v : values) {
                    ReceiptItem item{QStringLiteral("0000000001"), QString(50, u'D'),
                                     QStringLiteral("UNIDADE"), q, v, q * v};
                    lines += layout.item(item);
                }
            }
            for (const QString& line : lines) {
                SCOPED_TRACE(line.toStdString());
                // Lines may be shorter than the width; only going past it fails.
                EXPECT_LE(line.size(), width);
            }
        }
    }
}

// These amounts fit their columns once marks are dropped or blanks borrowed, so none may turn into
// asterisks.
TEST(ReceiptLayout, AmountsTheStripsCanHoldNeverShowAsAsterisks) {
    // A seven-digit line total, a quantity of five whole digits and three
    // decimals, a seven-digit unit value: on every layout of every width.
    const ReceiptItem items[] = {
        {QStringLiteral("0000000001"), QStringLiteral("Item"), QStringLiteral("UN"), 1, 1234567.89,
         1234567.89},
        {QStringLiteral("0000000002"), QStringLiteral("Item"), QStringLiteral("UN"), 12345.678, 10,
         123456.78},
        {QStringLiteral("0000000003"), QStringLiteral("Item"), QStringLiteral("UN"), 15000, 219,
         3285000},
    };
    for (const int width : {80, 48, 40}) {
        for (const bool twoLines : {false, true}) {
            const QuoteReceiptLayout layout(width, twoLines);
            for (const ReceiptItem& item : items) {
                // The joined rows end with the item's total in both layouts, so the last word is
                // the total even when an item takes two rows.
                const QString printed = layout.item(item).join(u'\n');
                SCOPED_TRACE(printed.toStdString());
                EXPECT_FALSE(printed.contains(u'*'));
                // llround keeps floating error out of the cents: 1234567.89 * 100 may not be
                // exact, but it rounds to 123456789.
                EXPECT_EQ(cents(lastWord(printed)), std::llround(item.total * 100));
            }
            ReceiptQuote quote;
            quote.total = 99999999999.99;
            // A quote with only its total set is enough for totals(). value(1) gives an empty
            // string if there are fewer than two lines, so the size check fails instead of reading
            // past the end.
            const QString total = layout.totals(quote, false).value(1);
            EXPECT_EQ(total.size(), width);
            // After the last colon the total shows without thousands marks, 14 characters, the
            // same on every width.
            EXPECT_EQ(total.section(u':', -1).trimmed(), QStringLiteral("99999999999,99"));
        }
    }
}

// A quote of the client 000007 with `count` lines of item 0000000104: line
// i has quantity i and unit value 1.
void addLongQuote(const std::string& folder, const char* code, int count) {
    // total adds quantity × 1 over the lines, so it is 1 + 2 + … + count: 1830 for 60 lines and
    // 1035 for 45, the totals the paging and graphic-printer tests look for.
    double total = 0;
    std::vector<test::RecordFields> lines;
    for (int i = 1; i <= count; ++i) {
        lines.push_back({{"IOR_CodORC", code},
                         {"IOR_CodIte", "0000000104"},
                         {"IOR_Sequen", QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')).toStdString()},
                         {"IOR_Quant", double(i)},
                         {"IOR_Valor", 1.0}});
        total += i;
    }
    test::addRecords(folder + "/IOR00.DBF", lines);
    test::addRecords(folder + "/ORC00.DBF", {{{"ORC_Codigo", code},
                                             {"ORC_CodCli", "000007"},
                                             {"ORC_Data", engine::Date::fromYmd(2008, 3, 17)},
                                             {"ORC_Situ", "A"},
                                             {"ORC_Total", total}}});
}

using test::withGoldenDate;

// Each print() call replaces shown and asked with what that call alone produced, so checks never
// see messages or questions of an earlier call.
class QuoteReceiptsTest : public test::QuotePrintoutTest {
protected:
    // The receipt of the quote to the output, the file dialog answered with
    // the file; the messages shown are kept.
    void print(ReportOutput output, const char* code, int copies = 1,
               const std::string& file = {}) {
        // Every file question during the run is answered with `file`.
        ui::ScriptedFileDialogs dialogs(
            [&](const ui::FileDialogRequest&) { return QString::fromStdString(file); });
        ui::ScriptedMessages boxes;
        // Runs as if from the menu, with the copy count passed through to the report.
        kQuoteReceipt.run(output, {QString::fromLatin1(code), kReceiptFromMenu, copies});
        // Copied out before the scripted dialogs and message boxes are destroyed at the end of
        // print().
        shown = boxes.shown;
        asked = dialogs.asked.size();
    }

    // A new file each time: no question about replacing it.
    std::string toFile(const char* code, const std::string& file) {
        std::filesystem::remove(file);
        print(ReportOutput::TextFile, code, 1, file);
        // The text goes through withGoldenDate so it can be compared byte for byte with
        // test::golden.
        return withGoldenDate(readFile(file));
    }

    // The port LPT1 mapped to a file the copies are appended to.
    std::string port() {
        // The port file is emptied first, so what is read back holds only this print's copies;
        // config.ini then maps LPT1 to it.
        const std::string file = out("porta.prn");
        corvane::test::writeFile(file, "");
        station::IniFile ini(out("config.ini"));
        ini.setValue("PORTAS", "LPT1", file);
        ini.save();
        return file;
    }

    std::vector<ui::ShownMessage> shown;
    std::size_t asked = 0;
};

// One row per golden file: the width, whether narrow items take two rows, and whether the quote's
// observation is printed.
struct ReceiptCase {
    int width;
    bool twoLines;
    bool observation;
    const char* golden;
};
// The 80-column receipt has one item layout.
const ReceiptCase kReceiptCases[] = {
    {80, false, true, "comprovante80.txt"},
    {80, true, true, "comprovante80.txt"},
    {80, false, false, "comprovante80_sem_obs.txt"},
    {80, true, false, "comprovante80_sem_obs.txt"},
    {48, false, true, "comprovante48_1linha.txt"},
    {48, true, true, "comprovante48_2linhas.txt"},
    {48, false, false, "comprovante48_1linha_sem_obs.txt"},
    {48, true, false, "comprovante48_2linhas_sem_obs.txt"},
    {40, false, true, "comprovante40_1linha.txt"},
    {40, true, true, "comprovante40_2linhas.txt"},
    {40, false, false, "comprovante40_1linha_sem_obs.txt"},
    {40, true, false, "comprovante40_2linhas_sem_obs.txt"},
};

// Each case rebuilds the configuration and writes to a fresh file named after its golden file, so
// one case's output never leaks into the next.
TEST_F(QuoteReceiptsTest, EachWidthAndLayoutWritesItsGoldenText) {
    for (const ReceiptCase& c : kReceiptCases) {
        SCOPED_TRACE(c.golden);
        configure(c.width, c.twoLines, c.observation);
        const std::string text = toFile(test::kReceiptQuote, out(c.golden));
        EXPECT_EQ(text, test::golden(c.golden));
        // A successful text file shows exactly one message and asks for the file name exactly
        // once.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, QStringLiteral("Arquivo Gerado com Sucesso"));
        EXPECT_EQ(asked, 1u);
        // The menu's screen had opened nothing the receipt needed.
        EXPECT_TRUE(station::workspace().areas().empty());
    }
}

// Works on the golden files themselves, checking that the expected text is consistent with its own
// widths and sums.
TEST_F(QuoteReceiptsTest, LinesFitTheWidthAndTheItemsAddUpToTheTotal) {
    for (const ReceiptCase& c : kReceiptCases) {
        SCOPED_TRACE(c.golden);
        const QStringList lines = linesOf(test::golden(c.golden));
        for (const QString& line : lines) EXPECT_LE(line.size(), c.width) << line.toStdString();
        // QStringList::indexOf with a regular expression needs the whole line to match. The
        // heading row is the first that begins with "Cod.Item" (optionally after a blank) or with
        // "Descricao ".
        const qsizetype heading = lines.indexOf(QRegularExpression(QStringLiteral("( ?Cod\\.Item|Descricao ).*")));
        const qsizetype total = lines.indexOf(QRegularExpression(QStringLiteral("Valor Total\\..*")));
        ASSERT_GT(heading, 0);
        ASSERT_GT(total, heading);
        // The 80-column receipt has one item layout whatever twoLines says, so only the narrow
        // ones step two rows per item.
        const bool twoLines = c.twoLines && c.width != 80;
        // first is 2 rows past the heading, or 3 in two-row layouts. There the loop starts one row
        // later, on each item's second row, which ends with the total. Row total - 1 is left out
        // as the row just above the total line.
        const qsizetype first = heading + (twoLines ? 3 : 2);
        std::int64_t sum = 0;
        int items = 0;
        for (qsizetype i = first + (twoLines ? 1 : 0); i < total - 1; i += twoLines ? 2 : 1) {
            EXPECT_FALSE(lines[i].contains(u'*')) << lines[i].toStdString();
            sum += cents(lastWord(lines[i]));
            ++items;
        }
        EXPECT_EQ(items, 5);
        // 452799292 cents is 4.527.992,92, the five item totals added as integers; the printed
        // total must equal that sum exactly.
        EXPECT_EQ(sum, 452799292);
        EXPECT_EQ(cents(lines[total].section(u':', -1).trimmed()), sum);
        // The whole observation on every width: the strips too.
        const QString text = lines.join(u'\n');
        // " FIM" is looked for as the sign that the observation was printed to its end; it must be
        // absent when the case prints no observation.
        EXPECT_EQ(text.contains(QStringLiteral(" FIM")), c.observation);
    }
}

TEST_F(QuoteReceiptsTest, QuotesThatCannotBePrintedAreRefusedWithNothingPrinted) {
    // Quote 0000000047 is refused with a different sentence on the 80-column receipt than on the
    // narrow ones, so all three widths are listed.
    const struct {
        const char* code;
        int width;
        const char* message;
    } cases[] = {
        {"0000000099", 48, "Orçamento não Cadastrado"},
        {"0000000045", 80, "Orçamento foi Cancelado não pode ser impresso"},
        {"0000000046", 40, "Orçamento Transformado em Venda, não pode ser impresso"},
        {"0000000047", 80, "Não existe nenhum item nesse orçamento que possa ser impresso"},
        {"0000000047", 48, "Não existe nenhum item nesse Orçamento para que possa ser impresso"},
        {"0000000047", 40, "Não existe nenhum item nesse Orçamento para que possa ser impresso"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        configure(c.width, true, true);
        print(ReportOutput::TextFile, c.code, 1, out("recusado.txt"));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(shown[0].title, QStringLiteral("Erro"));
        EXPECT_EQ(asked, 0u);
        // Each refusal shows one "Erro" message, asks no file name, creates no file and leaves no
        // table open.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(out("recusado.txt"))));
        EXPECT_TRUE(station::workspace().areas().empty());
    }
    // A column count of 60, set directly rather than through configure(), is refused before any
    // file is asked for, with a message naming the count.
    station::settings().receipt.columns = QStringLiteral("60");
    print(ReportOutput::TextFile, test::kReceiptQuote, 1, out("recusado.txt"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("60 colunas"))) << shown[0].text.toStdString();
    EXPECT_EQ(asked, 0u);
}

// The copy count multiplies what reaches the printer port but not what the screen or a text file
// receives.
TEST_F(QuoteReceiptsTest, EachCopyIsAWholePrintoutAndTheScreenShowsOne) {
    for (const int width : {80, 48}) {
        SCOPED_TRACE(width);
        configure(width, false, true);
        // port() empties the file anew for each width, so each pass reads back only its own four
        // copies.
        const std::string file = port();
        print(ReportOutput::Printer, test::kReceiptQuote, 4);
        EXPECT_TRUE(shown.empty());
        const std::string printed = withGoldenDate(readFile(file));
        const std::string one = test::golden(width == 80 ? "comprovante80.txt" : "comprovante48_1linha.txt");
        // Four copies are four whole receipts back to back, each identical to the golden text.
        EXPECT_EQ(printed, one + one + one + one);
    }

    int previews = 0;
    QTimer closer;
    // The preview appears while print() runs, so a timer polling every 5 ms finds it, counts it
    // and closes it.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* preview = qobject_cast<TTextPreview*>(w); preview && preview->isVisible()) {
                ++previews;
                // Four copies still give one preview of one page.
                EXPECT_EQ(preview->pageCount(), 1);
                preview->close();
            }
        }
    });
    closer.start(5);
    print(ReportOutput::Screen, test::kReceiptQuote, 4);
    closer.stop();
    EXPECT_EQ(previews, 1);

    // A file is made once, its name asked once.
    print(ReportOutput::TextFile, test::kReceiptQuote, 4, out("copias.txt"));
    EXPECT_EQ(asked, 1u);
    EXPECT_EQ(shown.size(), 1u);
    // The file holds one receipt, not four.
    EXPECT_EQ(withGoldenDate(readFile(out("copias.txt"))), test::golden("comprovante48_1linha.txt"));
}

TEST_F(QuoteReceiptsTest, AQuoteWithoutClientHasNoClientBlockAndABlankName) {
    for (const int width : {80, 48, 40}) {
        SCOPED_TRACE(width);
        configure(width, true, true);
        // With no feed lines, the last two lines are the rule and the name line, which the checks
        // below read by position.
        station::settings().receipt.feedLines = 0;
        const QStringList lines = linesOf(toFile("0000000043", out("sem_cliente.txt")));
        // No line may start with a client-block label when the quote has no client.
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^(Cliente|RG/I|CPF|Telefone|Fone)"))).size(), 0);
        // Without feed lines the strip ends with the (blank) name.
        EXPECT_EQ(lines.last(), QString(width == 80 ? 50 : width, u' '));
        EXPECT_TRUE(lines[lines.size() - 2].startsWith(QStringLiteral("_____")));
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Retirar no balcao +$"))).size(), 1);
    }
    // A client code that names no client: the block, blank.
    configure(48, true, true);
    const QStringList lines = linesOf(toFile("0000000044", out("cliente_sumido.txt")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Cliente:000099/") + QString(30, u' ')));
    EXPECT_TRUE(lines.contains(QStringLiteral("RG/I.Estadual:") + QString(20, u' ')));
}

TEST_F(QuoteReceiptsTest, TheEightyColumnReceiptBreaksItsPagesWithHeaderAndHeading) {
    // 60 items, whose quantities add up to the 1.830,00 checked on page two.
    addLongQuote(station.dir.path().string(), "0000000048", 60);
    configure(80, false, false);
    const std::string text = toFile("0000000048", out("paginas.txt"));
    // The text file is CP850. Decoding it first and then splitting on form feed (character 12)
    // gives one part per page plus what follows the last form feed.
    const QStringList pages = unicodeFromCp850(QByteArray::fromStdString(text)).split(QChar(12));
    ASSERT_EQ(pages.size(), 3);  // two pages, the file ends with the last form feed
    const QStringList first = pages[0].split(QStringLiteral("\r\n"));
    const QStringList second = pages[1].split(QStringLiteral("\r\n"));
    // Page 1: the empty first row, the header, the quote, the client block,
    // rule, heading, rule, and items up to row 58.
    EXPECT_EQ(first.filter(QRegularExpression(QStringLiteral("^0000000104 "))).size(), 58 - 5 - 1 - 6 - 3);
    // Page two repeats the header, with the page number in row 3, then the title and the column
    // heading between two rules. Items start at row 8.
    EXPECT_TRUE(second[3].endsWith(QStringLiteral("Pagina:002")));
    EXPECT_EQ(second[4].trimmed(), QStringLiteral("Orcamento"));
    EXPECT_EQ(second[5], QString(80, u'-'));
    EXPECT_TRUE(second[6].startsWith(QStringLiteral(" Cod.Item  Descricao do Item")));
    EXPECT_EQ(second[7], QString(80, u'-'));
    EXPECT_TRUE(second[8].startsWith(QStringLiteral("0000000104 ")));
    EXPECT_EQ(second.filter(QRegularExpression(QStringLiteral("^0000000104 "))).size(), 60 - 43);
    EXPECT_TRUE(second.filter(QRegularExpression(QStringLiteral("^Valor Total\\.+: +1\\.830,00$"))).size() == 1)
        << pages[1].toStdString();
}

// The graphic printer kind must not change the text file, and running with it must leave the
// setting as it was.
TEST_F(QuoteReceiptsTest, TheGraphicKindMakesTheSameFileAndStaysGraphic) {
    station::settings().printer.kind = QStringLiteral("G");
    // One case of each width, mixing one-row and two-row layouts.
    for (const ReceiptCase& c : {kReceiptCases[0], kReceiptCases[5], kReceiptCases[8]}) {
        SCOPED_TRACE(c.golden);
        configure(c.width, c.twoLines, c.observation);
        EXPECT_EQ(toFile(test::kReceiptQuote, out(std::string("g_") + c.golden)), test::golden(c.golden));
        EXPECT_EQ(station::settings().printer.kind, QStringLiteral("G"));
    }
}

TEST_F(QuoteReceiptsTest, ItsPdfReadsBackAsItsTextWithItsAccentsOnASheetOfItsWidth) {
    // The 80-column receipt on A4; a narrow one on a strip of its columns.
    const struct {
        int width;
        const char* golden;
        double sheetWidth;
    } cases[] = {
        {80, "comprovante80.txt", 595},
        {48, "comprovante48_2linhas.txt", 20 + 48 * 6.6},
        {40, "comprovante40_2linhas.txt", 20 + 40 * 6.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        configure(c.width, true, true);
        const std::string pdf = out("comprovante" + std::to_string(c.width) + ".pdf");
        print(ReportOutput::Pdf, test::kReceiptQuote, 1, pdf);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, QStringLiteral("Arquivo PDF Gerado com Sucesso"));
        // pdfinfo reports the page count and the page size in points, width first.
        const QString info = QString::fromStdString(runCommand("pdfinfo " + shellQuote(pdf)).out);
        EXPECT_EQ(QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(info).captured(1),
                  QStringLiteral("1"));
        const double sheetWidth =
            QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x")).match(info).captured(1).toDouble();
        // Half a point of tolerance for rounding in what pdfinfo prints.
        EXPECT_NEAR(sheetWidth, c.sheetWidth, 0.5);
        // Line by line the text file's text, with the accents it loses.
        const QString text = QString::fromStdString(
            withGoldenDate(runCommand("pdftotext -layout " + shellQuote(pdf) + " -").out));
        const QString golden = unicodeFromCp850(QByteArray::fromStdString(test::golden(c.golden)));
        QStringList expected, got;
        for (const QString& l : golden.split(QStringLiteral("\r\n"))) {
            // Golden lines are compared with blanks collapsed and without the control characters
            // 18 and 12. Blank lines are left out on both sides because pdftotext spaces rows
            // differently.
            const QString printed = l.simplified().remove(QChar(18)).remove(QChar(12));
            if (!printed.isEmpty()) expected << printed;
        }
        for (const QString& l : text.split(u'\n'))
            if (!l.simplified().remove(QChar(12)).isEmpty()) got << CONVERTEOEM(l.simplified());
        EXPECT_EQ(got, expected);
        // The raw PDF text must still hold these accented words.
        for (const char* accented : {"Orçamento", "Situação", "Maria da Conceição",
                                     "Instalação e configura", "aprovação"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(accented))) << accented;
    }
}

TEST_F(QuoteReceiptsTest, OnAGraphicPrinterAStripGoesOnOverTheNextSheet) {
    // 45 items make the 48-column strip run past one sheet.
    addLongQuote(station.dir.path().string(), "0000000049", 45);
    station::settings().printer.kind = QStringLiteral("G");
    configure(48, true, false);
    const std::string printed = out("impresso.pdf");
    // The printer choice sends the graphic output to a PDF file, which pdfinfo and pdftotext then
    // read back.
    setPrinterChoice({QString(), QString::fromStdString(printed)});
    print(ReportOutput::Printer, "0000000049", 1);
    EXPECT_TRUE(shown.empty());
    const QString info = QString::fromStdString(runCommand("pdfinfo " + shellQuote(printed)).out);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +2\n")))) << info.toStdString();
    const std::string text = runCommand("pdftotext " + shellQuote(printed) + " -").out;
    // Every item's amounts arrive, the last one on the second sheet.
    EXPECT_NE(text.find("45,000"), std::string::npos);
    EXPECT_NE(text.find("1.035,00"), std::string::npos);
}

// A client remark typed on several lines prints on its one line: a bare
// line feed would break the row and the page's count of rows.
TEST_F(QuoteReceiptsTest, AClientRemarkOnSeveralLinesPrintsOnItsOneLine) {
    const std::string folder = station.dir.path().string();
    // CLI_OBS mixes a CRLF pair, a bare line feed and a tab.
    test::addRecords(folder + "/CLI00.DBF",
                     {{{"CLI_Codigo", "000009"},
                       {"CLI_Nome", "Ana Lima"},
                       {"CLI_OBS", "Entregar de manhã.\r\nLigar antes.\n\tPortão azul."}}});
    test::addRecords(folder + "/ORC00.DBF", {{{"ORC_Codigo", "0000000060"},
                                              {"ORC_CodCli", "000009"},
                                              {"ORC_Data", engine::Date::fromYmd(2008, 3, 17)},
                                              {"ORC_Situ", "A"},
                                              {"ORC_Total", 1.5}}});
    test::addRecords(folder + "/IOR00.DBF", {{{"IOR_CodORC", "0000000060"},
                                              {"IOR_CodIte", "0000000104"},
                                              {"IOR_Sequen", "001"},
                                              {"IOR_Quant", 1.0},
                                              {"IOR_Valor", 1.5}}});
    configure(80, false, false);
    const std::string printed = toFile("0000000060", out("observacao.txt"));
    // Every line feed in the file must follow a carriage return; at > 0 also keeps printed[at - 1]
    // inside the string.
    for (std::size_t at = printed.find('\n'); at != std::string::npos;
         at = printed.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && printed[at - 1] == '\r') << "a bare line feed at " << at;
    const QStringList lines = linesOf(printed);
    const QStringList remark = lines.filter(QStringLiteral("Observacoes:"));
    ASSERT_EQ(remark.size(), 1);
    // The breaks and the tab become blanks. CRLF gives two ("manha.  Ligar"), and the line feed
    // plus tab gives two more. Accents are dropped as elsewhere in the text file.
    EXPECT_EQ(remark[0].trimmed(),
              QStringLiteral("Observacoes:Entregar de manha.  Ligar antes.  Portao azul."));
    for (const QString& line : lines) EXPECT_LE(line.size(), 80) << line.toStdString();
}

// Without any printer "Tela" still shows the receipt: the 80-column one on
// an A4 sheet, a narrow one on a strip as wide as its columns and as long as
// its rows.
TEST_F(QuoteReceiptsTest, WithoutAPrinterTheScreenShowsEachWidthOnItsPaper) {
    // CUPS is pointed at a socket path in the output folder that is never created, so no printer
    // can be found, and the printer choice is emptied.
    qputenv("CUPS_SERVER", QFile::encodeName(QString::fromStdString(out("nenhum.sock"))));
    setPrinterChoice({});
    station::settings().printer.kind = QStringLiteral("G");
    struct Paper {
        int width;
        // Bounds for the sheet width the preview reports.
        int minMillimetres, maxMillimetres;  // across
    };
    // A4 is 210 mm across; narrow strips fall in a range rather than an exact width.
    for (const Paper& p : {Paper{80, 210, 210}, Paper{48, 100, 125}, Paper{40, 85, 110}}) {
        SCOPED_TRACE(p.width);
        configure(p.width, false, true);
        int pages = 0, across = 0, along = 0;
        // The callback reads the preview's page count and the job's width and height, then closes
        // the preview.
        corvane::test::whenOpen<TPrintPreview>([&](TPrintPreview* preview) {
            pages = preview->pageCount();
            across = preview->job().nHorzSize();
            along = preview->job().nVertSize();
            preview->close();
        });
        print(ReportOutput::Screen, test::kReceiptQuote);
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(pages, 1);
        EXPECT_GE(across, p.minMillimetres);
        EXPECT_LE(across, p.maxMillimetres);
        if (p.width == 80) {
            EXPECT_EQ(along, 297);
        } else {
            // Six rows to the inch: the receipt's rows and no roll below them.
            const double rows = double(linesOf(test::golden(
                p.width == 48 ? "comprovante48_1linha.txt" : "comprovante40_1linha.txt")).size());
            // Six rows to the inch is 25.4 / 6 ≈ 4.23 mm per row, so 60 rows need at least 254 mm;
            // up to 25 mm more is allowed.
            EXPECT_GE(along, rows * 25.4 / 6);
            EXPECT_LE(along, rows * 25.4 / 6 + 25);
        }
    }
    // Undone so later tests see the default print server again.
    qunsetenv("CUPS_SERVER");
}

}  // namespace
}  // namespace corvane::reports
