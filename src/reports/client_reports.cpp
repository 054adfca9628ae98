#include "reports/client_reports.h"

#include "station/this_station.h"
#include "data/engine/text.h"
#include "data/text_seek.h"
#include "reports/report_table.h"
#include "reports/text_preview.h"
#include "business/pictures/number_picture.h"
#include "ui/message_box.h"

#include <functional>

namespace corvane::reports {
namespace {

const QString kRule(80, u'-');

void noClients() {
    ui::warning(QStringLiteral("Nenhum Cliente Cadastrado"), QStringLiteral("Erro"));
}

// The fields of the current client as the reports print them.
class Client {
public:
    explicit Client(engine::WorkArea& table) : table_(table) {}

    // A character field at its full width, blanks included.
    QString text(std::string_view field) const {
        return QString::fromStdString(engine::utf8FromCp1252(table_.stored(field)));
    }
    QString text(std::string_view field, int characters) const {
        return text(field).left(characters);
    }
    // dd/mm/yyyy; the empty date as blanks between the separators.
    QString date(std::string_view field) const {
        const engine::Date d = table_.date(field);
        if (d.isEmpty()) return QStringLiteral("  /  /    ");
        return QStringLiteral("%1/%2/%3")
            .arg(d.day(), 2, 10, QLatin1Char('0'))
            .arg(d.month(), 2, 10, QLatin1Char('0'))
            .arg(d.year(), 4, 10, QLatin1Char('0'));
    }
    int month(std::string_view field) const { return table_.date(field).month(); }
    QString amount(std::string_view field) const {
        static const pictures::Picture picture =
            pictures::Picture::parse(QStringLiteral("@E 999,999,999.99"));
        return pictures::formatNumber(table_.number(field), picture);
    }

private:
    engine::WorkArea& table_;
};

// A report over the client table, in the order given, from the first client
// on: the header and the heading block on every page, then the entries, a
// new page before an entry that would start on a full one. `entry` writes
// the current client and answers whether it wrote anything.
void listClients(ReportOutput output, const QString& title, int order, bool refuseEmpty,
                 const std::function<void(ReportFrame&)>& heading,
                 const std::function<void(ReportFrame&, const Client&)>& entry,
                 const std::function<bool(const Client&)>& listed = {}) {
    SET_TEXT_PREVIEW(false, 5, 2, true);
    station::openFiles({"CLI"});
    engine::WorkArea* table = station::workspace().area("CLI");
    if (table) {
        table->setOrder(order);
        table->goTop();
    }
    if (!table || (refuseEmpty && table->eof())) {
        if (table) noClients();
        station::workspace().closeAll();
        return;
    }
    ReportFrame report(reportOptions(output));
    if (report.CABECALHO(title, QDate::currentDate(), report.page(), true)) {
        heading(report);
        const Client client(*table);
        {
            // Records read ahead for the pass alone: none are held while the
            // report is shown.
            const engine::ReadPass pass(table);
            for (; !table->eof(); table->skip()) {
                if (listed && !listed(client)) continue;
                if (report.pageFull()) {
                    report.nextPage();
                    heading(report);
                }
                entry(report, client);
            }
        }
        report.FINALIZA_RELATORIO(title);
    }
    station::workspace().closeAll();
}

}  // namespace

void R_CLICONTATO(ReportOutput output, const QString& variant) {
    const bool first = variant == QStringLiteral("I");
    const bool fourth = variant == QStringLiteral("III");
    const QString title = first ? QStringLiteral(" Lista de Contatos I")
                                : QStringLiteral("Lista de Contatos ") + variant;
    listClients(output, title, 2, false, [](ReportFrame&) {},
                [first, fourth](ReportFrame& r, const Client& c) {
                    r.say(QStringLiteral("Nome:") + c.text("CLI_Nome") +
                          QStringLiteral(" Telefone:") + c.text("CLI_Fone1"));
                    if (first) {
                        r.say(QStringLiteral("Contato:") + c.text("CLI_Contat") +
                              QStringLiteral(" Email:") + c.text("CLI_Email", 45));
                        return;
                    }
                    r.say(QStringLiteral("Contato:") + c.text("CLI_Contat", 10) +
                          QStringLiteral(" Ender.:") + c.text("CLI_Ender") +
                          QStringLiteral(" N.:") + c.text("CLI_Numero"));
                    r.say(QStringLiteral("Bairro:") + c.text("CLI_Bairro") +
                          QStringLiteral(" Cidade:") + c.text("CLI_Cid") +
                          QStringLiteral(" CEP:") + c.text("CLI_CEP"));
                    if (fourth) {
                        r.say(QStringLiteral("CNPJ/CPF:") + c.text("CLI_CNPJ") +
                              QStringLiteral(" I.Estadual/R.G.:") + c.text("CLI_Insc"));
                    }
                });
}

void RCLI_ANIVERSARIANTES(ReportOutput output, const QString& month) {
    const int wanted = month.trimmed().toInt();
    const QString monthText = month.left(2).rightJustified(2, u' ');
    listClients(
        output, QStringLiteral("Relatório de Aniversariantes do Mês"), 11, true,
        [&monthText](ReportFrame& r) {
            r.say(QStringLiteral("Código Nome                                           "
                                 "Telefone        Data Nasc."));
            r.say(kRule);
            r.say(QStringLiteral("Mês:") + monthText);
            r.say(kRule);
        },
        [](ReportFrame& r, const Client& c) {
            r.say(c.text("CLI_Codigo") + u' ' + c.text("CLI_Nome", 46) + u' ' +
                  c.text("CLI_Fone1") + u' ' + c.date("CLI_DNasc"));
        },
        // An empty date has month 0: a client without one is never listed.
        [wanted](const Client& c) { return wanted > 0 && c.month("CLI_DNasc") == wanted; });
}

void REL_CLI(ReportOutput output, const QString& order) {
    const bool byCode = order == QStringLiteral("Codigo");
    listClients(
        output,
        byCode ? QStringLiteral(" Lista de Clientes (Ordenado por Código)")
               : QStringLiteral("Lista de Clientes (Ordenado por Nome)"),
        byCode ? 1 : 2, true,
        [](ReportFrame& r) {
            r.say(QStringLiteral("Código Nome                                             "
                                 "Telefone      Celular   "));
            r.say(kRule);
        },
        [](ReportFrame& r, const Client& c) {
            r.say(c.text("CLI_Codigo") + u' ' + c.text("CLI_Nome", 41) + u' ' +
                  c.text("CLI_Fone1") + u' ' + c.text("CLI_Celula"));
        });
}

void REL_FICHACLI(ReportOutput output, const QString& code) {
    SET_TEXT_PREVIEW(false, 5, 2, true);
    engine::Workspace& ws = station::workspace();
    const bool openedHere = ws.find("CLI") == nullptr;
    if (openedHere) station::openFiles({"CLI"});
    engine::WorkArea* table = ws.find("CLI");
    const auto done = [&] {
        if (openedHere) ws.closeArea("CLI");
    };
    if (!table) return done();
    table->setOrder(1);
    if (!data::seekWhole(*table, code.toStdString(), 6)) {
        ui::warning(QStringLiteral("Cliente não Cadastrado"), QStringLiteral("Erro"));
        return done();
    }
    const Client c(*table);
    const QString obs = c.text("CLI_OBS");
    const std::vector<std::pair<QString, QStringList>> sections = {
        {QStringLiteral("DADOS CADASTRAIS"),
         {QStringLiteral("Código:") + c.text("CLI_Codigo") + QStringLiteral(" Nome/R.Social:") +
              c.text("CLI_Nome"),
          QStringLiteral("Apelido/Nome Fantasia:") + c.text("CLI_Fanta"),
          QStringLiteral("Data de Nasc.:") + c.date("CLI_DNasc") + QStringLiteral(" Data do Cad.:") +
              c.date("CLI_DCad") + QStringLiteral(" CPF/CNPJ:") + c.text("CLI_CNPJ"),
          QStringLiteral("R.G./Inscrição Estadual:") + c.text("CLI_Insc") +
              QStringLiteral(" D.Expedição RG/CNPJ:") + c.date("CLI_ERG"),
          QStringLiteral("Endereço:") + c.text("CLI_Ender") + QStringLiteral(" Número:") +
              c.text("CLI_Numero"),
          QStringLiteral("Complemento:") + c.text("CLI_Comple") + QStringLiteral(" Bairro:") +
              c.text("CLI_Bairro"),
          QStringLiteral("Cidade:") + c.text("CLI_Cid") + QStringLiteral(" Estado:") +
              c.text("CLI_UF") + QStringLiteral(" CEP:") + c.text("CLI_CEP"),
          QStringLiteral("Telefone 1:") + c.text("CLI_Fone1") + QStringLiteral(" Telefone 2:") +
              c.text("CLI_Fone2") + QStringLiteral(" Telefone 3:") + c.text("CLI_Fone3"),
          QStringLiteral("Contato:") + c.text("CLI_Contat") + QStringLiteral(" FAX:") +
              c.text("CLI_FAX") + QStringLiteral(" Celular:") + c.text("CLI_Celula"),
          QStringLiteral("Email:") + c.text("CLI_Email")}},
        {QStringLiteral("ENDEREÇO DE COBRANÇA"),
         {QStringLiteral("Endereço:") + c.text("CLI_CobEnd") + QStringLiteral(" Número:") +
              c.text("CLI_CobNro"),
          QStringLiteral("Complemento:") + c.text("CLI_CobCom") + QStringLiteral(" Bairro:") +
              c.text("CLI_CobBai"),
          QStringLiteral("Cidade:") + c.text("CLI_CobCid") + QStringLiteral(" Estado:") +
              c.text("CLI_CobUF") + QStringLiteral(" CEP:") + c.text("CLI_CobCEP")}},
        {QStringLiteral("EMPREGO"),
         {QStringLiteral("Local:") + c.text("CLI_EMP") + QStringLiteral(" Cargo:") +
              c.text("CLI_Cargo"),
          QStringLiteral("Ender.:") + c.text("CLI_EEnd") + QStringLiteral(" Bairro:") +
              c.text("CLI_EBai"),
          QStringLiteral("Cidade:") + c.text("CLI_ECid") + QStringLiteral(" Estado:") +
              c.text("CLI_EUF") + QStringLiteral(" Telefone:") + c.text("CLI_ETel"),
          QStringLiteral("Resp.:") + c.text("CLI_ERes") + QStringLiteral(" Renda:") +
              c.amount("CLI_Renda")}},
        {QStringLiteral("FAMILIARES"),
         {QStringLiteral("Nome do Pai:") + c.text("CLI_Pai"),
          QStringLiteral("Ender.:") + c.text("CLI_PEnd") + QStringLiteral(" Bairro:") +
              c.text("CLI_PBai"),
          QStringLiteral("Cidade:") + c.text("CLI_PCid") + QStringLiteral(" Estado:") +
              c.text("CLI_PUF") + QStringLiteral(" Telefone:") + c.text("CLI_PFone"),
          QStringLiteral("Nome da Mãe:") + c.text("CLI_Mae"),
          QStringLiteral("Ender.:") + c.text("CLI_MEnd") + QStringLiteral(" Bairro:") +
              c.text("CLI_MBai"),
          QStringLiteral("Cidade:") + c.text("CLI_MCid") + QStringLiteral(" Estado:") +
              c.text("CLI_MUF") + QStringLiteral(" Telefone:") + c.text("CLI_MFone"),
          QStringLiteral("Cônjuge:") + c.text("CLI_Conju")}},
        {QStringLiteral("REFERÊNCIAS"),
         {QStringLiteral("Refer 1:") + c.text("CLI_Ref1") + QStringLiteral(" Tel.:") +
              c.text("CLI_RTel1"),
          QStringLiteral("Refer 2:") + c.text("CLI_Ref2") + QStringLiteral(" Tel.:") +
              c.text("CLI_RTel2"),
          QStringLiteral("Refer 3:") + c.text("CLI_Ref3") + QStringLiteral(" Tel.:") +
              c.text("CLI_RTel3"),
          QStringLiteral("Situação no SPC:") + c.text("CLI_SPC") +
              QStringLiteral(" Data Última Consulta:") + c.date("CLI_SPCD"),
          QStringLiteral("Situação no Serasa:") + c.text("CLI_Sera") +
              QStringLiteral(" Data Última Consulta:") + c.date("CLI_SeraD")}},
        {QStringLiteral("DADOS ADICIONAIS"),
         {QStringLiteral("Observações:") + obs.mid(0, 68), obs.mid(68, 80), obs.mid(148, 80),
          QStringLiteral("Tem Limite de Crédito:") + c.text("CLI_TLimi") +
              QStringLiteral(" Limite:") + c.amount("CLI_Limite")}},
    };
    const QString title = QStringLiteral("Ficha Cadastral do Cliente");
    ReportFrame report(reportOptions(output));
    if (report.CABECALHO(title, QDate::currentDate(), report.page(), true)) {
        for (std::size_t i = 0; i < sections.size(); ++i) {
            report.say(centred(sections[i].first, 80));
            report.say(kRule);
            for (const QString& line : sections[i].second) report.say(line);
            if (i + 1 < sections.size()) report.say(kRule);
        }
        report.FINALIZA_RELATORIO(title);
    }
    done();
}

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
