/*
 * Builds and queries the SQLite counterpart of the client table, so its work can be timed against
 * the engine's and its Answers compared. create writes a fresh database once: columns follow
 * clientTable()'s fields, rows 1..count go in under one transaction, then one index per tag. The
 * constructor opens that database and prepares every statement once; each query method steps a
 * prepared statement, folds the codes into an Answer and resets it for the next call. Any SQLite
 * failure passed through check becomes a runtime_error carrying SQLite's message.
 */
#include "sqlite_side.h"

#include "client_rows.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace corvane::bench {
namespace {

// Volatile, so what each query reads from the name and limit columns is stored and those reads
// count as work done.
volatile std::size_t sink;

// SQLITE_DONE and SQLITE_ROW are normal results of sqlite3_step, so they pass alongside SQLITE_OK.
void check(int code, sqlite3* db, const char* what) {
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// 'L' fields hold 0 or 1 (see bindRow); types other than 'N' and 'L' are stored as text.
std::string columnType(char type) {
    switch (type) {
        case 'N': return "REAL";
        case 'L': return "INTEGER";
        default: return "TEXT";
    }
}

// The tag's key as an SQL expression: a column, or the day of the month.
std::string keyColumn(const std::string& expression) {
    // "Day(X)" loses its first four and last character to leave X, then characters 7 and 8 of X's
    // text become a number: a value "19750314" yields 14.
    if (expression.rfind("Day(", 0) == 0)
        return "CAST(substr(" + expression.substr(4, expression.size() - 5) + ",7,2) AS INTEGER)";
    return expression;
}

// Copies by the byte count SQLite reports; a NULL column gives an empty string.
std::string text(sqlite3_stmt* statement, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return bytes ? std::string(bytes, std::size_t(sqlite3_column_bytes(statement, column)))
                 : std::string();
}

// Binds in field order to parameters 1..n: 'N' parsed with atof, 'L' true only for "T", text
// copied by SQLite (SQLITE_TRANSIENT).
void bindRow(sqlite3_stmt* insert, const ClientRow& row) {
    const auto& fields = clientTable().fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int at = int(i) + 1;
        switch (fields[i].type) {
            case 'N': sqlite3_bind_double(insert, at, std::atof(row[i].c_str())); break;
            case 'L': sqlite3_bind_int(insert, at, row[i] == "T"); break;
            default: sqlite3_bind_text(insert, at, row[i].data(), int(row[i].size()), SQLITE_TRANSIENT);
        }
    }
}

std::string insertSql() {
    std::string sql = "INSERT INTO cli VALUES(";
    for (std::size_t i = 0; i < clientTable().fields.size(); ++i) sql += i ? ",?" : "?";
    return sql + ")";
}

}  // namespace

SqliteSide::SqliteSide(const std::string& path) {
    check(sqlite3_open(path.c_str(), &db_), db_, "open");
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    // A negative cache_size counts kibibytes, so 16 MB becomes -16384.
    exec(("PRAGMA cache_size=-" + std::to_string(kCacheMegabytes * 1024)).c_str());
    byName_ = prepare("SELECT CLI_Codigo, CLI_Nome, CLI_Limite FROM cli ORDER BY CLI_Nome");
    nameSeek_ = prepare(
        "SELECT CLI_Codigo, CLI_Nome, CLI_Limite FROM cli WHERE CLI_Nome >= ?1 "
        "ORDER BY CLI_Nome LIMIT 1");
    codeSeek_ = prepare(
        "SELECT CLI_Codigo, CLI_Nome, CLI_Limite FROM cli WHERE CLI_Codigo >= ?1 "
        "ORDER BY CLI_Codigo LIMIT 1");
    natural_ = prepare("SELECT CLI_Codigo, CLI_Nome, CLI_Limite FROM cli");
    insert_ = prepare(insertSql().c_str());
}

SqliteSide::~SqliteSide() {
    for (sqlite3_stmt* s : {byName_, nameSeek_, codeSeek_, natural_, insert_}) sqlite3_finalize(s);
    sqlite3_close(db_);
}

void SqliteSide::create(const std::string& path, std::uint32_t count) {
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db, "open");
    std::string sql = "CREATE TABLE cli(";
    const auto& fields = clientTable().fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        sql += (i ? ", " : "") + fields[i].name + " " + columnType(fields[i].type);
    sql += ")";
    check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "create");
    // One transaction around all inserts, so the rows cost a single commit.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, insertSql().c_str(), -1, &insert, nullptr), db, "prepare");
    for (std::uint32_t n = 1; n <= count; ++n) {
        bindRow(insert, clientRow(n));
        check(sqlite3_step(insert), db, "insert");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // Indexes are built after every row is in, in one pass each.
    for (const data::TagDefinition& tag : clientTable().tags) {
        const std::string index = "CREATE INDEX " + tag.name + " ON cli(" + keyColumn(tag.expression) + ")";
        check(sqlite3_exec(db, index.c_str(), nullptr, nullptr, nullptr), db, "index");
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

void SqliteSide::exec(const char* sql) { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), db_, sql); }

sqlite3_stmt* SqliteSide::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr), db_, sql);
    return statement;
}

Answer SqliteSide::rows(sqlite3_stmt* statement, int limit) {
    Answer answer;
    std::size_t bytes = 0;
    double sum = 0;
    // A negative limit reads every row; the reset lets the statement run again.
    for (int n = 0; (limit < 0 || n < limit) && sqlite3_step(statement) == SQLITE_ROW; ++n) {
        answer.add(text(statement, 0));
        bytes += text(statement, 1).size();
        sum += sqlite3_column_double(statement, 2);
    }
    sqlite3_reset(statement);
    sink = bytes + std::size_t(sum);
    return answer;
}

Answer SqliteSide::firstByName(int limit) { return rows(byName_, limit); }

// Each key binds ?1 and takes at most the first row at or after it; a key past the last row adds
// nothing.
Answer SqliteSide::seek(sqlite3_stmt* statement, const std::vector<std::string>& keys) {
    Answer answer;
    std::size_t bytes = 0;
    for (const std::string& key : keys) {
        sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            answer.add(text(statement, 0));
            bytes += text(statement, 1).size() + std::size_t(sqlite3_column_double(statement, 2));
        }
        sqlite3_reset(statement);
    }
    sink = bytes;
    return answer;
}

Answer SqliteSide::seekByName(const std::vector<std::string>& names) { return seek(nameSeek_, names); }
Answer SqliteSide::seekByCode(const std::vector<std::string>& codes) { return seek(codeSeek_, codes); }

Answer SqliteSide::buildIndexes() {
    exec("REINDEX cli");
    return {};
}

Answer SqliteSide::scan() { return rows(natural_, -1); }

// No explicit transaction here, so each insert commits on its own under synchronous=FULL; the
// answer digests each row's code.
Answer SqliteSide::append(const std::vector<ClientRow>& rows) {
    Answer answer;
    for (const ClientRow& row : rows) {
        bindRow(insert_, row);
        check(sqlite3_step(insert_), db_, "insert");
        sqlite3_reset(insert_);
        answer.add(row[0]);
    }
    return answer;
}

}  // namespace corvane::bench
