/*
 * Helpers on a folder's contents: finding files by name regardless of letter case, asking the
 * system to write the folder's entries to disk, and telling whether two paths are one folder.
 * Errors are swallowed. An unreadable folder yields no files, a folder that cannot be opened is
 * not synced, and an error makes two paths count as different.
 */
#include "data/backup/folder_files.h"

#include "data/engine/ascii_case.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace corvane::data::backup {

namespace fs = std::filesystem;

std::vector<std::string> filesNamed(const std::string& folder,
                                    const std::vector<std::string>& names) {
    std::vector<std::string> found;
    std::error_code ec;
    // The error_code overload makes an unreadable folder give an empty list instead of throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = entry.path().filename().string();
        // Every match is added, so "CLI00.CDX" and "cli00.cdx" both come back, and a file matching
        // two wanted names is listed twice.
        for (const std::string& wanted : names)
            if (engine::equalsIgnoreCase(name, wanted)) found.push_back(entry.path().string());
    }
    return found;
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool sameFolder(const std::string& a, const std::string& b) {
    std::error_code ec;
    // equivalent compares the identity of the files. A missing path sets ec, which gives false.
    return fs::equivalent(a, b, ec) && !ec;
}

}  // namespace corvane::data::backup
