/*
 * Builds the lines of the client reports from the open CLI table. listClients is the one walker
 * behind the contact list, the birthday list and the client list: it sets the tag, refuses an
 * empty table on request, and turns each record into an entry through a per-report lambda,
 * optionally skipping records through a filter. Client reads the table's current record, so one
 * Client instance follows the walk as it skips. The card report instead seeks one code and fills
 * titled sections. Every report answers either its content or a ClientReportRefusal.
 */
#include "business/reports/client_report_lines.h"

#include "business/pictures/number_picture.h"
#include "data/engine/text.h"
#include "data/engine/workspace.h"
#include "data/text_seek.h"

#include <functional>
#include <string_view>

namespace corvane::reports {
namespace {

// Eighty dashes, used as the rule line under the heading texts of the birthday and client lists.
const QString kRule(80, u'-');

// CLI tags.
constexpr int kByCode = 1, kByName = 2, kByBirthday = 11;

// The fields of the current client as the reports print them.
class Client {
public:
    // Holds only the area, not a record: every read is of whatever record is current at the moment
    // of the call.
    explicit Client(engine::WorkArea& table) : table_(table) {}

    // A character field at its full width, blanks included.
    QString text(std::string_view field) const {
        // The stored bytes are converted from CP1252 to UTF-8 before they become a QString, so
        // accented names print correctly.
        return QString::fromStdString(engine::utf8FromCp1252(table_.stored(field)));
    }
    QString text(std::string_view field, int characters) const {
        // Cuts a wider field to the column's characters; a field already narrower stays as it is.
        return text(field).left(characters);
    }
    // dd/mm/yyyy; the empty date as blanks between the separators.
    QString date(std::string_view field) const {
        const engine::Date d = table_.date(field);
        // Ten characters, the width of a filled date, so that the columns after it keep their
        // place.
        if (d.isEmpty()) return QStringLiteral("  /  /    ");
        // Day and month are zero-padded to two digits and the year to four; for example, the 5th
        // of March prints as "05/03/" followed by the year.
        return QStringLiteral("%1/%2/%3")
            .arg(d.day(), 2, 10, QLatin1Char('0'))
            .arg(d.month(), 2, 10, QLatin1Char('0'))
            .arg(d.year(), 4, 10, QLatin1Char('0'));
    }
    // Reads the month straight from the table date, with no check for the empty date.
    int month(std::string_view field) const { return table_.date(field).month(); }
    QString amount(std::string_view field) const {
        // The picture is parsed once, on the first call, and reused for every amount after that.
        static const pictures::Picture picture =
            pictures::Picture::parse(QStringLiteral("@E 999,999,999.99"));
        return pictures::formatNumber(table_.number(field), picture);
    }

private:
    engine::WorkArea& table_;
};

// The clients of the open table in the order given, from the first on, as
// `entry` writes them; those `listed` turns down are left out. An empty
// table is refused when `refuseEmpty`.
ClientListingRead listClients(engine::Workspace& ws, ClientListing listing, int order,
                              bool refuseEmpty,
                              const std::function<QStringList(const Client&)>& entry,
                              const std::function<bool(const Client&)>& listed = {}) {
    engine::WorkArea& table = *ws.area("CLI");
    // The order is set and left in place; the walk starts from the first record in that order.
    table.setOrder(order);
    table.goTop();
    // The emptiness check comes before the read pass, so a refusal holds nothing.
    if (refuseEmpty && table.eof()) return ClientReportRefusal::NoClients;
    // Built once: because it reads the current record, the skip in the loop is enough to move it
    // on.
    const Client client(table);
    // Records read ahead for the pass alone: none are held afterwards.
    const engine::ReadPass pass(&table);
    for (; !table.eof(); table.skip()) {
        // An empty `listed` function lists every record.
        if (listed && !listed(client)) continue;
        // The entry's lines are kept together as one element, so the page layout can keep them on
        // one page.
        listing.entries.push_back(entry(client));
    }
    return listing;
}

}  // namespace

ClientListingRead readContactList(engine::Workspace& ws, const QString& variant) {
    // Only "I" and "III" are recognised; "II" or any other text gets the three-line layout.
    const bool first = variant == QStringLiteral("I");
    const bool fourth = variant == QStringLiteral("III");
    ClientListing listing;
    // The first variant's title starts with a blank, while the others join the variant's own text
    // after "Lista de Contatos ".
    listing.title = first ? QStringLiteral(" Lista de Contatos I")
                          : QStringLiteral("Lista de Contatos ") + variant;
    // Passes refuseEmpty as false, so an empty table answers a listing without entries instead of
    // NoClients.
    return listClients(ws, std::move(listing), kByName, false, [first, fourth](const Client& c) {
        QStringList lines{QStringLiteral("Nome:") + c.text("CLI_Nome") +
                          QStringLiteral(" Telefone:") + c.text("CLI_Fone1")};
        if (first) {
            lines << QStringLiteral("Contato:") + c.text("CLI_Contat") +
                         QStringLiteral(" Email:") + c.text("CLI_Email", 45);
            return lines;
        }
        // The contact is cut to 10 characters here, to leave room for the address on the same
        // line.
        lines << QStringLiteral("Contato:") + c.text("CLI_Contat", 10) +
                     QStringLiteral(" Ender.:") + c.text("CLI_Ender") + QStringLiteral(" N.:") +
                     c.text("CLI_Numero");
        lines << QStringLiteral("Bairro:") + c.text("CLI_Bairro") + QStringLiteral(" Cidade:") +
                     c.text("CLI_Cid") + QStringLiteral(" CEP:") + c.text("CLI_CEP");
        // The fourth variant adds a line of documents to the three-line layout.
        if (fourth) {
            lines << QStringLiteral("CNPJ/CPF:") + c.text("CLI_CNPJ") +
                         QStringLiteral(" I.Estadual/R.G.:") + c.text("CLI_Insc");
        }
        return lines;
    });
}

ClientListingRead readBirthdays(engine::Workspace& ws, const QString& month) {
    // Any text that is not a number gives 0, and with 0 no client passes the filter below, so the
    // listing has no entries.
    const int wanted = month.trimmed().toInt();
    ClientListing listing;
    listing.title = QStringLiteral("Relatório de Aniversariantes do Mês");
    // The heading lines are fixed text; the month line right-aligns the first two characters of
    // the month as given, so "3" prints as "Mês: 3".
    listing.heading = {QStringLiteral("Código Nome                                           "
                                      "Telefone        Data Nasc."),
                       kRule, QStringLiteral("Mês:") + month.left(2).rightJustified(2, u' '),
                       kRule};
    // Uses the birthday tag, so entries follow that tag's order. An empty table is refused, but a
    // month with no birthdays still gives a listing without entries.
    return listClients(
        ws, std::move(listing), kByBirthday, true,
        [](const Client& c) {
            // The name is cut to 46 characters, which leaves room on the line for the phone number
            // and the date.
            return QStringList{c.text("CLI_Codigo") + u' ' + c.text("CLI_Nome", 46) + u' ' +
                               c.text("CLI_Fone1") + u' ' + c.date("CLI_DNasc")};
        },
        // An empty date has month 0: a client without one is never listed.
        [wanted](const Client& c) { return wanted > 0 && c.month("CLI_DNasc") == wanted; });
}

ClientListingRead readClientList(engine::Workspace& ws, ClientListOrder order) {
    const bool byCode = order == ClientListOrder::ByCode;
    ClientListing listing;
    // As in the contact list, only one of the two titles starts with a blank.
    listing.title = byCode ? QStringLiteral(" Lista de Clientes (Ordenado por Código)")
                           : QStringLiteral("Lista de Clientes (Ordenado por Nome)");
    listing.heading = {QStringLiteral("Código Nome                                             "
                                      "Telefone      Celular   "),
                       kRule};
    return listClients(ws, std::move(listing), byCode ? kByCode : kByName, true,
                       [](const Client& c) {
                           // The name is cut to 41 characters here, because two phone fields
                           // follow it on the line.
                           return QStringList{c.text("CLI_Codigo") + u' ' +
                                              c.text("CLI_Nome", 41) + u' ' + c.text("CLI_Fone1") +
                                              u' ' + c.text("CLI_Celula")};
                       });
}

std::variant<ClientCard, ClientReportRefusal> readClientCard(engine::Workspace& ws,
                                                             const QString& code) {
    engine::WorkArea& table = *ws.area("CLI");
    // The code tag is set and kept, so after a successful seek the table stays on the client's
    // record.
    table.setOrder(kByCode);
    // The code is looked up as a whole 6-character key; a code that no record holds answers
    // UnknownClient.
    if (!data::seekWhole(table, code.toStdString(), 6)) return ClientReportRefusal::UnknownClient;
    const Client c(table);
    // Read once so that it can be split across three printed lines.
    const QString obs = c.text("CLI_OBS");
    ClientCard card;
    card.title = QStringLiteral("Ficha Cadastral do Cliente");
    card.sections = {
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
    return card;
}

}  // namespace corvane::reports
