/*
 * Pairs each permission code with its menu path in one fixed list. The list is a function-local
 * static vector, built on the first call and returned by reference, so every caller shares one
 * const list that lives until the program ends. Entries run in code order, with each parent before
 * its children, and each description joins the menu levels with "->".
 */
#include "business/access/permission_catalogue.h"

#include "business/access/permission_codes.h"

namespace corvane::access {

// Returns a reference to the same const list every time. Nothing can change the list after the
// first call builds it.
const std::vector<PermissionCode>& permissionCatalogue() {
    // C++ runs this initialisation once, on the first call, even across threads. The descriptions
    // are UTF-8 literals with accented letters such as "Orçamentos", and PermissionCode keeps them
    // as bytes in std::string.
    static const std::vector<PermissionCode> codes = {
        {permission::kRegisters, "Cadastros"},
        {permission::kClientGroups, "Cadastros->Grupo de Clientes"},
        {permission::kClientGroupNew, "Cadastros->Grupo de Clientes->Novo"},
        {permission::kClientGroupChange, "Cadastros->Grupo de Clientes->Alterar"},
        {permission::kClientGroupDelete, "Cadastros->Grupo de Clientes->Excluir"},
        {permission::kClients, "Cadastros->Clientes"},
        {permission::kClientNew, "Cadastros->Clientes->Novo"},
        {permission::kClientChange, "Cadastros->Clientes->Alterar"},
        {permission::kClientDelete, "Cadastros->Clientes->Excluir"},
        {permission::kClientQuery, "Cadastros->Clientes->Consultar"},
        {permission::kItemGroups, "Cadastros->Grupo de Itens"},
        {permission::kItemGroupNew, "Cadastros->Grupo de Itens->Novo"},
        {permission::kItemGroupChange, "Cadastros->Grupo de Itens->Alterar"},
        {permission::kItemGroupDelete, "Cadastros->Grupo de Itens->Excluir"},
        {permission::kItems, "Cadastros->Itens"},
        {permission::kItemNew, "Cadastros->Itens->Novo"},
        {permission::kItemChange, "Cadastros->Itens->Alterar"},
        {permission::kItemDelete, "Cadastros->Excluir"},
        {permission::kItemQuery, "Cadastros->Itens->Consultar"},
        {permission::kQuotesMenu, "Orçamentos"},
        {permission::kQuotes, "Orçamentos->Orçamentos"},
        {permission::kQuoteNew, "Orçamentos->Orçamentos->Novo"},
        {permission::kQuoteChangeHeader, "Orçamentos->Orçamentos->Alterar Cabec"},
        {permission::kQuoteContinue, "Orçamentos->Orçamentos->Continuar"},
        {permission::kQuoteCancel, "Orçamentos->Orçamentos->Cancelar"},
        {permission::kQuoteDelete, "Orçamentos->Orçamentos->Excluir"},
        {permission::kQuoteFinish, "Orçamentos->Orçamentos->Finalizar"},
        {permission::kQuoteQuery, "Orçamentos->Orçamentos->Consultar"},
        {permission::kQuotePrint, "Orçamentos->Orçamentos->Imprimir"},
        {permission::kReports, "Relatórios"},
        {permission::kClientReports, "Relatórios->Clientes"},
        {permission::kQuoteReports, "Relatórios->Clientes"},
        {permission::kUtilities, "Utilitários"},
        {permission::kBackup, "Utilitários->Backup"},
        {permission::kRestore, "Utilitários->Restaura Backup"},
        {permission::kReindex, "Utilitários->Reeindexar"},
        {permission::kDataFolder, "Utilitários->Caminho da Base de Dados"},
        {permission::kUsers, "Utilitários->Usuários"},
        {permission::kUserMaintenance, "Utilitários->Usuários->Manutenção de Usuários"},
        {permission::kLoginSwitch, "Utilitários->Usuários->Config. de Login"},
        {permission::kLogSwitch, "Utilitários->Usuários->Config. de Log"},
        {permission::kPermissionSwitch, "Utilitários->Usuários->Config. de Permissão de Usuários"},
        {permission::kPermissionGrants, "Utilitários->Usuários->Dá/Retira Permissão de Usuários"},
        {permission::kLogQuery, "Utilitários->Usuários->Consulta de Log de Usuários"},
        {permission::kCompany, "Utilitários->Dados da Empresa"},
        {permission::kPrinterSettings, "Utilitários->Tipo de Impressora/Config.Relatórios"},
        {permission::kQuoteSettings, "Utilitários->Configuração de Orçamento"},
    };
    // The same object is returned on every call.
    return codes;
}

}  // namespace corvane::access
