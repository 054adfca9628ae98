/*
 * Runs the client listings and the client card. A listing opens the client table, asks a
 * business-layer reader for its lines, prints them with the heading block repeated on each new
 * page, and closes every table. A reader that returns no listing becomes a warning. The card
 * reuses an already open client table and closes the table afterwards only when it opened it. The
 * report constants at the end bind each report to its fixed or screen-given arguments.
 */
#include "reports/client_reports.h"

#include "station/this_station.h"
#include "business/reports/client_report_lines.h"
#include "data/engine/workspace.h"
#include "reports/report_table.h"
#include "reports/text_preview.h"
#include "ui/message_box.h"

#include <functional>
#include <variant>

namespace corvane::reports {
namespace {

const QString kError = QStringLiteral("Erro");
const QString kRule(80, u'-');

// A listing through the report frame: the header and the heading block on
// every page, a new page before an entry that would start on a full one.
void print(ReportOutput output, const ClientListing& listing) {
    ReportFrame report(reportOptions(output));
    // When the header cannot be written, nothing more is printed and the report is not finished
    // either.
    if (!report.CABECALHO(listing.title, QDate::currentDate(), report.page(), true)) return;
    const auto say = [&report](const QStringList& lines) {
        for (const QString& line : lines) report.say(line);
    };
    say(listing.heading);
    // The page check comes before each entry, so an entry's lines are said together after at most
    // one page break, and each new page starts with the heading block.
    for (const QStringList& entry : listing.entries) {
        if (report.pageFull()) {
            report.nextPage();
            say(listing.heading);
        }
        say(entry);
    }
    report.FINALIZA_RELATORIO(listing.title);
}

// A listing over the client table, opened for it and closed with every table
// afterwards; the refusal of an empty table is said.
void listClients(ReportOutput output,
                 const std::function<ClientListingRead(engine::Workspace&)>& read) {
    SET_TEXT_PREVIEW(false, 5, 2, true);
    station::openFiles({"CLI"});
    engine::Workspace& ws = station::workspace();
    // When the table did not open, nothing is read or said, but the workspace is still closed
    // below.
    if (ws.find("CLI")) {
        const ClientListingRead listing = read(ws);
        // The reader gives either a listing or a refusal; anything but a listing is reported as no
        // clients.
        if (const auto* l = std::get_if<ClientListing>(&listing))
            print(output, *l);
        else
            ui::warning(QStringLiteral("Nenhum Cliente Cadastrado"), kError);
    }
    ws.closeAll();
}

}  // namespace

void R_CLICONTATO(ReportOutput output, const QString& variant) {
    // The reader runs inside listClients, so capturing the argument by reference is enough.
    listClients(output, [&variant](engine::Workspace& ws) { return readContactList(ws, variant); });
}

void RCLI_ANIVERSARIANTES(ReportOutput output, const QString& month) {
    listClients(output, [&month](engine::Workspace& ws) { return readBirthdays(ws, month); });
}

void REL_CLI(ReportOutput output, const QString& order) {
    // Only the exact text "Codigo" sorts by code; "Nome", "codigo" or any other text gives the
    // name order.
    const ClientListOrder o =
        order == QStringLiteral("Codigo") ? ClientListOrder::ByCode : ClientListOrder::ByName;
    listClients(output, [o](engine::Workspace& ws) { return readClientList(ws, o); });
}

void REL_FICHACLI(ReportOutput output, const QString& code) {
    SET_TEXT_PREVIEW(false, 5, 2, true);
    engine::Workspace& ws = station::workspace();
    // Checked before opening, so a client table the calling screen already has stays open
    // afterwards.
    const bool openedHere = ws.find("CLI") == nullptr;
    if (openedHere) station::openFiles({"CLI"});
    if (ws.find("CLI")) {
        const auto read = readClientCard(ws, code);
        if (const auto* card = std::get_if<ClientCard>(&read)) {
            ReportFrame report(reportOptions(output));
            if (report.CABECALHO(card->title, QDate::currentDate(), report.page(), true)) {
                const auto& sections = card->sections;
                // Each section is its centred title, a rule and its lines, and a rule separates
                // sections: three sections give five rules, none after the last.
                for (std::size_t i = 0; i < sections.size(); ++i) {
                    report.say(centred(sections[i].first, 80));
                    report.say(kRule);
                    for (const QString& line : sections[i].second) report.say(line);
                    if (i + 1 < sections.size()) report.say(kRule);
                }
                report.FINALIZA_RELATORIO(card->title);
            }
        } else {
            ui::warning(QStringLiteral("Cliente não Cadastrado"), kError);
        }
    }
    if (openedHere) ws.closeArea("CLI");
}

// The three contact lists differ only in the variant they pass.
const Report<NoArguments> kClientContactsI{
    [](ReportOutput output, const NoArguments&) { R_CLICONTATO(output, QStringLiteral("I")); }};
const Report<NoArguments> kClientContactsII{
    [](ReportOutput output, const NoArguments&) { R_CLICONTATO(output, QStringLiteral("II")); }};
const Report<NoArguments> kClientContactsIII{
    [](ReportOutput output, const NoArguments&) { R_CLICONTATO(output, QStringLiteral("III")); }};
const Report<MonthArguments> kClientBirthdays{
    [](ReportOutput output, const MonthArguments& arguments) {
        RCLI_ANIVERSARIANTES(output, arguments.month);
    }};
const Report<NoArguments> kClientListByCode{
    [](ReportOutput output, const NoArguments&) { REL_CLI(output, QStringLiteral("Codigo")); }};
const Report<NoArguments> kClientListByName{
    [](ReportOutput output, const NoArguments&) { REL_CLI(output, QStringLiteral("Nome")); }};
const Report<ClientArguments> kClientCard{
    [](ReportOutput output, const ClientArguments& arguments) {
        REL_FICHACLI(output, arguments.code);
    }};

}  // namespace corvane::reports
