// The writes of the registers (and of any screen that saves line by line)
// on shared tables: find the record on a tag, lock it, write, commit,
// unlock, and the activity-log line that follows. No lock is held between
// calls. Nothing here shows anything: callers turn the outcome into their
// own messages. Keys are the program's text; the table's controlling order
// is the same afterwards.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace corvane::engine {
class WorkArea;
}
namespace corvane::station {
struct Station;
}

namespace corvane::registers {

enum class Outcome {
    Done,
    NotFound,  // no visible record has the key
    Locked,    // another station holds the record
    Failed,    // the table refused the write (the error report has it)
};

// Writes the fields of the table's current record; false when one was not
// stored.
using Fill = std::function<bool(engine::WorkArea&)>;

// Tries the attempt again, for about a second, while another station holds
// what it needs; answers its last outcome.
Outcome patiently(const std::function<Outcome()>& attempt);
// A lock (`table.rlock()`, `table.flock()` …) taken as patiently; false when
// another station still holds it.
bool lockedPatiently(const std::function<bool()>& lock);

// The table's file lock, taken patiently, for giving a new record its code:
// with every station checking and writing new codes under it, two stations
// saving at the same instant never store one code twice. The check of the
// code and the append happen while it is held; the append's own unlock
// releases it (the claim's end releases it too, should nothing be written).
class NewCodeClaim {
public:
    explicit NewCodeClaim(engine::WorkArea& table);
    ~NewCodeClaim();
    NewCodeClaim(const NewCodeClaim&) = delete;
    NewCodeClaim& operator=(const NewCodeClaim&) = delete;
    // Locked when other stations kept the table busy.
    Outcome outcome() const { return outcome_; }

private:
    engine::WorkArea& table_;
    Outcome outcome_;
};

// Whether a visible record has the key on that order.
bool exists(engine::WorkArea& table, int order, const QString& key);

// A new record (locked by the append), filled, committed and unlocked; the
// table stands on it afterwards.
Outcome appendRecord(engine::WorkArea& table, const Fill& fill);

// The table's current record, locked, filled, committed and unlocked.
Outcome changeCurrent(engine::WorkArea& table, const Fill& fill);

// The record of the key on that order, locked, filled, committed and
// unlocked; the table stands on it afterwards.
Outcome changeRecord(engine::WorkArea& table, int order, const QString& key, const Fill& fill);

// The table's first record in its order, changed the same way (a table
// of one record, without a code).
Outcome changeFirst(engine::WorkArea& table, const Fill& fill);

// The record of the key marked deleted the same way; the table stays on it,
// so a grid can step off it.
Outcome deleteRecord(engine::WorkArea& table, int order, const QString& key);

// Every record whose key on that order begins with the key, each locked,
// marked deleted and unlocked in turn, then one commit; the table goes to
// its first record. Locked when one of them is held elsewhere: the records
// before it are deleted, it and the rest are not.
Outcome deleteEvery(engine::WorkArea& table, int order, const QString& key);

// The rows of another table that belong to one record (a user's permission
// rows), changed together with it in one pass under that table's file lock,
// so that no station meets the record with part of its rows: the new rows
// are appended, then `ownWrite` writes the record itself, and only when it
// is Done are the key's earlier rows (on that order) marked deleted;
// otherwise the new rows are. Locked, with nothing written, when another
// station still holds a record of the table after about a second; Failed, with the new rows taken
// back, when one of them could not be written. The table goes to its first record.
Outcome replaceRows(engine::WorkArea& table, int order, const QString& key,
                    const std::vector<Fill>& rows, const std::function<Outcome()>& ownWrite);

// The activity-log line of a change: the text followed by the code. It is
// written only while the station's log and login are on.
void logChange(station::Station& station, const QString& text, const QString& code);

}  // namespace corvane::registers
