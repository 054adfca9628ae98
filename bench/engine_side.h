// The engine doing the benchmark work on the client table: a shared area as
// the screens open it, a read-only shared area for the pass of a report.
#pragma once

#include "client_rows.h"
#include "work.h"

#include "data/engine/workspace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvane::bench {

class EngineSide {
public:
    explicit EngineSide(std::string table);

    // A new table holding clients 1..count, with every tag of the client
    // table in its index file.
    static void create(const std::string& table, std::uint32_t count);

    // The first rows in name order read as one batch, as a list screen
    // reads its page; all of them (-1) as one pass, as a report reads them.
    Answer firstByName(int rows);
    // The same step by step, with neither.
    Answer firstByNameStepwise(int rows);
    Answer seekByName(const std::vector<std::string>& names);
    Answer seekByCode(const std::vector<std::string>& codes);
    // Rebuilds every tag, as reindexing does; needs the table exclusively,
    // so the shared areas are closed around it (call release() first and
    // reopen() afterwards).
    Answer buildIndexes();
    void release();
    void reopen();
    Answer scan();
    Answer append(const std::vector<ClientRow>& rows);

private:
    Answer walk(engine::WorkArea& area, int limit);
    Answer seek(int order, const std::vector<std::string>& keys);

    std::string table_;
    std::unique_ptr<engine::Workspace> shared_;
    std::unique_ptr<engine::Workspace> report_;
};

// Appends with a durable commit to a table of the same shape (with or
// without its index file).
Answer appendRows(engine::WorkArea& area, const std::vector<ClientRow>& rows);

}  // namespace corvane::bench
