/*
 * Works on the file-name part of a path, which starts after the last '/', so a dot in a folder
 * name never counts as an extension. resolveCaseInsensitive scans the folder with a comparison
 * that ignores letter case, but only when the exact path is not a regular file.
 */
#include "data/engine/file_names.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace corvane::engine {
namespace {

// "/d/CLI00.DBF" gives 3; a path without '/' gives 0.
std::size_t nameStart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

bool fileExists(const std::string& path) {
    struct stat st {};
    // Only regular files count; a folder of that name gives false.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string withDefaultExtension(const std::string& path, const std::string& extension) {
    const std::size_t start = nameStart(path);
    // Any dot in the file name counts, even a leading one: ".cfg" stays as it is, and "/d/cli00"
    // becomes "/d/cli00.dbf".
    if (path.find('.', start) != std::string::npos) return path;
    return path + extension;
}

std::string replaceExtension(const std::string& path, const std::string& extension) {
    const std::size_t start = nameStart(path);
    const std::size_t dot = path.rfind('.');
    // A dot before start lies in a folder name: "/d.x/CLI00" with ".cdx" gives "/d.x/CLI00.cdx".
    const std::string stem = dot == std::string::npos || dot < start ? path : path.substr(0, dot);
    return stem + extension;
}

std::string baseName(const std::string& path) {
    const std::size_t start = nameStart(path);
    const std::size_t dot = path.rfind('.');
    const std::size_t end = dot == std::string::npos || dot < start ? path.size() : dot;
    return path.substr(start, end - start);
}

std::string resolveCaseInsensitive(const std::string& path) {
    if (fileExists(path)) return path;
    const std::size_t start = nameStart(path);
    // The folder keeps its trailing '/'; a bare name is looked for in the current directory.
    const std::string folder = start == 0 ? "." : path.substr(0, start);
    const std::string wanted = path.substr(start);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return path;
    std::string found = path;
    while (const dirent* entry = ::readdir(dir)) {
        // The first match in readdir order wins; when the folder cannot be opened or nothing
        // matches, the path comes back unchanged.
        if (::strcasecmp(entry->d_name, wanted.c_str()) == 0) {
            found = path.substr(0, start) + entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace corvane::engine
