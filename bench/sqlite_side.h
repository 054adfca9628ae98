// The yardstick: the same clients in an SQLite table with an index on each
// key of the client table's tags, doing the same work as the engine and
// giving the same answers.
#pragma once

#include "client_rows.h"
#include "work.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::bench {

class SqliteSide {
public:
    // Write-ahead log, a full sync at every commit, and a page cache as large
    // as the engine's.
    explicit SqliteSide(const std::string& path);
    ~SqliteSide();
    SqliteSide(const SqliteSide&) = delete;
    SqliteSide& operator=(const SqliteSide&) = delete;

    // A new database holding clients 1..count and every index.
    static void create(const std::string& path, std::uint32_t count);

    Answer firstByName(int rows);
    Answer seekByName(const std::vector<std::string>& names);
    Answer seekByCode(const std::vector<std::string>& codes);
    Answer buildIndexes();
    Answer scan();
    Answer append(const std::vector<ClientRow>& rows);

private:
    sqlite3_stmt* prepare(const char* sql);
    Answer rows(sqlite3_stmt* statement, int limit);
    Answer seek(sqlite3_stmt* statement, const std::vector<std::string>& keys);
    void exec(const char* sql);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* byName_ = nullptr;
    sqlite3_stmt* nameSeek_ = nullptr;
    sqlite3_stmt* codeSeek_ = nullptr;
    sqlite3_stmt* natural_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

}  // namespace corvane::bench
