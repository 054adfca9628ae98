// The permission codes of the menu entries and guarded actions, by name.
// A user's permission records carry the code; the catalogue gives each its
// description.
#pragma once

namespace corvane::access::permission {

// Cadastros
inline constexpr char kRegisters[] = "1";
// Codes nest by dotted prefix: "1.1" is a submenu under kRegisters "1", and "1.1.1" is an action
// inside it. permitted() appends the code to the user code before seeking, so user "0003" asking
// for kClientGroups looks for "00031.1".
inline constexpr char kClientGroups[] = "1.1";
inline constexpr char kClientGroupNew[] = "1.1.1";
inline constexpr char kClientGroupChange[] = "1.1.2";
inline constexpr char kClientGroupDelete[] = "1.1.3";
inline constexpr char kClients[] = "1.2";
inline constexpr char kClientNew[] = "1.2.1";
inline constexpr char kClientChange[] = "1.2.2";
inline constexpr char kClientDelete[] = "1.2.3";
inline constexpr char kClientQuery[] = "1.2.4";
inline constexpr char kItemGroups[] = "1.3";
inline constexpr char kItemGroupNew[] = "1.3.1";
inline constexpr char kItemGroupChange[] = "1.3.2";
inline constexpr char kItemGroupDelete[] = "1.3.3";
inline constexpr char kItems[] = "1.4";
inline constexpr char kItemNew[] = "1.4.1";
inline constexpr char kItemChange[] = "1.4.2";
inline constexpr char kItemDelete[] = "1.4.3";
inline constexpr char kItemQuery[] = "1.4.4";

// Orçamentos
inline constexpr char kQuotesMenu[] = "2";
// kQuotesMenu "2" is the top menu and kQuotes "2.1" is the screen under it. The catalogue lists
// both as separate codes.
inline constexpr char kQuotes[] = "2.1";
inline constexpr char kQuoteNew[] = "2.1.1";
inline constexpr char kQuoteChangeHeader[] = "2.1.2";
inline constexpr char kQuoteContinue[] = "2.1.3";
inline constexpr char kQuoteCancel[] = "2.1.4";
inline constexpr char kQuoteDelete[] = "2.1.5";
inline constexpr char kQuoteFinish[] = "2.1.6";
inline constexpr char kQuoteQuery[] = "2.1.7";
inline constexpr char kQuotePrint[] = "2.1.8";

// Relatórios
inline constexpr char kReports[] = "3";
inline constexpr char kClientReports[] = "3.1";
inline constexpr char kQuoteReports[] = "3.2";

// Utilitários
inline constexpr char kUtilities[] = "4";
// The utility codes run from "4.1" to "4.8". The user-administration entries are nested one level
// deeper, under kUsers "4.5".
inline constexpr char kBackup[] = "4.1";
inline constexpr char kRestore[] = "4.2";
inline constexpr char kReindex[] = "4.3";
inline constexpr char kDataFolder[] = "4.4";
inline constexpr char kUsers[] = "4.5";
inline constexpr char kUserMaintenance[] = "4.5.1";
// These three are the entries for configuring login, the log and permission checking: the switches
// that GERA_LOG and permitted() read through the station's access settings.
inline constexpr char kLoginSwitch[] = "4.5.2";
inline constexpr char kLogSwitch[] = "4.5.3";
inline constexpr char kPermissionSwitch[] = "4.5.4";
inline constexpr char kPermissionGrants[] = "4.5.5";
inline constexpr char kLogQuery[] = "4.5.6";
inline constexpr char kCompany[] = "4.6";
inline constexpr char kPrinterSettings[] = "4.7";
inline constexpr char kQuoteSettings[] = "4.8";

}  // namespace corvane::access::permission
