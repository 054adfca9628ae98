// The frame's own rules: accents for text printers, header lines, the
// report file's name, and reading the text back line by line.
#include "business/reports/accent_stripping.h"
#include "station/this_station.h"
#include "reports/report_file_choice.h"
#include "reports/report_frame.h"
#include "reports/pdf_writer.h"
#include "business/reports/report_header.h"
#include "reports/text_to_pdf.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"

#include "reports_fixture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace corvane::reports {
namespace {

// CONVERTEOEM replaces only the accented letters in its list with plain ones; the second call
// shows that â, Â, À, ü, Ü and ñ pass through unchanged even though à is stripped.
TEST(AccentStripping, StripsTheKnownAccentsAndLeavesTheRest) {
    EXPECT_EQ(CONVERTEOEM(QStringLiteral("Orçamento Ação çáéÇÁÉÍÓÚíóúãõÃÕàêÊÔô")),
              QStringLiteral("Orcamento Acao caeCAEIOUiouaoAOaeEOo"));
    EXPECT_EQ(CONVERTEOEM(QStringLiteral("âÂÀüÜñ plain")), QStringLiteral("âÂÀüÜñ plain"));
}

// headerLines gives five lines: company and phone, a dash rule, date and page, the centred title,
// and the same rule again. The page number is padded to three digits, so 7 shows as 007.
TEST(ReportHeader, LinesFillTheirWidthAndTheDateLineIsOneShortOnGraphicPrinters) {
    const QDate date(2008, 3, 17);
    for (const int width : {80, 48, 40}) {
        for (const PrinterKind kind : {PrinterKind::Text, PrinterKind::Graphic}) {
            SCOPED_TRACE(width);
            const QStringList lines = headerLines(
                {width, kind, QStringLiteral("Título"), date, 7,
                 QStringLiteral("Empresa de Nome Muito Comprido Que Passa Dos Quarenta Caracteres"),
                 QStringLiteral("(11) 5555-0000")});
            ASSERT_EQ(lines.size(), 5);
            EXPECT_EQ(lines[0].size(), width);
            EXPECT_EQ(lines[1], QString(width, u'-'));
            EXPECT_EQ(lines[2].size(), kind == PrinterKind::Text ? width : width - 1);
            EXPECT_TRUE(lines[2].startsWith(QStringLiteral("17/03/2008 ")));
            EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" Página:007")));
            EXPECT_EQ(lines[3].trimmed(), QStringLiteral("Título"));
            EXPECT_EQ(lines[3].size(), width);
            EXPECT_EQ(lines[4], lines[1]);
        }
    }
    const QStringList eighty = headerLines({80, PrinterKind::Text, QStringLiteral("T"), date, 1,
                                            QStringLiteral("Loja"), QStringLiteral("123")});
    // At width 80 the company fills 64 columns, the phone adds 4 with its space, and 12 spaces pad
    // to 80.
    EXPECT_EQ(eighty[0], QStringLiteral("Loja").leftJustified(64) + QStringLiteral(" 123") +
                             QString(12, u' '));
    // One title character leaves 79 columns: 39 go to the left and the odd one goes to the right,
    // making 40.
    EXPECT_EQ(eighty[3], QString(39, u' ') + u'T' + QString(40, u' '));
}

// Only the file name is lower-cased, never its folders. Any copy of the chosen type's extension is
// taken out of the name and one is appended, so a.txt.b becomes a.b.txt and R.PDF.pdf becomes
// r.pdf. Another type's extension stays in the name, giving clientes.txt.pdf.
TEST(ReportFileName, TheFileNameIsLowerCasedAndGetsItsExtensionOnce) {
    const struct {
        const char* chosen;
        ReportFileType type;
        const char* expected;
    } cases[] = {
        {"/tmp/Rel.TXT", ReportFileType::Text, "/tmp/rel.txt"},
        {"/tmp/a.txt.b", ReportFileType::Text, "/tmp/a.b.txt"},
        {"/tmp/Relatorio", ReportFileType::Pdf, "/tmp/relatorio.pdf"},
        {"/tmp/R.PDF.pdf", ReportFileType::Pdf, "/tmp/r.pdf"},
        {"/home/Ana/Meus.txt.Relatorios/Vendas.TXT", ReportFileType::Text,
         "/home/Ana/Meus.txt.Relatorios/vendas.txt"},
        {"/Dados/Clientes.txt", ReportFileType::Pdf, "/Dados/clientes.txt.pdf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalisedReportName(QString::fromUtf8(c.chosen), c.type),
                  QString::fromUtf8(c.expected));
    }
}

