/*
 * Builds and inspects the data folders the backup tests work on. fillDataFolder runs the
 * catalogue's file creation, appends generated records to each many-record table whose index file
 * it has removed, then runs creation again, which builds the missing indexes from the full tables.
 * tableRecords, folderBytes and indexProblems read a folder back as rows, raw bytes or index
 * faults; the table readers open each table in a Workspace of their own and close its area before
 * the next.
 */
#include "data/backup/data_folder.h"

#include "data/catalogue.h"
#include "data/catalogue_files.h"
#include "data/engine/file_names.h"
#include "data/engine/workspace.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace corvane::test {
namespace {

namespace fs = std::filesystem;
using data::TableDefinition;

// The single-record tables keep the record creation gives them.
bool holdsOneRecord(const TableDefinition& t) {
    return t.base == "VERSAO" || t.base == "EMP00" || t.base == "C000";
}

// A value for record i of field f that sorts differently for each field.
engine::Value valueFor(const engine::FieldSpec& field, std::size_t fieldIndex, int i) {
    // Worked through: record 1, field 0 gives 7919; record 1, field 1 gives 7919 + 104729 =
    // 112648, which is 12645 after % 100003.
    const int mixed = int((long(i) * 7919 + long(fieldIndex) * 104729) % 100003);
    switch (field.type) {
        // Dividing by 8 for decimal fields gives fractions such as 7919 / 8 = 989.875, which
        // binary holds exactly.
        case 'N': return double(mixed % 100000) / (field.decimals ? 8.0 : 1.0);
        case 'D':
            // One value in 17 leaves the date empty, and days stop at 28 so every month of the
            // years 1960 to 2019 gives a real date.
            return mixed % 17 == 0 ? engine::Date()
                                   : engine::Date::fromYmd(1960 + mixed % 60, 1 + mixed % 12,
                                                           1 + mixed % 28);
        case 'L': return mixed % 2 == 0;
        default: break;
    }
    std::string text = fieldIndex == 0 ? std::to_string(i) : std::to_string(mixed);
    // The first field holds the record number padded with zeros to the field length, e.g. 7 in six
    // characters is "000007", so its text order follows the numbers.
    if (fieldIndex == 0) text.insert(0, std::size_t(std::max(0, field.length - int(text.size()))), '0');
    else text = "\xC9" + text + " " + field.name;  // "É…": Windows-1252 bytes
    return text.substr(0, std::size_t(field.length));
}

}  // namespace

void fillDataFolder(const std::string& folder, int records,
                    const std::map<std::string, int>& counts) {
    fs::create_directories(folder);
    engine::Workspace ws;
    const auto create = [&] {
        data::CRIA_ARQUIVOS(ws, folder, data::kProgramVersion, [](const std::string&) {});
    };
    create();
    for (const TableDefinition& table : data::catalogue()) {
        if (holdsOneRecord(table) || table.inWorkingFolder) continue;
        // Filled without its index, which is then built in one pass.
        fs::remove(engine::resolveCaseInsensitive(folder + "/" + table.cdxName()));
        engine::OpenOptions exclusive;
        exclusive.shared = false;
        // Opened exclusively; the name is resolved whatever case the file has on disk.
        ws.use(engine::resolveCaseInsensitive(folder + "/" + table.dbfName()), exclusive);
        engine::WorkArea& area = *ws.current();
        const auto special = counts.find(table.base);
        const int count = special == counts.end() ? records : special->second;
        for (int i = 1; i <= count; ++i) {
            area.append();
            for (std::size_t f = 0; f < table.fields.size(); ++f)
                area.put(table.fields[f].name, valueFor(table.fields[f], f, i));
            // Every tenth appended record is marked deleted, e.g. 30 of 300, so rows and copies
            // carry deletion flags too.
            if (i % 10 == 0) area.deleteRecord();
        }
        ws.closeArea();
    }
    // This second run creates the index files removed above, now from full tables.
    create();
}

std::map<std::string, std::vector<std::string>> tableRecords(const std::string& folder) {
    std::map<std::string, std::vector<std::string>> all;
    engine::Workspace ws;
    for (const TableDefinition& table : data::catalogue()) {
        const std::string path = engine::resolveCaseInsensitive(folder + "/" + table.dbfName());
        if (!engine::fileExists(path)) continue;
        engine::OpenOptions readOnly;
        readOnly.readOnly = true;
        if (!ws.use(path, readOnly)) continue;
        engine::WorkArea& area = *ws.current();
        std::vector<std::string>& rows = all[table.dbfName()];
        for (std::uint32_t n = 1; n <= area.recCount(); ++n) {
            area.goTo(n);
            // Each row starts with "*" for a deleted record or a space, then every field's stored
            // bytes followed by "|"; rows go by record number, so deleted records are included.
            std::string row(area.deleted() ? "*" : " ");
            for (const engine::FieldDescriptor& f : area.fields()) row += area.stored(f.name) + "|";
            rows.push_back(row);
        }
        ws.closeArea();
    }
    return all;
}

std::map<std::string, std::string> folderBytes(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(e.path(), folder).string();
        // Anything that is not a regular file, folders included, is kept as its name plus "/" with
        // an empty body, so an added or removed folder also shows.
        if (!e.is_regular_file()) {
            files[name + "/"] = "";
            continue;
        }
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[name] = bytes.str();
    }
    return files;
}

std::vector<std::string> indexProblems(const std::string& folder) {
    std::vector<std::string> problems;
    engine::Workspace ws;
    for (const TableDefinition& table : data::catalogue()) {
        if (table.tags.empty()) continue;
        const std::string dbf = engine::resolveCaseInsensitive(folder + "/" + table.dbfName());
        if (!engine::fileExists(dbf)) continue;
        engine::OpenOptions readOnly;
        readOnly.readOnly = true;
        if (!ws.use(dbf, readOnly)) {
            problems.push_back(table.dbfName() + " não abre");
            continue;
        }
        engine::WorkArea& area = *ws.current();
        if (!area.indexOpen()) problems.push_back(table.cdxName() + " ausente");
        // Checking stops when the index file did not open, which is reported once above.
        for (std::size_t t = 0; t < table.tags.size() && area.indexOpen(); ++t) {
            const auto* tag = area.orderInfo(int(t) + 1);
            if (!tag || tag->name != table.tags[t].name ||
                tag->expression != table.tags[t].expression ||
                tag->descending != table.tags[t].descending)
                problems.push_back(table.cdxName() + ": tag " + table.tags[t].name);
            area.setOrder(int(t) + 1);
            // Each tag must hold one key per record, deleted ones included, so its key count
            // equals recCount.
            if (area.ordKeyCount() != std::int64_t(area.recCount()))
                problems.push_back(table.cdxName() + ": contagem de chaves de " + table.tags[t].name);
        }
        for (const auto& p : area.verifyIndex()) problems.push_back(table.cdxName() + ": " + p.tag);
        ws.closeArea();
    }
    return problems;
}

}  // namespace corvane::test
