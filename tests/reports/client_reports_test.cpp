// The seven client reports through the frame: the text each one makes
// (golden files, byte for byte), the same text under the graphic printer
// kind, the PDF made of it, the previews, the printer, and the refusals.
#include "station/config/ini_file.h"
#include "station/this_station.h"
#include "business/reports/accent_stripping.h"
#include "reports/client_reports.h"
#include "reports/cp850.h"
#include "reports/print_job.h"
#include "reports/print_preview.h"
#include "reports/report_table.h"
#include "reports/text_preview.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"

#include "client_fixture.h"
#include "reports_fixture.h"
#include "support/run_command.h"
#include "support/station_fixture.h"
#include "support/modal_driver.h"
#include "ui/fields/gui_test.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace corvane::reports {
namespace {

using corvane::test::readFile;
using corvane::test::runCommand;
using corvane::test::shellQuote;
using test::ClientFields;
using engine::Date;

// The golden files carry this date where a report prints today's.
const char* const kGoldenDate = "17/03/2008";

// Builds the client records once and keeps them in a static, so every test reuses the same list.
// The codes are out of order (000003, 000005, 000004, 000001, 000002, 000006), so the lists by
// code and by name must sort them themselves. 000006 is the one the test constructor marks
// deleted. For month "02", the birthdays are 000003 (25/02), 000005 (13/02) and 000001 (02/02);
// 000006 (01/02) is deleted.
const std::vector<ClientFields>& fixtureClients() {
    static const std::vector<ClientFields> clients = {
        {{"CLI_Codigo", "000003"}, {"CLI_Nome", "José da Conceição Müller"},
         {"CLI_Fanta", "Zé do Açaí"}, {"CLI_Ender", "Rua das Acácias"}, {"CLI_Numero", "123-A"},
         {"CLI_Comple", "Fundos"}, {"CLI_Bairro", "Jardim São Paulo"}, {"CLI_Cid", "São Paulo"},
         {"CLI_UF", "SP"}, {"CLI_CEP", "02045-000"}, {"CLI_Fone1", "(11) 3333-4444"},
         {"CLI_Fone2", "(11) 3333-5555"}, {"CLI_Fone3", "(11) 3333-6666"},
         {"CLI_Celula", "(11) 99876-5432"}, {"CLI_FAX", "(11) 3333-7777"},
         {"CLI_Contat", "Maria Ângela Ribeiro"}, {"CLI_Email", "jose.muller@exemplo.com.br"},
         {"CLI_CNPJ", "123.456.789-09"}, {"CLI_Insc", "12.345.678-9"},
         {"CLI_DNasc", Date::fromYmd(1970, 2, 25)}, {"CLI_DCad", Date::fromYmd(2007, 3, 1)},
         {"CLI_ERG", Date::fromYmd(1990, 5, 20)}, {"CLI_CobEnd", "Av. Paulista"},
         {"CLI_CobNro", "1000"}, {"CLI_CobCom", "Sala 12"}, {"CLI_CobBai", "Bela Vista"},
         {"CLI_CobCid", "São Paulo"}, {"CLI_CobUF", "SP"}, {"CLI_CobCEP", "01310-100"},
         {"CLI_EMP", "Padaria Pão Quente"}, {"CLI_Cargo", "Gerente"},
         {"CLI_EEnd", "Rua Voluntários da Pátria"}, {"CLI_EBai", "Santana"},
         {"CLI_ECid", "São Paulo"}, {"CLI_EUF", "SP"}, {"CLI_ETel", "(11) 2222-1111"},
         {"CLI_ERes", "Sr. Antônio"}, {"CLI_Renda", 4321.5}, {"CLI_Pai", "João Müller"},
         {"CLI_PEnd", "Rua A"}, {"CLI_PBai", "Centro"}, {"CLI_PCid", "Campinas"},
         {"CLI_PUF", "SP"}, {"CLI_PFone", "(19) 3232-0000"}, {"CLI_Mae", "Conceição Müller"},
         {"CLI_MEnd", "Rua B"}, {"CLI_MBai", "Cambuí"}, {"CLI_MCid", "Campinas"},
         {"CLI_MUF", "SP"}, {"CLI_MFone", "(19) 3232-1111"}, {"CLI_Conju", "Lúcia Müller"},
         {"CLI_Ref1", "Mercado Três Irmãos"}, {"CLI_RTel1", "(11) 4444-0001"},
         {"CLI_Ref2", "Farmácia Saúde"}, {"CLI_RTel2", "(11) 4444-0002"},
         {"CLI_Ref3", "Loja Ômega"}, {"CLI_RTel3", "(11) 4444-0003"}, {"CLI_SPC", "Nada consta"},
         {"CLI_SPCD", Date::fromYmd(2008, 1, 10)}, {"CLI_Sera", "Nada consta"},
         {"CLI_SeraD", Date::fromYmd(2008, 1, 11)},
         {"CLI_OBS", "Cliente desde a inauguração da loja; prefere receber os orçamentos por "
                     "e-mail e pagar à vista. Atenção: não ligar antes das 9h. Endereço de "
                     "entrega diferente do de cobrança, confirmar sempre."},
         {"CLI_TLimi", "S"}, {"CLI_Limite", 1250000.0}},
        {{"CLI_Codigo", "000005"}, {"CLI_Nome", "ASSOCIAÇÃO BENEFICENTE DOS MORADORES DO JD. ÂNGELA"},
         {"CLI_Fone1", "(11) 5555-1234"}, {"CLI_Celula", "(11) 95555-1234"},
         {"CLI_Contat", "Sra. Conceição Araújo"},
         {"CLI_Email", "contato.associacao.beneficente@moradores-angel.org"},
         {"CLI_Ender", "Estrada do M'Boi Mirim, km 14, Jardim Ângela"}, {"CLI_Numero", "S/N"},
         {"CLI_Bairro", "Jardim Ângela"}, {"CLI_Cid", "São Paulo"}, {"CLI_CEP", "04905-000"},
         {"CLI_CNPJ", "12.345.678/0001-90"}, {"CLI_Insc", "Isento"},
         {"CLI_DNasc", Date::fromYmd(1985, 2, 13)}},
        {{"CLI_Codigo", "000004"}, {"CLI_Nome", "Ana"}},
        {{"CLI_Codigo", "000001"}, {"CLI_Nome", "Lúcia Gonçalves Ávila"},
         {"CLI_Fone1", "(21) 2222-3333"}, {"CLI_DNasc", Date::fromYmd(2000, 2, 2)}},
        {{"CLI_Codigo", "000002"}, {"CLI_Nome", "Pedro Ônibus"}, {"CLI_Fone1", "(31) 3131-3131"},
         {"CLI_DNasc", Date::fromYmd(1999, 3, 10)}},
        {{"CLI_Codigo", "000006"}, {"CLI_Nome", "Zuleica Excluída"},
         {"CLI_DNasc", Date::fromYmd(1980, 2, 1)}},
    };
    // The reference stays valid after return because the vector is a function-local static.
    return clients;
}

// Every report of the menu with what its screen passes on.
struct MenuReport {
    // Menu title of the report. It is the SCOPED_TRACE label, and the empty-table test also picks
    // the expected message by its prefix.
    const char* name;
    // Runs the report to the output given, with the arguments bound by `with`.
    std::function<void(ReportOutput)> run;
    // Name of the golden file, also reused to build each run's output file names.
    const char* golden;
};
// Binds a report to its screen's arguments; when none are given, Arguments is default-constructed.
template <class Arguments>
std::function<void(ReportOutput)> with(const Report<Arguments>& report, Arguments arguments = {}) {
    // The report is captured by reference, which holds because the kClient… reports are long-lived
    // objects. The arguments are captured by value in the lambda.
    return [&report, arguments](ReportOutput output) { report.run(output, arguments); };
}
// The order matters: tests reach Contatos III as [2], Aniversariantes as [3], Lista Nome as [5]
// and Ficha Cliente as [6].
const MenuReport kReports[] = {
    {"Clientes Contatos I", with(kClientContactsI), "clientes_contatos_i.txt"},
    {"Clientes Contatos II", with(kClientContactsII), "clientes_contatos_ii.txt"},
    {"Clientes Contatos III", with(kClientContactsIII), "clientes_contatos_iii.txt"},
    {"Clientes Aniversariantes", with(kClientBirthdays, {QStringLiteral("02")}),
     "clientes_aniversariantes.txt"},
    {"Clientes Lista Codigo", with(kClientListByCode), "clientes_lista_codigo.txt"},
    {"Clientes Lista Nome", with(kClientListByName), "clientes_lista_nome.txt"},
    {"Ficha Cliente", with(kClientCard, {QStringLiteral("000003")}), "ficha_cliente.txt"},
};

// The text as the golden files hold it: the date of today is the golden one.
std::string withGoldenDate(std::string text) {
    // Today's date in the same dd/MM/yyyy form the reports print, e.g. 05/11 of a year becomes
    // "05/11/yyyy".
    const std::string today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    // Every occurrence of today's date is swapped for kGoldenDate. Both are ten characters, so the
    // text keeps its length.
    for (std::size_t at = text.find(today); at != std::string::npos; at = text.find(today, at))
        text.replace(at, today.size(), kGoldenDate);
    return text;
}

using corvane::test::whenOpen;

// Each test gets a station with the golden company, temp variables pointing into its own
// directory, and the fixture clients in CLI00.DBF.
class ClientReportsTest : public ui::test::GuiTest {
protected:
    // The steps run in order: the golden company is chosen before the clients are written into the
    // station's CLI00.DBF.
    ClientReportsTest() {
        test::useGoldenCompany();
        // TEMP and TMP point into the test's temporary directory, so temporary files made by the
        // reports land there.
        qputenv("TEMP", QByteArray::fromStdString(temp.file("")));
        qputenv("TMP", QByteArray::fromStdString(temp.file("")));
        // Writes the six fixture clients, with 000006 deleted, so five clients are visible to
        // every report.
        test::addClients(station.dir.file("CLI00.DBF"), fixtureClients(), {"000006"});
    }
    // Puts the printer choice and the environment back, so later tests do not inherit a PDF target
    // or the temporary paths.
    ~ClientReportsTest() override {
        setPrinterChoice({});
        qunsetenv("TEMP");
        qunsetenv("TMP");
    }

