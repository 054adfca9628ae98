// Files of a folder as the operations handle them: found by name without
// regard to letter case, made durable before they count.
#pragma once

#include <string>
#include <vector>

namespace corvane::data::backup {

// The paths of the folder's regular files whose names equal one of `names`,
// letter case ignored (a folder copied between systems may hold "CLI00.CDX"
// and "cli00.cdx" at once).
std::vector<std::string> filesNamed(const std::string& folder, const std::vector<std::string>& names);

// Asks the system to write the folder's entries (new names, renames) to disk.
void syncFolder(const std::string& folder);

// Whether the two paths name the same folder.
bool sameFolder(const std::string& a, const std::string& b);

}  // namespace corvane::data::backup