// Uses a temporary folder as the working folder; texto() builds a path in its texto subfolder,
// where default report names go.
class ReportFileChoiceTest : public ::testing::Test {
protected:
    QString working() const { return QString::fromStdString(dir.path().string()); }
    QString texto(const char* name) const { return working() + QStringLiteral("/texto/") + QLatin1String(name); }

    corvane::test::TempDir dir;
};

// A chosen name is normalised and returned without any message box, and the dialog opens in the
// working folder's pdf subfolder, created first if missing.
TEST_F(ReportFileChoiceTest, TheDialogStartsInTheOutputsFolderMadeWhenMissing) {
    ui::ScriptedMessages boxes;
    ui::ScriptedFileDialogs dialogs([this](const ui::FileDialogRequest&) {
        return working() + QStringLiteral("/Pasta/Vendas.PDF");
    });
    EXPECT_EQ(chooseReportFile(ReportFileType::Pdf, working()),
              working() + QStringLiteral("/Pasta/vendas.pdf"));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].kind, ui::FileDialogKind::Save);
    EXPECT_EQ(dialogs.asked[0].title,
              QStringLiteral("Escolha o local e nome do Relatório que será gravado"));
    EXPECT_EQ(dialogs.asked[0].folder, working() + QStringLiteral("/pdf"));
    EXPECT_EQ(dialogs.asked[0].filter, QStringLiteral("*.pdf"));
    // The frame asks about an existing file itself, after the naming rules.
    EXPECT_FALSE(dialogs.asked[0].confirmReplace);
    EXPECT_TRUE(QDir(working() + QStringLiteral("/pdf")).exists());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ReportFileChoiceTest, NoNameTakesTheDefaultInTexto) {
    for (const ReportFileType type : {ReportFileType::Text, ReportFileType::Pdf}) {
        const QString ext = type == ReportFileType::Text ? QStringLiteral(".txt") : QStringLiteral(".pdf");
        ui::ScriptedMessages boxes;
        // Built with no answer function, the scripted dialog gives back no name, so the default is
        // used and announced in one information box.
        ui::ScriptedFileDialogs dialogs;
        const QString name = chooseReportFile(type, working());
        EXPECT_EQ(name, texto("relatorio") + ext);
        // The default's folder exists even for a PDF, whose dialog made "pdf".
        EXPECT_TRUE(QDir(working() + QStringLiteral("/texto")).exists());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Infomação"));
        EXPECT_EQ(boxes.shown[0].text,
                  QStringLiteral("Nenhum Nome de Relatório foi escolhido, será usado o nome default "
                                 "para o relatório gravado, o nome do arquivo que será usado é:") +
                      texto("relatorio") + ext);
    }
}

// An existing file leads to a yes/no question; scripted boxes answer yes by default, so the chosen
// name is kept.
TEST_F(ReportFileChoiceTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    const QString chosen = working() + QStringLiteral("/vendas.txt");
    // Opening for writing creates the empty file; the temporary QFile closes at the end of the
    // statement.
    QFile(chosen).open(QIODevice::WriteOnly);
    ui::ScriptedFileDialogs dialogs([&](const ui::FileDialogRequest&) { return chosen; });
    {
        ui::ScriptedMessages yes;
        EXPECT_EQ(chooseReportFile(ReportFileType::Text, working()), chosen);
        ASSERT_EQ(yes.shown.size(), 1u);
        EXPECT_EQ(yes.shown[0].kind, ui::MessageKind::QuestionNo);
        EXPECT_EQ(yes.shown[0].title, QStringLiteral("Escolha uma Opção"));
        EXPECT_EQ(yes.shown[0].text, QStringLiteral("Já existe um arquivo com esse nome deseja substituir ?"));
    }
    // The default file is created too, so the No answer shows the fallback replacing it without a
    // second question.
    QFile(texto("relatorio.txt")).open(QIODevice::WriteOnly);
    ui::ScriptedMessages no([](const ui::ShownMessage&) { return ui::Answer::No; });
    EXPECT_EQ(chooseReportFile(ReportFileType::Text, working()), texto("relatorio.txt"));
    // The default is replaced without a second question.
    ASSERT_EQ(no.shown.size(), 2u);
    EXPECT_EQ(no.shown[1].text, QStringLiteral("Será usado o nome default para o relatório "
                                               "gravado, o nome do arquivo que será usado é:") +
                                    texto("relatorio.txt"));
    EXPECT_EQ(no.shown[1].title, QStringLiteral("Infomação"));
}

