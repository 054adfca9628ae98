// The quote document's data and the message sent with it: what is shown of
// the firm and the client, the amounts in the quote screen's marks, the
// texts of the e-mail and WhatsApp, and the client's mobile as WhatsApp
// takes it.
#include "business/reports/quote_document.h"
#include "business/reports/quote_message.h"
#include "station/settings.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace corvane::reports {
namespace {

// The trailing blanks in the name let the tests see it trimmed in the document and in the subject.
station::Company firm() {
    station::Company c;
    c.name = QStringLiteral("Papelaria Ação Ltda   ");
    c.cnpj = QStringLiteral("12.345.678/0001-90");
    c.address = QStringLiteral("Rua das Flores, 10");
    c.district = QStringLiteral("Centro");
    c.city = QStringLiteral("Santa Maria");
    c.state = QStringLiteral("RS");
    c.phone = QStringLiteral("(55) 3222-1111");
    c.email = QStringLiteral("vendas@acao.com.br");
    c.homePage = QStringLiteral("www.acao.com.br");
    return c;
}

// Several values carry clutter the document must clean: trailing blanks in the client name, the
// first item's description and its unit, an empty complement, and CRLF plus forty trailing blanks
// in the observation.
ReceiptQuote quote() {
    ReceiptQuote q;
    q.code = QStringLiteral("0000000042");
    q.status = QStringLiteral("A");
    q.date = QDate(2026, 3, 2);
    q.deadline = QDate(2026, 3, 17);
    ReceiptClient c;
    c.code = QStringLiteral("000007");
    c.name = QStringLiteral("João Conceição      ");
    c.tradeName = QStringLiteral("Padaria São João");
    c.taxNumber = QStringLiteral("123.456.789-09");
    c.address = QStringLiteral("Avenida Brasil");
    c.number = QStringLiteral("1234");
    c.complement = QStringLiteral("");
    c.district = QStringLiteral("Jardim América");
    c.city = QStringLiteral("São Paulo");
    c.state = QStringLiteral("SP");
    c.postcode = QStringLiteral("01430-001");
    c.phone = QStringLiteral("(11) 3333-4444");
    c.mobile = QStringLiteral("(11) 98765-4321");
    c.email = QStringLiteral("joao@padaria.com.br");
    q.client = c;
    // 1.234,567 × 2,35 = 2.901,23245; then the widest values the fields hold.
    q.items = {{QStringLiteral("0000000101"), QStringLiteral("Cabo de rede Cat6 (metro)  "),
                QStringLiteral("M  "), 1234.567, 2.35, 2901.23},
               {QStringLiteral("0000000102"), QStringLiteral("Serviço"), QStringLiteral("H"),
                9999999999.999, 99999999999.99, 99999999999.99}};
    q.total = 12345678901.25;
    q.observation = QStringLiteral("Entrega em 10 dias.\r\nPagamento à vista.") + QString(40, u' ');
    return q;
}

// With headerPicture "S" the document carries the picture path and width; with "N" its logoPath is
// empty, as LeavesOutWhatIsNotFilledIn shows.
station::PrinterSettings logo(const char* on) {
    station::PrinterSettings p;
    p.headerPicture = QString::fromLatin1(on);
    p.picturePath = QStringLiteral("/tmp/logo.png");
    p.pictureWidth = 4;
    p.pictureHeight = 2;
    return p;
}

TEST(QuoteDocument, ShowsTheFirmTheClientAndTheAmountsAsTheQuoteScreenDoes) {
    const QuoteDocument d = quoteDocument(quote(), firm(), logo("S"));
    EXPECT_EQ(d.logoPath, QStringLiteral("/tmp/logo.png"));
    EXPECT_EQ(d.logoWidthCm, 4);
    EXPECT_EQ(d.firmName, QStringLiteral("Papelaria Ação Ltda"));
    // The CNPJ line comes first. Then the address, district and city/state are joined by em
    // dashes, phone and e-mail share one line split by a middle dot, and the home page comes last.
    EXPECT_EQ(d.firmLines, (QStringList{QStringLiteral("CNPJ/CPF: 12.345.678/0001-90"),
                                        QStringLiteral("Rua das Flores, 10 — Centro — Santa Maria/RS"),
                                        QStringLiteral("Telefone: (55) 3222-1111 · E-mail: vendas@acao.com.br"),
                                        QStringLiteral("www.acao.com.br")}));
    // The number drops the stored code's leading zeros, and the dates read dd/MM/yyyy.
    EXPECT_EQ(d.number, QStringLiteral("42"));
    EXPECT_EQ(d.date, QStringLiteral("02/03/2026"));
    EXPECT_EQ(d.validUntil, QStringLiteral("17/03/2026"));
    EXPECT_EQ(d.clientName, QStringLiteral("João Conceição"));
    std::vector<QStringList> rows;
    for (const auto& row : d.clientRows) {
        QStringList fields;
        for (const DocumentField& f : row) fields << f.label + u'=' + f.value;
        rows.push_back(fields);
    }
    // Each inner list is one row of label=value pairs. Phone and mobile share a row. The address
    // row joins street, number, district, city/state and postcode, and the empty complement leaves
    // no trace.
    EXPECT_EQ(rows, (std::vector<QStringList>{
                        {QStringLiteral("Cliente=João Conceição")},
                        {QStringLiteral("Nome fantasia=Padaria São João")},
                        {QStringLiteral("CPF/CNPJ=123.456.789-09")},
                        {QStringLiteral("Endereço=Avenida Brasil, 1234 — Jardim América — São Paulo/SP — CEP 01430-001")},
                        {QStringLiteral("Telefone=(11) 3333-4444"), QStringLiteral("Celular=(11) 98765-4321")},
                        {QStringLiteral("E-mail=joao@padaria.com.br")}}));
    ASSERT_EQ(d.lines.size(), 2u);
    const DocumentLine& first = d.lines[0];
    // The quantity has three decimals and the money two, with a dot for thousands and a comma for
    // decimals. Description and unit lose their trailing blanks.
    EXPECT_EQ(QStringList({first.code, first.description, first.unit, first.quantity, first.unitValue, first.total}),
              QStringList({"0000000101", "Cabo de rede Cat6 (metro)", "M", "1.234,567", "2,35", "2.901,23"}));
    // The widest values of the fields are shown whole, never as asterisks.
    const DocumentLine& widest = d.lines[1];
    EXPECT_EQ(widest.quantity, QStringLiteral("9.999.999.999,999"));
    EXPECT_EQ(widest.unitValue, QStringLiteral("99.999.999.999,99"));
    EXPECT_EQ(widest.total, QStringLiteral("99.999.999.999,99"));
    EXPECT_EQ(d.total, QStringLiteral("12.345.678.901,25"));
    // The CRLF becomes a single newline and the trailing blanks are gone.
    EXPECT_EQ(d.observation, QStringLiteral("Entrega em 10 dias.\nPagamento à vista."));
}

TEST(QuoteDocument, LeavesOutWhatIsNotFilledIn) {
    ReceiptQuote q = quote();
    // Each change leaves one part unfilled: a trade name equal to the name, an empty phone, a
    // blank-only e-mail and an invalid deadline.
    q.client->tradeName = q.client->name;  // the same name once only
    q.client->phone.clear();
    q.client->email = QStringLiteral("   ");
    q.deadline = QDate();
    station::Company c;
    c.name = QStringLiteral("Loja");
    c.city = QStringLiteral("Natal");
    const QuoteDocument d = quoteDocument(q, c, logo("N"));
    EXPECT_TRUE(d.logoPath.isEmpty());
    // A firm with only a city gives that city as its single line, with no empty lines around it.
    EXPECT_EQ(d.firmLines, QStringList{QStringLiteral("Natal")});
    EXPECT_TRUE(d.validUntil.isEmpty());
    QStringList labels;
    for (const auto& row : d.clientRows)
        for (const DocumentField& f : row) labels << f.label;
    // The trade name, the phone and the blank e-mail leave no label behind; the mobile is kept.
    EXPECT_EQ(labels, (QStringList{"Cliente", "CPF/CNPJ", "Endereço", "Celular"}));

    // A client removed since the quote is named by its code; without a
    // client there is no client block.
    q.client = ReceiptClient{};
    // A client with only its code set has no name, and a single row naming it by that code.
    q.client->code = QStringLiteral("000099");
    const QuoteDocument gone = quoteDocument(q, c, logo("N"));
    EXPECT_TRUE(gone.clientName.isEmpty());
    ASSERT_EQ(gone.clientRows.size(), 1u);
    EXPECT_EQ(gone.clientRows[0][0].value, QStringLiteral("código 000099"));
    // With no client at all, the document has no client rows.
    q.client.reset();
    EXPECT_TRUE(quoteDocument(q, c, logo("N")).clientRows.empty());
}

TEST(QuoteDocument, NumbersAsTheClientReadsThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"0000000042", "42"}, {"0000000000", "0"}, {"1000000000", "1000000000"}, {"  00A7 ", "A7"}};
    for (const auto& [code, readable] : cases)
        EXPECT_EQ(readableNumber(QString::fromLatin1(code)), QString::fromLatin1(readable)) << code;
}

