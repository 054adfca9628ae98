/*
 * Lists every permission code with the menu path it stands for, in one vector built on the first
 * call and kept for the rest of the program. The codes are dotted numbers, and each code is
 * followed directly by the codes that extend it. The list therefore runs depth-first through the
 * menus: "1", then "1.1" and its three actions, then "1.2" and its four. The top-level codes "1"
 * to "4" name whole menus, and the deepest codes name actions such as Novo, Alterar or Excluir.
 */
#include "access/permission_catalogue.h"

namespace corvane::access {

const std::vector<PermissionCode>& permissionCatalogue() {
    // This is a function-local static, built once even if it is first reached from several
    // threads. The reference returned stays valid until the program ends.
    static const std::vector<PermissionCode> codes = {
        {"1", "Cadastros"},
        {"1.1", "Cadastros->Grupo de Clientes"},
        {"1.1.1", "Cadastros->Grupo de Clientes->Novo"},
        {"1.1.2", "Cadastros->Grupo de Clientes->Alterar"},
        {"1.1.3", "Cadastros->Grupo de Clientes->Excluir"},
        {"1.2", "Cadastros->Clientes"},
        {"1.2.1", "Cadastros->Clientes->Novo"},
        {"1.2.2", "Cadastros->Clientes->Alterar"},
        {"1.2.3", "Cadastros->Clientes->Excluir"},
        {"1.2.4", "Cadastros->Clientes->Consultar"},
        {"1.3", "Cadastros->Grupo de Itens"},
        {"1.3.1", "Cadastros->Grupo de Itens->Novo"},
        {"1.3.2", "Cadastros->Grupo de Itens->Alterar"},
        {"1.3.3", "Cadastros->Grupo de Itens->Excluir"},
        {"1.4", "Cadastros->Itens"},
        {"1.4.1", "Cadastros->Itens->Novo"},
        {"1.4.2", "Cadastros->Itens->Alterar"},
        {"1.4.3", "Cadastros->Excluir"},
        {"1.4.4", "Cadastros->Itens->Consultar"},
        {"2", "Orçamentos"},
        {"2.1", "Orçamentos->Orçamentos"},
        {"2.1.1", "Orçamentos->Orçamentos->Novo"},
        {"2.1.2", "Orçamentos->Orçamentos->Alterar Cabec"},
        {"2.1.3", "Orçamentos->Orçamentos->Continuar"},
        {"2.1.4", "Orçamentos->Orçamentos->Cancelar"},
        {"2.1.5", "Orçamentos->Orçamentos->Excluir"},
        {"2.1.6", "Orçamentos->Orçamentos->Finalizar"},
        {"2.1.7", "Orçamentos->Orçamentos->Consultar"},
        {"2.1.8", "Orçamentos->Orçamentos->Imprimir"},
        {"3", "Relatórios"},
        {"3.1", "Relatórios->Clientes"},
        {"3.2", "Relatórios->Clientes"},
        {"4", "Utilitários"},
        {"4.1", "Utilitários->Backup"},
        {"4.2", "Utilitários->Restaura Backup"},
        {"4.3", "Utilitários->Reeindexar"},
        {"4.4", "Utilitários->Caminho da Base de Dados"},
        {"4.5", "Utilitários->Usuários"},
        {"4.5.1", "Utilitários->Usuários->Manutenção de Usuários"},
        {"4.5.2", "Utilitários->Usuários->Config. de Login"},
        {"4.5.3", "Utilitários->Usuários->Config. de Log"},
        {"4.5.4", "Utilitários->Usuários->Config. de Permissão de Usuários"},
        {"4.5.5", "Utilitários->Usuários->Dá/Retira Permissão de Usuários"},
        {"4.5.6", "Utilitários->Usuários->Consulta de Log de Usuários"},
        {"4.6", "Utilitários->Dados da Empresa"},
        {"4.7", "Utilitários->Tipo de Impressora/Config.Relatórios"},
        {"4.8", "Utilitários->Configuração de Orçamento"},
    };
    // Every call returns the same object by const reference, so callers read the entries in place.
    return codes;
}

}  // namespace corvane::access
