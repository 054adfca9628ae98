// The clients each client report covers, in its order, with its lines, and
// its refusals, read without any screen.
#include "business/reports/client_report_lines.h"

#include <gtest/gtest.h>

#include "business/quotes/quotes_fixture.h"
#include "data/engine/work_area.h"

namespace corvane::reports {
namespace {

using engine::Date;

// The codes the entries start with.
QStringList codes(const ClientListingRead& read) {
    // Takes the first line of each entry and keeps its first six characters, the client code, so a
    // test compares the order alone. std::get throws when the read is a refusal, which fails the
    // test instead of comparing an empty list.
    QStringList out;
    for (const QStringList& entry : std::get<ClientListing>(read).entries) out << entry[0].left(6);
    return out;
}

class ClientReportLinesTest : public ::testing::Test {
protected:
    // The birth date is written only when one is given, so a client added without it has no
    // birthday. The phone comes from the code's last four digits: "000003" gives "(11) 5555-0003",
    // which the entry check of TheListsTakeTheirOrder expects.
    void addClient(const std::string& code, const std::string& name, const Date& birth = {}) {
        f.addClient(code, name, [&](engine::WorkArea& t) {
            if (!birth.isEmpty()) t.put("CLI_DNasc", birth);
            t.putText("CLI_Fone1", "(11) 5555-" + code.substr(2));
        });
    }

    test::QuotesFixture f;
};

// The clients are added in neither code nor name order, so each expected list proves its own
// order. By code the order is 000001, 000002, 000003; by name it is Ana, Bruno, Zélia, that is
// 000003, 000001, 000002.
TEST_F(ClientReportLinesTest, TheListsTakeTheirOrder) {
    addClient("000002", "Zélia Matos");
    addClient("000001", "Bruno Alves");
    addClient("000003", "Ana Prado");
    const auto byCode = readClientList(f.areas(), ClientListOrder::ByCode);
    EXPECT_EQ(codes(byCode), (QStringList{"000001", "000002", "000003"}));
    EXPECT_EQ(std::get<ClientListing>(byCode).title,
              QStringLiteral(" Lista de Clientes (Ordenado por Código)"));
    const auto byName = readClientList(f.areas(), ClientListOrder::ByName);
    EXPECT_EQ(codes(byName), (QStringList{"000003", "000001", "000002"}));
    const ClientListing& listing = std::get<ClientListing>(byName);
    ASSERT_EQ(listing.heading.size(), 2);
    // Code, name cut to 41, phone and mobile, one blank apart.
    ASSERT_EQ(listing.entries[0].size(), 1);
    // Padding "Ana Prado" to 41 pins the layout: the code, a blank, the name 41 wide, a blank,
    // then the phone built by addClient.
    EXPECT_TRUE(listing.entries[0][0].startsWith(QStringLiteral("000003 ") +
                                                 QStringLiteral("Ana Prado").leftJustified(41) +
                                                 QStringLiteral(" (11) 5555-0003")));
}

// The month is accepted as "02" or as "3". Within February the clients come by day, Ana on the 1st
// before Bruno on the 10th, whatever the year. The client without a date never shows. A month with
// nobody gives an empty listing rather than a refusal, since codes would throw on a refusal.
TEST_F(ClientReportLinesTest, TheBirthdaysOfTheMonthComeByDayAndNeverWithoutADate) {
    addClient("000001", "Bruno Alves", Date::fromYmd(1970, 2, 10));
    addClient("000002", "Zélia Matos", Date::fromYmd(1985, 3, 2));
    addClient("000003", "Ana Prado", Date::fromYmd(1990, 2, 1));
    addClient("000004", "Sem Data");
    const struct {
        const char* month;
        QStringList codes;
    } cases[] = {
        {"02", {"000003", "000001"}},
        {"3", {"000002"}},
        {"12", {}},
        {"00", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        const auto read = readBirthdays(f.areas(), QString::fromLatin1(c.month));
        EXPECT_EQ(codes(read), c.codes);
    }
    // Heading 2 repeats the month as it was typed, and each entry ends with the birth date as
    // dd/MM/yyyy.
    const ClientListing listing = std::get<ClientListing>(readBirthdays(f.areas(), "3"));
    EXPECT_EQ(listing.heading[2], QStringLiteral("Mês: 3"));
    EXPECT_TRUE(listing.entries[0][0].endsWith(QStringLiteral("02/03/1985")));
}

TEST_F(ClientReportLinesTest, ContactListsHaveTwoThreeOrFourLinesAClient) {
    addClient("000001", "Bruno Alves");
    addClient("000002", "Ana Prado");
    const struct {
        const char* variant;
        const char* title;
        qsizetype lines;
    } cases[] = {
        {"I", " Lista de Contatos I", 2},
        {"II", "Lista de Contatos II", 3},
        {"III", "Lista de Contatos III", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        const auto read = readContactList(f.areas(), QString::fromLatin1(c.variant));
        const ClientListing& listing = std::get<ClientListing>(read);
        EXPECT_EQ(listing.title, QString::fromLatin1(c.title));
        ASSERT_EQ(listing.entries.size(), 2u);
        EXPECT_TRUE(listing.entries[0][0].startsWith(QStringLiteral("Nome:Ana Prado")));
        for (const QStringList& entry : listing.entries) EXPECT_EQ(entry.size(), c.lines);
    }
}

// An empty table: the lists and the birthdays refuse, a contact list is
// its header alone; an unknown code has no card.
TEST_F(ClientReportLinesTest, WhatPrintsNothingSaysWhy) {
    // With no clients at all, the client list and the birthdays refuse with NoClients, while the
    // contact list still answers a listing with no entries.
    EXPECT_EQ(std::get<ClientReportRefusal>(readClientList(f.areas(), ClientListOrder::ByName)),
              ClientReportRefusal::NoClients);
    EXPECT_EQ(std::get<ClientReportRefusal>(readBirthdays(f.areas(), "02")),
              ClientReportRefusal::NoClients);
    EXPECT_TRUE(std::get<ClientListing>(readContactList(f.areas(), "I")).entries.empty());

    addClient("000001", "Bruno Alves");
    EXPECT_EQ(std::get<ClientReportRefusal>(readClientCard(f.areas(), "000009")),
              ClientReportRefusal::UnknownClient);
    // The card of a known client has six titled sections, and the first opens with the client's
    // code and name.
    const auto card = readClientCard(f.areas(), "000001");
    ASSERT_TRUE(std::holds_alternative<ClientCard>(card));
    const ClientCard& c = std::get<ClientCard>(card);
    ASSERT_EQ(c.sections.size(), 6u);
    EXPECT_EQ(c.sections[0].first, QStringLiteral("DADOS CADASTRAIS"));
    EXPECT_TRUE(c.sections[0].second[0].startsWith(
        QStringLiteral("Código:000001 Nome/R.Social:Bruno Alves")));
}

}  // namespace
}  // namespace corvane::reports
