/*
 * Turns one fuzz input into a table, an index and a memo file and drives the engine over them,
 * read-only and then for writing, to catch endless walks. writeFiles and packFiles share the
 * layout of two little-endian 16-bit lengths followed by the parts. exerciseTable runs on a folder
 * writeFiles has filled; a table that will not open counts as passing.
 */
#include "table_exercise.h"

#include "data/engine/error.h"
#include "data/engine/workspace.h"

#include <filesystem>
#include <fstream>

namespace corvane::fuzz {
namespace {

using engine::WorkArea;

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// A missing file counts as zero bytes, lowering the walk limit instead of failing.
std::uintmax_t sizeOf(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

void readRecord(WorkArea& area) {
    for (const auto& field : area.fields()) area.get(field.name);
    area.deleted();
}

// Walks from the top to the end of file and back; false when a walk takes
// more steps than the files can hold entries.
bool walk(WorkArea& area, std::uintmax_t limit) {
    std::uintmax_t steps = 0;
    for (area.goTop(); !area.eof(); area.skip()) {
        readRecord(area);
        if (++steps > limit) return false;
    }
    steps = 0;
    // The backward walk stops on bof or eof, so an area that goBottom leaves at eof takes no step.
    for (area.goBottom(); !area.bof() && !area.eof(); area.skip(-1)) {
        readRecord(area);
        if (++steps > limit) return false;
    }
    return true;
}

}  // namespace

void writeFiles(const std::string& folder, const std::uint8_t* data, std::size_t size) {
    // Old files go first, so a part the input leaves out is absent rather than left from an
    // earlier input.
    for (const char* name : {"T.DBF", "T.CDX", "T.FPT"}) std::filesystem::remove(folder + "/" + name);
    if (size < 4) return;
    // Bytes 0x10 0x02 give a table length of 0x0210, which is 528.
    const std::size_t tableLength = std::size_t(data[0] | data[1] << 8);
    const std::size_t indexLength = std::size_t(data[2] | data[3] << 8);
    data += 4;
    size -= 4;
    // Lengths are clamped to the bytes left, so a short input still yields a cut-off table.
    const std::size_t table = std::min(tableLength, size);
    writeFile(folder + "/T.DBF", data, table);
    data += table;
    size -= table;
    const std::size_t index = std::min(indexLength, size);
    // Whatever follows the index part becomes the memo file.
    if (index > 0) writeFile(folder + "/T.CDX", data, index);
    if (size > index) writeFile(folder + "/T.FPT", data + index, size - index);
}

std::string packFiles(const std::string& table, const std::string& index,
                      const std::string& memo) {
    std::string out;
    for (const std::size_t length : {table.size(), index.size()}) {
        out += char(length & 0xFF);
        out += char((length >> 8) & 0xFF);
    }
    return out + table + index + memo;
}

bool exerciseTable(const std::string& folder) {
    const engine::ScopedErrorHandler quiet(
        [](const engine::EngineError&) { return engine::ErrorAction::Default; });
    const std::string table = folder + "/T.DBF";
    // Every entry takes at least three bytes of a leaf; the records add
    // their own walk in natural order.
    const std::uintmax_t limit = sizeOf(folder + "/T.CDX") + sizeOf(table) + 100;
    engine::Workspace ws;
    engine::OpenOptions readOnly;
    readOnly.readOnly = true;
    // The table's size parity picks whether deleted records are hidden, so inputs exercise both
    // settings.
    ws.settings().deletedHidden = sizeOf(table) % 2 == 0;
    if (!ws.use(table, readOnly)) return true;
    WorkArea& area = *ws.current();
    // Order 0 and every tag are walked; the results of the key calls are discarded, only their
    // running matters. Seeks, on tags only, use the first record's first field, then a text and a
    // number key.
    for (int order = 0; order <= area.orderCount(); ++order) {
        area.setOrder(order);
        if (!walk(area, limit)) return false;
        area.ordKeyCount();
        area.ordKeyGoto(2);
        area.ordKeyNo();
        if (order > 0) {
            area.goTop();
            const engine::Value key = area.get(area.fields().front().name);
            area.seek(key, true);
            area.seek(std::string("0"));
            area.seek(1.0);
        }
    }
    area.verifyIndex();
    area.verifyMemos();
    ws.closeAll();

    // Changes go through the tag trees as they are.
    engine::OpenOptions exclusive;
    exclusive.shared = false;
    if (!ws.use(table, exclusive)) return true;
    WorkArea& writer = *ws.current();
    // On an empty table goTo(1) leaves eof, so no field is written.
    writer.goTo(1);
    if (!writer.eof()) {
        const auto& first = writer.fields().front();
        writer.put(first.name, first.type == 'C' || first.type == 'M' ? engine::Value(std::string("Z"))
                                                                      : engine::Value(1.0));
        writer.commit();
    }
    if (writer.append()) writer.commit();
    // The last tag is walked with the limit raised by two for the records just written.
    writer.setOrder(writer.orderCount());
    return walk(writer, limit + 2);
}

}  // namespace corvane::fuzz