// GFREADLINE strips each CR LF, so the empty second line comes back empty. Lines longer than the
// 255-byte blocks it reads in are joined whole.
TEST(ReadingLines, LinesOfAnyLengthComeBackWithoutTheirEnds) {
    const QByteArray longLine(700, 'x');
    // A CR LF across the 255-byte blocks the lines are read in.
    const QByteArray straddling(254, 'y');
    QByteArray text = "um\r\n\r\n" + longLine + "\r\n" + straddling + "\r\nfim\x0c";
    QBuffer file(&text);
    file.open(QIODevice::ReadOnly);
    QByteArray line;
    const QByteArray expected[] = {"um", "", longLine, straddling};
    for (const QByteArray& e : expected) {
        ASSERT_TRUE(GFREADLINE(line, file));
        EXPECT_EQ(line, e);
    }
    EXPECT_FALSE(GFREADLINE(line, file));
    // The final read returns false, yet line still holds the unterminated tail with its form feed,
    // so a caller must use it even when the read fails.
    EXPECT_EQ(line, QByteArray("fim\x0c"));
}

// With a text printer on mapped LPT2, the 48 and 40 wide headers each go to a text file or a PDF.
// The port's file starts empty to show that these outputs print nothing. Exactly one dialog and
// one success box come up per run.
TEST(NarrowReceipts, TheirFileOutputsWriteTheFileAskedForAsOneStrip) {
    test::WorkingFolder folder;
    const std::string port = folder.dir.file("balcao.prn");
    corvane::test::writeFile(port, "");
    folder.mapPort("LPT2", port);
    station::Settings& s = station::settings();
    s.printer.kind = QStringLiteral("T");
    s.printer.port = QStringLiteral("LPT2");
    s.company.name = QStringLiteral("Padaria Pão Quente");
    s.company.phone = QStringLiteral("(11) 2222-1111");
    for (const int width : {48, 40}) {
        for (const ReportOutput output : {ReportOutput::TextFile, ReportOutput::Pdf}) {
            const bool pdf = output == ReportOutput::Pdf;
            const std::string file = folder.dir.file("tira" + std::to_string(width) + (pdf ? ".pdf" : ".txt"));
            ui::ScriptedMessages boxes;
            ui::ScriptedFileDialogs dialogs(
                [&](const ui::FileDialogRequest&) { return QString::fromStdString(file); });
            ReportFrame receipt(reportOptions(output));
            const QDate date(2008, 3, 17);
            ASSERT_TRUE(width == 48 ? receipt.CABECALHO48(QStringLiteral("Orçamento"), date, 1, true)
                                    : receipt.CABECALHO40(QStringLiteral("Orçamento"), date, 1, true));
            receipt.say(QStringLiteral("Situação:Em Aberto"));
            EXPECT_TRUE(receipt.FINALIZA_RELATORIO4048(QStringLiteral("Orçamento")));
            ASSERT_EQ(dialogs.asked.size(), 1u);
            EXPECT_EQ(dialogs.asked[0].filter, pdf ? QStringLiteral("*.pdf") : QStringLiteral("*.txt"));
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, pdf ? QStringLiteral("Arquivo PDF Gerado com Sucesso")
                                               : QStringLiteral("Arquivo Gerado com Sucesso"));
            EXPECT_TRUE(corvane::test::readFile(port).empty());
            const std::string text =
                corvane::test::readFile(pdf ? folder.dir.file("pdftemp.txt") : file);
            const QStringList lines = QString::fromLatin1(QByteArray::fromStdString(text))
                                          .split(QStringLiteral("\r\n"));
            ASSERT_EQ(lines.size(), 7);
            EXPECT_EQ(lines[0], QStringLiteral("\x12"));
            EXPECT_EQ(lines[1].size(), width);
            // The date line fills the width: 10 date characters, width minus 20 spaces and a
            // 10-character page field, so at 48 that is 10 + 28 + 10. The text file's page field
            // has a plain a, while the PDF text keeps the byte shown.
            EXPECT_EQ(lines[3], QStringLiteral("17/03/2008") + QString(width - 20, u' ') +
                                    (pdf ? QStringLiteral("P\xa0gina:001") : QStringLiteral("Pagina:001")));
            // No page eject: the strip ends with its last line.
            EXPECT_TRUE(lines[6].startsWith(QStringLiteral("Situa")));
        }
    }
}

