// Filling a data folder's tables for the scale benchmarks.
#pragma once

#include <filesystem>
#include <string>

#include "data/engine/file_names.h"
#include "data/engine/workspace.h"

namespace corvane::bench {

// Opens one of the folder's tables for this program alone, its index file
// removed: records are appended without keys, and the tags are built
// afterwards in one pass, as a long-used folder would hold them.
inline engine::WorkArea& openForFilling(engine::Workspace& ws, const std::string& folder,
                                        const std::string& base) {
    std::filesystem::remove(engine::resolveCaseInsensitive(folder + "/" + base + ".CDX"));
    engine::OpenOptions exclusive;
    exclusive.shared = false;
    ws.use(engine::resolveCaseInsensitive(folder + "/" + base + ".DBF"), exclusive);
    return *ws.current();
}

}  // namespace corvane::bench