    // Path of a file inside the station's directory.
    std::string out(const std::string& name) const { return station.dir.file(name); }

    // Runs the report to the file output, answering the file dialog with
    // the file given; the messages shown are kept.
    std::string toFile(ReportOutput output, const MenuReport& r, const std::string& file) {
        // The scripted dialog answers every file request with `file`, so no real dialog opens.
        ui::ScriptedFileDialogs dialogs(
            [&](const ui::FileDialogRequest&) { return QString::fromStdString(file); });
        // Collects the messages the report shows instead of displaying them.
        ui::ScriptedMessages boxes;
        r.run(output);
        // Copied before `boxes` goes out of scope, so the tests can inspect the messages after the
        // call.
        shown = boxes.shown;
        return readFile(file);
    }

    // pdftotext writes to standard output because of the trailing "-". The default -layout keeps
    // the report's columns in place.
    std::string pdfText(const std::string& pdf, const char* options = "-layout") const {
        return runCommand(std::string("pdftotext ") + options + " " + shellQuote(pdf) + " -").out;
    }

    corvane::test::StationFixture station;
    corvane::test::TempDir temp;
    std::vector<ui::ShownMessage> shown;
};

// Every menu report is written to a text file and compared with its golden file.
TEST_F(ClientReportsTest, EachReportWritesItsGoldenText) {
    for (const MenuReport& r : kReports) {
        SCOPED_TRACE(r.name);
        const std::string text = withGoldenDate(toFile(ReportOutput::TextFile, r, out(r.golden)));
        EXPECT_EQ(text, test::golden(r.golden));
        // Exactly one message per run: the success notice.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, QStringLiteral("Arquivo Gerado com Sucesso"));
        // A text-file run leaves the printer kind at "T".
        EXPECT_EQ(station::settings().printer.kind, QStringLiteral("T"));
    }
}

// Under kind "G", the text file must still match the golden bytes, and the kind must still read
// "G" afterwards.
TEST_F(ClientReportsTest, TheGraphicKindWritesTheSameFileAndStaysGraphic) {
    station::settings().printer.kind = QStringLiteral("G");
    for (const MenuReport& r : kReports) {
        SCOPED_TRACE(r.name);
        const std::string text =
            withGoldenDate(toFile(ReportOutput::TextFile, r, out(std::string("g_") + r.golden)));
        EXPECT_EQ(text, test::golden(r.golden));
        EXPECT_EQ(station::settings().printer.kind, QStringLiteral("G"));
    }
}

// The text of a report's pages as pdftotext can give it back: the printer's
// control bytes gone, the runs of blanks (which pdftotext only
// approximates) as one, empty lines around a page gone; pages apart at
// their form feeds.
QStringList pagesOfText(const QString& decoded) {
    // Works on a copy, so the caller's string is untouched.
    QString text = decoded;
    // Character 18 is dropped from the text.
    text.remove(QChar(18));
    text.remove(u'\r');
    QStringList pages = text.split(QChar(12));
    // A file that ends with a form feed leaves a blank last piece; dropping it keeps the page
    // count right.
    if (pages.last().trimmed().isEmpty()) pages.removeLast();
    for (QString& page : pages) {
        QStringList lines = page.split(u'\n');
        // simplified() trims each line and folds runs of blanks into one space, so spacing
        // differences between pdftotext and the file vanish.
        for (QString& line : lines) line = line.simplified();
        while (!lines.isEmpty() && lines.first().isEmpty()) lines.removeFirst();
        while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        page = lines.join(u'\n');
    }
    return pages;
}

// Overload for golden files and text output, whose bytes are CP850 and are decoded to Unicode
// first.
QStringList pagesOfText(const std::string& cp850) {
    return pagesOfText(unicodeFromCp850(QByteArray::fromStdString(cp850)));
}

// pdftotext output is UTF-8, so it is decoded as such.
QStringList pagesOfPdf(const std::string& utf8) { return pagesOfText(QString::fromStdString(utf8)); }

// Each report goes to PDF. Its extracted text, with the golden date, is compared page by page with
// the golden file after passing through CONVERTEOEM.
TEST_F(ClientReportsTest, ThePdfHoldsTheTextWithItsAccents) {
    for (const MenuReport& r : kReports) {
        SCOPED_TRACE(r.name);
        const std::string pdf = out(std::string(r.golden) + ".pdf");
        toFile(ReportOutput::Pdf, r, pdf);
        // The success notice is the last message shown.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().text, QStringLiteral("Arquivo PDF Gerado com Sucesso"));
        // The text file's text, but with the accents that text printers lose.
        const QString layout = QString::fromStdString(withGoldenDate(pdfText(pdf)));
        EXPECT_EQ(pagesOfText(CONVERTEOEM(layout)), pagesOfText(test::golden(r.golden)));
        // The text file stays for the user to see what went into the PDF.
        EXPECT_TRUE(QFile::exists(QString::fromStdString(out("pdftemp.txt"))));
    }
    // kReports[6] is Ficha Cliente. Its PDF from the loop is read again to check strings that keep
    // their accents.
    const std::string card = pdfText(out(std::string(kReports[6].golden) + ".pdf"));
    for (const char* accented : {"Nome/R.Social:José da Conceição Müller", "Ficha Cadastral do Cliente",
                                 "ENDEREÇO DE COBRANÇA", "Página:001", "Situação no SPC:"})
        EXPECT_NE(card.find(accented), std::string::npos) << accented;
}

// Forty more clients, all with four contact lines.
std::vector<ClientFields> manyClients() {
    // Produces codes 000100 to 000139. For example, i = 7 gives "000107" and "Cliente Número 07",
    // each with CNPJ/CPF filled in.
    std::vector<ClientFields> clients;
    for (int i = 0; i < 40; ++i) {
        clients.push_back({{"CLI_Codigo", QStringLiteral("%1").arg(100 + i, 6, 10, QLatin1Char('0')).toStdString()},
                           {"CLI_Nome", QStringLiteral("Cliente Número %1").arg(i, 2, 10, QLatin1Char('0')).toStdString()},
                           {"CLI_CNPJ", "999.999.999-99"}});
    }
    return clients;
}

// Checks Contatos III pagination with 45 clients: a contact is never split across pages, and the
// PDF gets one page per form-feed page.
TEST_F(ClientReportsTest, AContactNeverSpansTwoPagesAndEveryPageBecomesAPdfPage) {
    // Appends to the table that already holds the fixture: 5 visible plus 40 gives 45, and 45 = 14
    // + 14 + 14 + 3.
    test::addClients(station.dir.file("CLI00.DBF"), manyClients());
    const MenuReport& contacts = kReports[2];
    const std::string text = toFile(ReportOutput::TextFile, contacts, out("contatos.txt"));
    // Latin-1 decoding is enough here, since only line prefixes and counts are examined.
    const QStringList pages = QString::fromLatin1(QByteArray::fromStdString(text)).split(QChar(12));
    ASSERT_EQ(pages.size(), 4 + 1);  // 45 clients, 14 a page; the last form feed ends the file
    EXPECT_TRUE(pages.last().isEmpty());
    for (qsizetype p = 0; p + 1 < pages.size(); ++p) {
        const QStringList lines = pages[p].split(QStringLiteral("\r\n"));
        // Each contact starts with a "Nome:" line and ends with a "CNPJ/CPF:" line. Equal counts
        // per page mean no contact crosses a form feed.
        const qsizetype names = lines.filter(QRegularExpression(QStringLiteral("^Nome:"))).size();
        const qsizetype last = lines.filter(QRegularExpression(QStringLiteral("^CNPJ/CPF:"))).size();
        EXPECT_EQ(names, last) << "page " << p + 1;
        // Pages 1 to 3 hold 14 contacts each; page 4 holds the remaining 3.
        EXPECT_EQ(names, p < 3 ? 14 : 3) << "page " << p + 1;
        // Up to three lines past the 58 rows of a page.
        EXPECT_LE(lines.size(), 58 + 3 + 1);
    }

    const std::string pdf = out("contatos.pdf");
    toFile(ReportOutput::Pdf, contacts, pdf);
    // pdfinfo reports the page count on its "Pages:" line, which the regex captures.
    const QString info = QString::fromStdString(runCommand("pdfinfo " + shellQuote(pdf)).out);
    EXPECT_EQ(QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(info).captured(1),
              QStringLiteral("4"));
    // The last line of the report arrives whole.
    const QStringList pdfPages = pagesOfPdf(pdfText(pdf));
    ASSERT_EQ(pdfPages.size(), 4);
    // section(u'\n', -1) takes the last line of the last text page, to compare with the last line
    // of PDF page 4.
    const QString lastLine = pagesOfText(text).last().section(u'\n', -1);
    EXPECT_EQ(pdfPages[3].section(u'\n', -1), lastLine);
    EXPECT_TRUE(lastLine.startsWith(QStringLiteral("CNPJ/CPF: I.Estadual/R.G.:")));
}

// Measures the first page of the Lista Nome PDF: the left margin, the first line's position, and
// the 11-point step between lines.
TEST_F(ClientReportsTest, PdfLinesStandElevenPointsApartFromTheTopOfEachPage) {
    const std::string pdf = out("lista.pdf");
    toFile(ReportOutput::Pdf, kReports[5], pdf);
    // Word boxes of the first page: each word's baseline is its yMax less
    // the font's descent, in points from the top of an 842-point page.
    const std::string boxes = pdfText(pdf, "-bbox -f 1 -l 1");
    // Captures xMin, yMin, yMax and the word from each <word> element that pdftotext -bbox emits.
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<double> lineTops;
    double firstLeft = -1;
    for (auto it = word.globalMatch(QString::fromStdString(boxes)); it.hasNext();) {
        const auto m = it.next();
        // Only the first word's xMin is kept; it should sit about 10 points from the left edge.
        if (firstLeft < 0) firstLeft = m.captured(1).toDouble();
        const double top = m.captured(2).toDouble();
        // Words whose tops lie within 1 point of the last recorded top share that line; a larger
        // gap starts a new line.
        if (lineTops.empty() || top - lineTops.back() > 1) lineTops.push_back(top);
    }
    ASSERT_GE(lineTops.size(), 5u);
    EXPECT_NEAR(firstLeft, 10, 0.5);
    // The page's first text line is the empty row the report starts with;
    // the company line is the next one: two steps below the bold line at 800.
    // pdftotext puts a word's top at its baseline less Courier's ascent.
    const double baseline = 842 - (800 - 2 * 11);
    EXPECT_NEAR(lineTops[0], baseline - 11 * 0.629, 0.05);
    for (std::size_t i = 1; i < lineTops.size(); ++i)
        EXPECT_NEAR(lineTops[i] - lineTops[i - 1], 11, 0.01) << "line " << i;
}

// On screen, kind "T" opens the text preview. Kind "G" opens the print preview, whose page count
// is measured on the 45-client contact list.
TEST_F(ClientReportsTest, TheScreenShowsTheTextPreviewOrThePrintPreview) {
    int textPages = 0;
    QString textTitle;
    // whenOpen runs the handler once the preview window appears; closing it lets run() return.
    whenOpen<TTextPreview>([&](TTextPreview* preview) {
        textPages = preview->pageCount();
        textTitle = preview->windowTitle();
        preview->close();
    });
    // Aniversariantes for month "02" fits on one page, and the screen output leaves no REL.TXT
    // behind.
    kReports[3].run(ReportOutput::Screen);
    EXPECT_EQ(textPages, 1);
    EXPECT_EQ(textTitle, QStringLiteral("Relatorio de Aniversariantes do Mes"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(out("REL.TXT"))));

    station::settings().printer.kind = QStringLiteral("G");
    // The second value of the printer choice is a PDF path in the station directory, so graphic
    // output goes to that file.
    setPrinterChoice({QString(), QString::fromStdString(out("medida.pdf"))});
    int graphicPages = 0;
    QString graphicTitle;
    whenOpen<TPrintPreview>([&](TPrintPreview* preview) {
        graphicPages = preview->pageCount();
        graphicTitle = preview->windowTitle();
        preview->close();
    });
    // With 45 clients, the contact list spans four pages in the print preview as well.
    test::addClients(station.dir.file("CLI00.DBF"), manyClients());
    kClientContactsIII.run(ReportOutput::Screen, {});
    EXPECT_EQ(graphicPages, 4);
    EXPECT_EQ(graphicTitle, QStringLiteral("Lista de Contatos III"));
}

// A text printer receives the golden bytes on its port; a graphic printer receives pages whose
// text holds the company, the title and the list lines.
TEST_F(ClientReportsTest, ThePrinterGetsTheTextOrTheGraphicPages) {
    const std::string port = out("porta.prn");
    // The port is an empty ordinary file; config.ini maps LPT1 to it, so the bytes sent to the
    // printer can be read back.
    corvane::test::writeFile(port, "");
    station::IniFile ini(out("config.ini"));
    ini.setValue("PORTAS", "LPT1", port);
    ini.save();
    kClientListByName.run(ReportOutput::Printer, {});
    EXPECT_EQ(withGoldenDate(readFile(port)), test::golden("clientes_lista_nome.txt"));

    station::settings().printer.kind = QStringLiteral("G");
    const std::string printed = out("impresso.pdf");
    setPrinterChoice({QString(), QString::fromStdString(printed)});
    kClientListByName.run(ReportOutput::Printer, {});
    const std::string text = pdfText(printed);
    EXPECT_NE(text.find("Corvane Comércio de Papéis e Informática Ltda"), std::string::npos);
    EXPECT_NE(text.find("Lista de Clientes (Ordenado por Nome)"), std::string::npos);
    // The name column cuts 000005's name to its first 41 characters, "…MORADORES DO J", before the
    // phone.
    EXPECT_NE(text.find("000005 ASSOCIAÇÃO BENEFICENTE DOS MORADORES DO J (11) 5555-1234"),
              std::string::npos);
}

// Every report to every output under both kinds: the screen shows as many
// pages as the golden text holds, the text printer's port gets the golden
// bytes, the graphic printer and the PDF get its text, and the kind is the
// one the user chose afterwards.
TEST_F(ClientReportsTest, EveryReportReachesEveryOutputUnderBothKinds) {
    // The port is mapped once. It is emptied before each printer run, so the file holds only that
    // run's bytes.
    const std::string port = out("porta.prn");
    station::IniFile ini(out("config.ini"));
    ini.setValue("PORTAS", "LPT1", port);
    ini.save();
    for (const char* kind : {"T", "G"}) {
        station::settings().printer.kind = QString::fromLatin1(kind);
        // Selects which preview window to wait for and how the printer output is checked.
        const bool graphic = kind[0] == 'G';
        for (const MenuReport& r : kReports) {
            SCOPED_TRACE(std::string(kind) + " " + r.name);
            // Golden pages are the reference for the screen page count and for the PDF text of
            // both kinds.
            const QStringList golden = pagesOfText(test::golden(r.golden));

            int pages = 0;
            if (graphic)
                whenOpen<TPrintPreview>([&](TPrintPreview* p) { pages = p->pageCount(); p->close(); });
            else
                whenOpen<TTextPreview>([&](TTextPreview* p) { pages = p->pageCount(); p->close(); });
            r.run(ReportOutput::Screen);
            // The preview shows as many pages as the golden text splits into at its form feeds.
            EXPECT_EQ(pages, golden.size());

            const std::string printed = out(std::string("impresso_") + kind + ".pdf");
            setPrinterChoice({QString(), QString::fromStdString(printed)});
            corvane::test::writeFile(port, "");
            r.run(ReportOutput::Printer);
            if (graphic)
                EXPECT_EQ(pagesOfText(CONVERTEOEM(QString::fromStdString(withGoldenDate(pdfText(printed))))),
                          golden);
            else
                EXPECT_EQ(withGoldenDate(readFile(port)), test::golden(r.golden));

            // The report's file names are lower case.
            const std::string pdf = out(std::string(graphic ? "g_" : "t_") + r.golden + ".pdf");
            // The PDF's text, once normalized, must give the same pages as the golden file under
            // either kind.
            toFile(ReportOutput::Pdf, r, pdf);
            EXPECT_EQ(pagesOfText(CONVERTEOEM(QString::fromStdString(withGoldenDate(pdfText(pdf))))),
                      golden);
            // None of the three runs changes the printer kind the test set.
            EXPECT_EQ(station::settings().printer.kind, QString::fromLatin1(kind));
        }
    }
}

// With a header picture configured, the graphic card shows an image instead of the company line;
// the text file still prints the line.
TEST_F(ClientReportsTest, TheLogoTakesTheCompanyLinesPlaceOnGraphicPrinters) {
    const QString logo = QString::fromStdString(out("logo.bmp"));
    // A 160×30 solid bitmap saved as BMP serves as the logo file.
    QImage image(160, 30, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(logo, "BMP"));
    station::Settings& s = station::settings();
    s.printer.kind = QStringLiteral("G");
    // The picture settings are enabled, with the path, width and height taken from the code.
    s.printer.headerPicture = QStringLiteral("S");
    s.printer.picturePath = logo;
    s.printer.pictureWidth = 16;
    s.printer.pictureHeight = 3;
    const std::string printed = out("logo.pdf");
    setPrinterChoice({QString(), QString::fromStdString(printed)});
    kClientCard.run(ReportOutput::Printer, {QStringLiteral("000003")});
    // The company name is missing from the printed PDF's text, since the picture takes its place.
    EXPECT_EQ(pdfText(printed).find("Corvane Comércio"), std::string::npos);
    // pdfimages -list prints a table of embedded images; the word "image" shows the PDF has at
    // least one.
    const std::string images = runCommand("pdfimages -list " + shellQuote(printed)).out;
    EXPECT_NE(images.find("image"), std::string::npos) << images;

    // A text file has no logo: the company line is there.
    const std::string text = toFile(ReportOutput::TextFile, kReports[6], out("ficha.txt"));
    EXPECT_EQ(withGoldenDate(text), test::golden("ficha_cliente.txt"));
}

// Writing to a place that cannot be written shows a single message naming the file, and never
// either success notice.
TEST_F(ClientReportsTest, AFileThatCannotBeWrittenIsToldAndNeverAnnounced) {
    const std::string locked = out("trancada");
    QDir().mkpath(QString::fromStdString(locked));
    // The owner may read and enter the directory but not write to it.
    QFile::setPermissions(QString::fromStdString(locked), QFile::ReadOwner | QFile::ExeOwner);
    // If a file can still be created there, permissions are not enforced for this user.
    const bool root = QFile(QString::fromStdString(locked + "/teste")).open(QIODevice::WriteOnly);
    // In that case a path under /proc is used, where the file cannot be created.
    const std::string target = root ? "/proc/corvane/relatorio" : locked + "/relatorio";
    for (const ReportOutput output : {ReportOutput::TextFile, ReportOutput::Pdf}) {
        const std::string file = target + (output == ReportOutput::Pdf ? ".pdf" : ".txt");
        // Lista Nome is the report used; each output gets its own extension.
        toFile(output, kReports[5], file);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.contains(QString::fromStdString(file))) << shown[0].text.toStdString();
        EXPECT_NE(shown[0].text, QStringLiteral("Arquivo Gerado com Sucesso"));
        EXPECT_NE(shown[0].text, QStringLiteral("Arquivo PDF Gerado com Sucesso"));
    }
    // Write permission is restored so the temporary directory can be removed.
    QFile::setPermissions(QString::fromStdString(locked), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// An unknown code brings one "Erro" box, no file dialog, and no work area left open.
TEST_F(ClientReportsTest, AnUnknownClientHasNoCard) {
    ui::ScriptedMessages boxes;
    ui::ScriptedFileDialogs dialogs;
    kClientCard.run(ReportOutput::TextFile, {QStringLiteral("000099")});
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Cliente não Cadastrado"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Erro"));
    // The code is checked before the output file is asked for.
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(station::workspace().areas().empty());
}

