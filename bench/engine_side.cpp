/*
 * Drives the storage engine for the client-table benchmarks. `create` builds a fresh table with
 * its tags. The constructor opens two workspaces on that table: `shared_` for list, seek and
 * append work, and `report_` as a read-only one for the full scan. `walk` and `seek` read fields
 * of each record they reach and store a total in the volatile `sink`, so the reads are not
 * optimized away. `buildIndexes` opens the table exclusively, so `release` must drop both
 * workspaces before it and `reopen` restore them afterwards.
 */
#include "engine_side.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace corvane::bench {
namespace {

using engine::OpenOptions;
using engine::WorkArea;
using engine::Workspace;

// Assigned after every read loop; a store to a volatile is observable, so the field reads that
// feed it must happen.
volatile std::size_t sink;

OpenOptions exclusive() {
    OpenOptions options;
    options.shared = false;
    return options;
}

// Copies a row into the current record by position: `row[i]` goes to field i of the client table,
// so the row needs at least as many entries as there are fields. Values are converted by field
// type: 'N' through `atof`, 'D' through `Date::fromDtos`, and 'L' is true only for "T". Empty
// values are skipped and leave the field as the append left it.
void putRow(WorkArea& area, const ClientRow& row) {
    const auto& fields = clientTable().fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& value = row[i];
        if (value.empty()) continue;
        const std::string& name = fields[i].name;
        switch (fields[i].type) {
            case 'N': area.put(name, std::atof(value.c_str())); break;
            case 'D': area.put(name, engine::Date::fromDtos(value)); break;
            case 'L': area.put(name, value == "T"); break;
            default: area.put(name, value);
        }
    }
}

// Each call gets its own workspace, with deleted records hidden. A failed `use` throws, so callers
// never receive an unopened workspace.
std::unique_ptr<Workspace> open(const std::string& table, const OpenOptions& options) {
    auto ws = std::make_unique<Workspace>();
    ws->settings().deletedHidden = true;
    if (!ws->use(table, options)) throw std::runtime_error("cannot open " + table);
    return ws;
}

}  // namespace

EngineSide::EngineSide(std::string table) : table_(std::move(table)) { reopen(); }

void EngineSide::create(const std::string& table, std::uint32_t count) {
    // Removes the old table and its .CDX file first; `filesystem::remove` of a missing file just
    // returns false.
    std::filesystem::remove(table);
    std::filesystem::remove(std::filesystem::path(table).replace_extension(".CDX"));
    if (!engine::createTable(table, clientTable().fields)) throw std::runtime_error("create");
    const auto ws = open(table, exclusive());
    WorkArea& area = *ws->current();
    // Clients 1..count are appended in code order, with a single commit after the last one.
    for (std::uint32_t n = 1; n <= count; ++n) {
        area.append();
        putRow(area, clientRow(n));
    }
    area.commit();
    // Tags are built only after every row is in, and any tag that fails throws with its name.
    for (const data::TagDefinition& tag : clientTable().tags)
        if (!area.ordCreate(tag.name, tag.expression, tag.descending))
            throw std::runtime_error("tag " + tag.name);
    ws->closeAll();
}

void EngineSide::release() {
    // Destroying both workspaces lets go of the table, so the exclusive open in `buildIndexes` can
    // succeed.
    shared_.reset();
    report_.reset();
}

void EngineSide::reopen() {
    shared_ = open(table_, {});
    OpenOptions readOnly;
    readOnly.readOnly = true;
    report_ = open(table_, readOnly);
}

// A negative limit reads until eof. For example, limit 20 reads at most 20 records from the top in
// the current order.
Answer EngineSide::walk(WorkArea& area, int limit) {
    Answer answer;
    std::size_t bytes = 0;
    double sum = 0;
    area.goTop();
    for (int n = 0; (limit < 0 || n < limit) && !area.eof(); ++n) {
        answer.add(area.stored("CLI_Codigo"));
        bytes += area.stored("CLI_Nome").size();
        sum += area.number("CLI_Limite");
        area.skip();
    }
    sink = bytes + std::size_t(sum);
    return answer;
}

Answer EngineSide::firstByName(int rows) {
    WorkArea& area = *shared_->current();
    // Order 2 is the one `seekByName` uses; `seekByCode` uses 1.
    area.setOrder(2);
    if (rows < 0) {
        // The whole table is read under a `ReadPass`, a bounded page under a `ReadBatch`; each
        // guard lives until `walk` returns.
        const engine::ReadPass pass(&area);
        return walk(area, rows);
    }
    const engine::ReadBatch batch(&area);
    return walk(area, rows);
}

Answer EngineSide::firstByNameStepwise(int rows) {
    WorkArea& area = *shared_->current();
    area.setOrder(2);
    return walk(area, rows);
}

Answer EngineSide::seek(int order, const std::vector<std::string>& keys) {
    WorkArea& area = *shared_->current();
    area.setOrder(order);
    Answer answer;
    std::size_t bytes = 0;
    for (const std::string& key : keys) {
        area.seek(key, true);
        // Keys that leave the area at eof are skipped, so the answer lists only the codes that
        // were found.
        if (area.eof()) continue;
        answer.add(area.stored("CLI_Codigo"));
        bytes += area.stored("CLI_Nome").size() + std::size_t(area.number("CLI_Limite"));
    }
    sink = bytes;
    return answer;
}

Answer EngineSide::seekByName(const std::vector<std::string>& names) { return seek(2, names); }
Answer EngineSide::seekByCode(const std::vector<std::string>& codes) { return seek(1, codes); }

Answer EngineSide::buildIndexes() {
    const auto ws = open(table_, exclusive());
    // Runs on a workspace of its own, which is closed before returning; the result is always an
    // empty answer.
    if (!ws->current()->reindex()) throw std::runtime_error("reindex");
    ws->closeAll();
    return {};
}

Answer EngineSide::scan() {
    WorkArea& area = *report_->current();
    // Order 0 walks the read-only area without a tag, in record order.
    area.setOrder(0);
    return walk(area, -1);
}

Answer EngineSide::append(const std::vector<ClientRow>& rows) {
    return appendRows(*shared_->current(), rows);
}

// Every row is appended, committed and unlocked on its own, so the cost is one durable commit per
// row. A failed append or commit throws; rows before it stay written.
Answer appendRows(WorkArea& area, const std::vector<ClientRow>& rows) {
    Answer answer;
    for (const ClientRow& row : rows) {
        if (!area.append()) throw std::runtime_error("append");
        putRow(area, row);
        if (!area.commit()) throw std::runtime_error("commit");
        area.unlock();
        answer.add(row[0]);
    }
    return answer;
}

}  // namespace corvane::bench
