// The quotes of the dashboard tests, counted by hand: two years and every
// status, a month without quotes (December 2007), a quote the day before
// and one the day after the period of the tests (01/11/2007 to 29/02/2008),
// a deleted quote, a deleted client and a quote without a client.
//
//            open            finished          cancelled        other
// nov/2007   1   250,50      2   4.000,10      -                -
// dez/2007   -               -                 -                -
// jan/2008   1     0,20      2   1.510,00      1   99,99        -
// fev/2008   -               -                 1    0,10        1  700,00
// period     2   250,70      4   5.510,10      2  100,09        1  700,00
//
// 9 quotes, R$ 6.560,89; finished by client: 000003 (deleted) 3.000,00,
// 000002 1.500,00, 000001 1.000,10.
#pragma once

#include <gtest/gtest.h>

#include "business/quotes/quotes_fixture.h"
#include "data/engine/work_area.h"

namespace corvane::reports {

inline const QDate kDashboardFrom{2007, 11, 1};
inline const QDate kDashboardTo{2008, 2, 29};

inline void deleteWhere(engine::Workspace& ws, const char* alias, const char* field,
                        const std::string& value) {
    engine::WorkArea& t = *ws.find(alias);
    for (std::uint32_t n = 1; n <= t.recCount(); ++n) {
        t.goTo(n);
        if (t.text(field) != value) continue;
        ASSERT_TRUE(t.rlock());
        ASSERT_TRUE(t.deleteRecord());
        t.unlock();
    }
}

inline void addDashboardQuotes(test::QuotesFixture& f) {
    f.addClient("000001", "Ana Lúcia Comércio de Papéis");
    f.addClient("000002", "Bruno & Filhos Ltda.");
    f.addClient("000003", "Cliente Excluído S.A.");
    const auto quote = [&f](const char* code, QDate date, const char* client, const char* status,
                            double total) {
        f.addQuote(code, date, date.addDays(15), client, status, total);
    };
    quote("0000000001", QDate(2007, 10, 31), "000001", "F", 500.00);  // the day before
    quote("0000000002", QDate(2007, 11, 1), "000001", "F", 1000.10);
    quote("0000000003", QDate(2007, 11, 15), "000002", "A", 250.50);
    quote("0000000004", QDate(2007, 11, 30), "000003", "F", 3000.00);
    quote("0000000005", QDate(2008, 1, 2), "000002", "C", 99.99);
    quote("0000000006", QDate(2008, 1, 31), "", "F", 10.00);
    quote("0000000007", QDate(2008, 1, 20), "000002", "F", 1500.00);
    quote("0000000008", QDate(2008, 2, 29), "000001", "C", 0.10);
    quote("0000000009", QDate(2008, 2, 10), "000001", "T", 700.00);
    quote("0000000010", QDate(2008, 3, 1), "000002", "F", 9999.00);  // the day after
    quote("0000000011", QDate(2008, 2, 15), "000001", "F", 42.00);   // deleted below
    quote("0000000012", QDate(2008, 1, 20), "000001", "A", 0.20);
    deleteWhere(f.other(), "ORC", "ORC_Codigo", "0000000011");
    deleteWhere(f.other(), "CLI", "CLI_Codigo", "000003");
}

}  // namespace corvane::reports
