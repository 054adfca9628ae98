// File names as the data folders hold them: matched without regard to
// letter case, because folders copied from other systems hold upper-case
// names ("CLI00.DBF") while the program asks for "cli00".
#pragma once

#include <string>

namespace corvane::engine {

// The path with `extension` (".dbf") added when its file name has none.
std::string withDefaultExtension(const std::string& path, const std::string& extension);

// The existing file whose name matches the path's file name without regard to
// letter case (the exact name wins); the path itself when none exists.
std::string resolveCaseInsensitive(const std::string& path);

// The path with its extension replaced ("CLI00.DBF", ".cdx" → "CLI00.cdx").
std::string replaceExtension(const std::string& path, const std::string& extension);

// The file name without folder and extension ("/d/CLI00.DBF" → "CLI00").
std::string baseName(const std::string& path);

bool fileExists(const std::string& path);

}  // namespace corvane::engine
