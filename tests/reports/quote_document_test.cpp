// The quote document as the client receives it: the PDF of a quote of three
// lines and of one of seventy, read back with poppler's tools (its pages,
// the heading of the lines on each, the amounts, the accents, the logo, the
// fonts embedded, PDF/A), and its layout keeping every word of a
// description however narrow its column.
#include "business/reports/quote_document.h"
#include "reports/quote_document_pages.h"
#include "reports/quote_sending.h"
#include "station/this_station.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"

#include "reports_fixture.h"
#include "send_fixture.h"
#include "support/run_command.h"
#include "support/station_fixture.h"
#include "ui/fields/gui_test.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace corvane::reports {
namespace {

using corvane::test::runCommand;
using corvane::test::shellQuote;

QString run(const std::string& command) {
    const corvane::test::CommandResult result = runCommand(command);
    EXPECT_EQ(result.exitCode, 0) << command;
    return QString::fromStdString(result.out);
}

// The firm of every document here, with its logo switched on.
void useFirm(const QString& logo) {
    station::Settings& s = station::settings();
    s.company.name = QStringLiteral("Corvane Comércio de Papéis e Informática Ltda");
    s.company.cnpj = QStringLiteral("11.222.333/0001-81");
    s.company.address = QStringLiteral("Avenida Paulista, 1578");
    s.company.district = QStringLiteral("Bela Vista");
    s.company.city = QStringLiteral("São Paulo");
    s.company.state = QStringLiteral("SP");
    s.company.phone = QStringLiteral("(11) 5555-0000");
    s.company.email = QStringLiteral("vendas@corvane.com.br");
    s.company.homePage = QStringLiteral("www.corvane.com.br");
    s.printer.headerPicture = QStringLiteral("S");
    s.printer.picturePath = logo;
    s.printer.pictureWidth = 4;
    s.printer.pictureHeight = 2;
}

// A logo with transparency around a drawn mark.
void makeLogo(const QString& file) {
    QImage image(400, 200, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x3a, 0x5f));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(10, 10, 180, 180), 40, 40);
    p.setBrush(QColor(0xe0, 0x8a, 0x1e));
    p.drawEllipse(QRectF(210, 40, 120, 120));
    p.end();
    ASSERT_TRUE(image.save(file));
}

class QuoteDocumentTest : public ui::test::GuiTest {
protected:
    QuoteDocumentTest() {
        makeLogo(logo);
        useFirm(logo);
        test::addSendFixture(station.dir.path().string());
    }
    ~QuoteDocumentTest() override {
        station::settings().printer = {};
        station::settings().company = {};
    }

    // The quote saved through "Salvar PDF" as the file asked for; its pages'
    // text as pdftotext lays it out.
    QStringList savedPages(const char* code) {
        ui::ScriptedMessages boxes;
        ui::ScriptedFileDialogs dialogs([this](const ui::FileDialogRequest&) { return pdf; });
        sendQuote(QuoteSending::SavePdf, QString::fromLatin1(code), nullptr);
        EXPECT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(boxes.shown.size(), 1u);
        if (!boxes.shown.empty()) {
            EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Orçamento gravado em\n") + pdf);
        }
        QStringList pages = run("pdftotext -layout " + shellQuote(pdf.toStdString()) + " -")
                                .split(u'\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }

    QString info() const { return run("pdfinfo " + shellQuote(pdf.toStdString())); }

    corvane::test::StationFixture station;
    QString logo = QString::fromStdString(station.dir.file("logo.png"));
    QString pdf = QString::fromStdString(station.dir.file("enviado.pdf"));
};

// The fonts pdffonts lists, each with whether it is embedded.
std::vector<std::pair<QString, bool>> fontsOf(const QString& pdf) {
    const QStringList lines = run("pdffonts " + shellQuote(pdf.toStdString())).split(u'\n');
    std::vector<std::pair<QString, bool>> fonts;
    if (lines.size() < 2) return fonts;
    const qsizetype emb = lines[0].indexOf(QStringLiteral("emb"));
    for (qsizetype i = 2; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty())
            fonts.emplace_back(lines[i].section(u' ', 0, 0), lines[i].mid(emb, 3) == QStringLiteral("yes"));
    return fonts;
}

void expectPdfA(const QString& pdf) {
    const QString info = run("pdfinfo " + shellQuote(pdf.toStdString()));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("PDF version:\\s+1\\.4")))) << info.toStdString();
    const QString meta = run("pdfinfo -meta " + shellQuote(pdf.toStdString()));
    EXPECT_TRUE(meta.contains(QRegularExpression(QStringLiteral("pdfaid:part(>|=\")1")))) << meta.toStdString();
    EXPECT_TRUE(meta.contains(QRegularExpression(QStringLiteral("pdfaid:conformance(>|=\")B")))) << meta.toStdString();
    const auto fonts = fontsOf(pdf);
    EXPECT_FALSE(fonts.empty());
    for (const auto& [name, embedded] : fonts) EXPECT_TRUE(embedded) << name.toStdString();
}

// The images of the file as "page" numbers, from pdfimages.
std::vector<int> imagePages(const QString& pdf) {
    std::vector<int> pages;
    const QStringList lines = run("pdfimages -list " + shellQuote(pdf.toStdString())).split(u'\n');
    for (qsizetype i = 2; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty()) pages.push_back(lines[i].simplified().section(u' ', 0, 0).toInt());
    return pages;
}

