// What the client reports print: which clients each covers, in which order,
// and their lines, read from the client table the station has open (CLI).
// The report frame they go through, the table's opening and the messages
// are the screens'.
#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <variant>
#include <vector>

namespace corvane::engine {
class Workspace;
}

namespace corvane::reports {

// Why a client report prints nothing.
enum class ClientReportRefusal {
    NoClients,      // the list or the birthdays over an empty table
    UnknownClient,  // the card of a code no client has
};

// A listing: the heading block repeated under the header of every page,
// then one entry a client (the lines kept on one page together).
struct ClientListing {
    QString title;
    QStringList heading;
    std::vector<QStringList> entries;
};
using ClientListingRead = std::variant<ClientListing, ClientReportRefusal>;

// Every client in name order, variant "I", "II" or "III": two, three or four
// lines a client. An empty table gives a listing without entries.
ClientListingRead readContactList(engine::Workspace& ws, const QString& variant);
// The clients born in the month ("1" … "12"), by day of birth; a client
// without a birth date never.
ClientListingRead readBirthdays(engine::Workspace& ws, const QString& month);
// Every client, by code or by name.
enum class ClientListOrder { ByCode, ByName };
ClientListingRead readClientList(engine::Workspace& ws, ClientListOrder order);

// One client's whole record, in titled sections.
struct ClientCard {
    QString title;
    std::vector<std::pair<QString, QStringList>> sections;
};
std::variant<ClientCard, ClientReportRefusal> readClientCard(engine::Workspace& ws,
                                                             const QString& code);

}  // namespace corvane::reports
