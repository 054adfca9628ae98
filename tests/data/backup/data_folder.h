// A data folder of every table of the program filled with records, and the
// ways the backup tests look at one: its records, its bytes, its indexes.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace corvane::test {

// Creates every table and index file of the catalogue in `folder` (as a
// first start does) and appends `records` records to each table that holds
// many (the one-record tables keep theirs; the scratch table stays empty),
// or the count `counts` gives for its base name ("IOR00"). Values differ
// from record to record and field to field, so every tag has a real order;
// every tenth record is deleted.
void fillDataFolder(const std::string& folder, int records,
                    const std::map<std::string, int>& counts = {});

// Every record of every table of the folder (deletion flag and field bytes
// as stored), by file name.
std::map<std::string, std::vector<std::string>> tableRecords(const std::string& folder);

// Every file under the folder, hidden ones and subfolders included, with its
// bytes: two calls compare equal only when nothing changed.
std::map<std::string, std::string> folderBytes(const std::string& folder);

// What is wrong with the index files of the folder's indexed tables: a
// missing file, tags other than the catalogue's, keys that do not match the
// records. Empty when every index is sound.
std::vector<std::string> indexProblems(const std::string& folder);

}  // namespace corvane::test