TEST(QuoteMessage, SubjectAndShortMessageInPortuguese) {
    const QuoteDocument d = quoteDocument(quote(), firm(), logo("N"));
    // The subject joins "Orçamento", the readable number and the trimmed firm name with an em
    // dash.
    EXPECT_EQ(quoteSubject(d), QStringLiteral("Orçamento 42 — Papelaria Ação Ltda"));
    EXPECT_EQ(quoteMessage(d),
              QStringLiteral("Olá, João Conceição!\n\n"
                             "Segue o orçamento nº 42, no valor total de R$ 12.345.678.901,25, "
                             "válido até 17/03/2026.\n\n"
                             "Qualquer dúvida, estamos à disposição pelo telefone (55) 3222-1111.\n\n"
                             "Atenciosamente,\nPapelaria Ação Ltda"));
    // Without the client, the deadline, the phone and the firm's name.
    ReceiptQuote bare = quote();
    bare.client.reset();
    bare.deadline = QDate();
    const QuoteDocument plain = quoteDocument(bare, station::Company{}, logo("N"));
    // Each missing piece takes its clause with it: the greeting loses the name, and the message
    // loses "válido até", the phone and the signature. The PDF name keeps the code with its zeros.
    EXPECT_EQ(quoteSubject(plain), QStringLiteral("Orçamento 42"));
    EXPECT_EQ(quoteMessage(plain),
              QStringLiteral("Olá!\n\nSegue o orçamento nº 42, no valor total de R$ 12.345.678.901,25."
                             "\n\nQualquer dúvida, estamos à disposição."));
    EXPECT_EQ(quotePdfName(QStringLiteral("0000000042")), QStringLiteral("orcamento-0000000042.pdf"));
}

