// The permission codes: every menu entry and guarded action, in the order a
// new user's records are written.
#pragma once

#include <string>
#include <vector>

namespace corvane::access {

struct PermissionCode {
    std::string code;         // "4.5.2"
    std::string description;  // "Utilitários->Usuários->Config. de Login" (UTF-8)
};

const std::vector<PermissionCode>& permissionCatalogue();

}  // namespace corvane::access