// A report given up half way ends its graphic job with its frame: the pages
// it recorded for the preview are gone, and no preview opens.
TEST(GraphicFrame, AnUnfinishedPreviewLeavesNoPagesBehind) {
    // TEMP is pointed at an empty folder so the graphic frame's recorded pages can be counted
    // there. Settings and TEMP are put back at the end because both are shared with other tests.
    test::WorkingFolder folder;
    corvane::test::TempDir temp;
    const QString pages = QString::fromStdString(temp.file(""));
    qputenv("TEMP", pages.toLocal8Bit());
    station::Settings& s = station::settings();
    const QString kind = s.printer.kind;
    s.printer.kind = QStringLiteral("G");
    {
        ReportFrame report(reportOptions(ReportOutput::Screen));
        ASSERT_TRUE(report.CABECALHO(QStringLiteral("Clientes"), QDate(2008, 3, 17), 1, true));
        report.say(QStringLiteral("linha"));
        report.nextPage();
        // Two pages exist here: the first, closed by nextPage, and the one just opened.
        EXPECT_EQ(QDir(pages).entryList(QDir::Files).size(), 2);
    }
    EXPECT_TRUE(QDir(pages).entryList(QDir::Files).isEmpty());
    s.printer.kind = kind;
    qunsetenv("TEMP");
}

// One PDF_DRAW_PAGE call gets 100 lines, more than one sheet holds, so the writer must carry on
// onto a second page; pdftotext extracts each page to check where it begins and ends.
TEST(PdfPages, APageTooLongForTheSheetGoesOnOverANewOne) {
    corvane::test::TempDir dir;
    const std::string file = dir.file("longa.pdf");
    QStringList lines;
    for (int i = 1; i <= 100; ++i) lines << QStringLiteral("Linha %1 São João").arg(i, 3, 10, QLatin1Char('0'));
    PdfWriter pdf(QString::fromStdString(file), 11, 842, 595, 10, {});
    pdf.PDF_START_PAGE({QString()});
    pdf.PDF_DRAW_PAGE(lines);
    pdf.PDF_END_PAGE();
    ASSERT_TRUE(pdf.PDF_END()) << pdf.errorMessage().toStdString();
    // 72 lines of 11 points fit below the first line at 800.
    EXPECT_EQ(pdf.pageCount(), 2);
    const auto page = [&](int n) {
        return corvane::test::runCommand("pdftotext -f " + std::to_string(n) + " -l " +
                                         std::to_string(n) + " " + corvane::test::shellQuote(file) + " -")
            .out;
    };
    // Offset 0 means the first line tops page 1, and the accented words survive the PDF's
    // encoding.
    EXPECT_EQ(page(1).find("Linha 001 São João"), 0u);
    EXPECT_NE(page(1).find("Linha 072"), std::string::npos);
    EXPECT_EQ(page(2).find("Linha 073"), 0u);
    EXPECT_NE(page(2).find("Linha 100 São João"), std::string::npos);
}

}  // namespace
}  // namespace corvane::reports