TEST(QuoteMessage, TheClientsMobileAsWhatsAppTakesIt) {
    const struct {
        const char* typed;
        std::variant<QString, MobileProblem> expected;
    } cases[] = {
        {"(11) 98765-4321", QStringLiteral("11987654321")},
        {"11987654321", QStringLiteral("11987654321")},
        {"+55 (55) 99123-4567", QStringLiteral("55991234567")},  // Santa Maria's DDD is 55 too
        {"55 99123-4567", QStringLiteral("55991234567")},
        {"011 98765-4321", QStringLiteral("11987654321")},
        {"0 21 11 98765-4321", QStringLiteral("11987654321")},  // a carrier's code
        {"", MobileProblem::Missing},
        {" -  ", MobileProblem::Missing},
        {"98765-4321", MobileProblem::NoAreaCode},
        {"8765-4321", MobileProblem::NoAreaCode},
        {"(11) 3333-4444", MobileProblem::NotMobile},       // a landline
        {"(11) 8765-4321", MobileProblem::NotMobile},       // a mobile of before the ninth digit
        {"(11) 33333-4444", MobileProblem::NotMobile},      // eleven digits, no 9 in front
        {"(01) 98765-4321", MobileProblem::NotMobile},      // no DDD has a zero
        {"123", MobileProblem::NotMobile},
        {"+1 415 555 0100 22", MobileProblem::NotMobile},
    };
    // Accepted numbers end as a two-digit area code plus nine digits starting with 9. A "+55"
    // country code, a trunk zero and a carrier code after it are dropped, while a bare leading
    // "55" is kept as the area code. No digits gives Missing, the eight- and nine-digit numbers
    // give NoAreaCode, and the other refused cases give NotMobile.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto number = whatsAppNumber(QString::fromUtf8(c.typed));
        EXPECT_EQ(number, c.expected);
    }
}

TEST(QuoteMessage, TheWhatsAppLinkCarriesTheWholeMessage) {
    const QString text = QStringLiteral("Olá, João & Cia!\nTotal: R$ 1.234,56 #1 = 100% + ?");
    const QUrl link = whatsAppLink(QStringLiteral("11987654321"), text);
    EXPECT_EQ(link.scheme(), QStringLiteral("https"));
    EXPECT_EQ(link.host(), QStringLiteral("wa.me"));
    // The path is 55 followed by the number whatsAppNumber answers.
    EXPECT_EQ(link.path(), QStringLiteral("/5511987654321"));
    // Having no fragment shows the '#' in the text did not cut the link short.
    EXPECT_FALSE(link.hasFragment());
    // The decoded text equals the original, so &, #, =, %, +, ? and the newline all survive the
    // query.
    EXPECT_EQ(QUrlQuery(link).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), text);
    const QString sent = link.toString(QUrl::FullyEncoded);
    // In the encoded form, "á" becomes its UTF-8 bytes %C3%A1, the comma becomes %2C and the space
    // becomes %20.
    EXPECT_TRUE(sent.startsWith(QStringLiteral("https://wa.me/5511987654321?text=Ol%C3%A1%2C%20Jo")))
        << sent.toStdString();
}

}  // namespace
}  // namespace corvane::reports
