// backup, restaurar and listar-backup: the backup archives of a data folder
// for scripted use (cron, administrators), with the program's own rules.
#pragma once

#include "tools/admin_context.h"

namespace corvane::admin {

int backupCommand(const Args& args, Context& ctx);
int restoreCommand(const Args& args, Context& ctx);
int listBackupCommand(const Args& args, Context& ctx);

}  // namespace corvane::admin