// Same GUI base, but no clients are written, so the reports meet an empty table.
class EmptyClientTableTest : public ui::test::GuiTest {
protected:
    corvane::test::StationFixture station;
};

TEST_F(EmptyClientTableTest, ListsSayThereIsNoClientAndContactListsPrintTheHeaderAlone) {
    // Text kind is set explicitly, so the file bytes are the text printer's.
    station::settings().printer.kind = QStringLiteral("T");
    for (const MenuReport& r : kReports) {
        SCOPED_TRACE(r.name);
        const std::string file = station.dir.file("vazio.txt");
        // The earlier file is removed so the existence check below sees only this run.
        QFile::remove(QString::fromStdString(file));
        ui::ScriptedMessages boxes;
        ui::ScriptedFileDialogs dialogs([&](const ui::FileDialogRequest&) { return QString::fromStdString(file); });
        r.run(ReportOutput::TextFile);
        ASSERT_EQ(boxes.shown.size(), 1u);
        const QString name = QString::fromUtf8(r.name);
        // The contact lists still write the file, with only the header.
        if (name.startsWith(QStringLiteral("Clientes Contatos"))) {
            EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Arquivo Gerado com Sucesso"));
            // The empty first row, the five header lines and the form feed.
            EXPECT_EQ(QByteArray::fromStdString(readFile(file)).count("\r\n"), 5);
        } else if (name == QStringLiteral("Ficha Cliente")) {
            // The card refuses with the same message as for an unknown code.
            EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Cliente não Cadastrado"));
        } else {
            EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Nenhum Cliente Cadastrado"));
            EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Erro"));
            // The other lists refuse with "Nenhum Cliente Cadastrado" and never create the file.
            EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
        }
        // Every branch leaves the station's workspace with no open areas.
        EXPECT_TRUE(station::workspace().areas().empty());
    }
}

}  // namespace
}  // namespace corvane::reports