TEST_F(QuoteDocumentTest, AQuoteOfThreeLinesIsOnePageWithLogoFirmClientLinesTotalAndObservation) {
    const QStringList pages = savedPages(test::kShortQuote);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(info().contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    expectPdfA(pdf);
    EXPECT_EQ(imagePages(pdf), std::vector<int>{1});
    const QString& text = pages[0];
    for (const char* expected :
         {"Corvane Comércio de Papéis e Informática Ltda", "CNPJ/CPF: 11.222.333/0001-81",
          "Avenida Paulista, 1578 — Bela Vista — São Paulo/SP",
          "Telefone: (11) 5555-0000 · E-mail: vendas@corvane.com.br", "www.corvane.com.br",
          "ORÇAMENTO", "Nº 101", "Data: 02/03/2026", "Válido até: 17/03/2026", "CLIENTE",
          "Ana Luíza Gonçalves da Conceição", "Ateliê Ana Luíza", "12.345.678/0001-90",
          "Rua Felipe Schmidt, 315, Sala 402 — Centro — Florianópolis/SC — CEP 88010-001",
          "(48) 3222-1100", "(48) 99612-3456", "ana.luiza@atelie.com.br", "Código", "Descrição",
          "Un.", "Quantidade", "Valor unit.", "Total", "Total do orçamento", "R$ 3.826,03",
          "OBSERVAÇÕES", "Prazo de entrega: 10 dias úteis após a aprovação.",
          "Pagamento: 50% na aprovação e 50% na entrega. Instalação inclusa.",
          "Orçamento nº 101 · Corvane Comércio", "Página 1 de 1"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    // Each line's row: code, unit, quantity, unit value and total as the
    // quote screen shows them (1,5 × 3,33 = 4,995 rounds to 5,00).
    for (const char* row : {"0000000201 +Cadeira giratória com braços reguláveis +UN +2,000 +459,90 +919,80",
                            "0000000204 +Instalação e configuração +UN +1,500 +3,33 +5,00",
                            "0000000203 +Cabo de rede Cat6 \\(metro\\) +CX +1\\.234,567 +2,35 +2\\.901,23"}) {
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(row)))) << row << "\n"
                                                                              << text.toStdString();
    }
}

TEST_F(QuoteDocumentTest, SeventyLinesRunOverPagesEachWithTheHeadingOfTheLines) {
    const QStringList pages = savedPages(test::kLongQuote);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(info().contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages.size()))));
    expectPdfA(pdf);
    // The logo heads the first page only.
    EXPECT_EQ(imagePages(pdf), std::vector<int>{1});
    int rows = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QString& text = pages[p];
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Código +Descrição +Un\\. +Quantidade +Valor unit\\. +Total"))));
        EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages.size())));
        EXPECT_EQ(text.contains(QStringLiteral("Válido até: 17/03/2026")), p == 0);
        EXPECT_EQ(text.contains(QStringLiteral("Orçamento nº 102 (continuação)")), p > 0);
        EXPECT_EQ(text.contains(QStringLiteral("R$ 141.645,00")), p == pages.size() - 1);
        rows += int(text.count(QRegularExpression(QStringLiteral("\\b00000002\\d\\d\\b"))));
    }
    EXPECT_EQ(rows, test::kLongQuoteLines);
    // Every line's total once: n × (10 + n), e.g. 70 × 80 = 5.600,00.
    const QString all = pages.join(u'\n');
    for (int n = 1; n <= test::kLongQuoteLines; ++n) {
        const QString total = QLocale(QLocale::Portuguese, QLocale::Brazil)
                                  .toString(n * test::longQuoteLineValue(n), 'f', 2);
        EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral(" %1\\n").arg(QRegularExpression::escape(total)))))
            << total.toStdString();
    }
    // The descriptions whole.
    const QString words = all.simplified();
    for (const char* word : {"Manutenção", "preventiva", "multifuncionais", "laser"})
        EXPECT_EQ(words.count(QString::fromUtf8(word)), 6) << word;  // the six lines of item 10
}

// However narrow the description's column, every word and letter of it is
// on the page, and nothing is cut.
TEST_F(QuoteDocumentTest, DescriptionsAreWrappedNeverCut) {
    QuoteDocument d;
    d.number = QStringLiteral("1");
    const QString description =
        QStringLiteral("Parafusadeira elétrica WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW de impacto");
    d.lines.push_back({QStringLiteral("0000000001"), description, QStringLiteral("UN"),
                       QStringLiteral("9.999.999.999,999"), QStringLiteral("999.999.999.999.999.999,99"),
                       QStringLiteral("999.999.999.999.999.999,99")});
    d.total = QStringLiteral("999.999.999.999.999.999,99");
    const QuoteDocumentPages pages(d, QuoteDocumentPages::a4());
    ASSERT_EQ(pages.pageCount(), 1);
    const QStringList texts = pages.texts(1);
    // The description's lines come between the code and the unit.
    const qsizetype code = texts.indexOf(QStringLiteral("0000000001"));
    const qsizetype unit = texts.indexOf(QStringLiteral("UN"));
    ASSERT_GE(code, 0);
    ASSERT_GT(unit, code + 2) << texts.join(u'|').toStdString();  // on several lines
    // Joined again without the blanks, which a break between letters has not.
    EXPECT_EQ(texts.mid(code + 1, unit - code - 1).join(QString()).remove(u' '),
              QString(description).remove(u' '))
        << texts.join(u'|').toStdString();
}

}  // namespace
}  // namespace corvane::reports
