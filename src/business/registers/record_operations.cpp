/*
 * Carries out the registers' locked writes on a shared work area. Two helpers shape every public
 * call: onOrder switches to the caller's tag and puts the controlling order back afterwards, and
 * writeLocked fills, commits and unlocks as one tail. Waiting on other stations goes through
 * patiently, which lockedPatiently and NewCodeClaim reuse. replaceRows holds the table's file lock
 * across its appends, the owner's own write and the cleanup of rows, and releases it once at the
 * end.
 */
#include "business/registers/record_operations.h"

#include "business/access/activity_log.h"
#include "data/engine/work_area.h"
#include "data/text_seek.h"

#include <chrono>
#include <thread>

namespace corvane::registers {
namespace {

// Runs the work on that order and puts the table's order back.
template <typename Work>
Outcome onOrder(engine::WorkArea& table, int order, Work work) {
    // Saved before the switch so that the caller finds its own order again, whatever the work
    // answers.
    const int remembered = table.indexOrd();
    table.setOrder(order);
    const Outcome outcome = work();
    table.setOrder(remembered);
    return outcome;
}

Outcome writeLocked(engine::WorkArea& table, const Fill& fill) {
    // The commit and the unlock run even when the fill fails, so the record never stays locked.
    // The answer is Done only when both the fill and the commit succeed.
    const bool filled = fill(table);
    const bool committed = table.commit();
    table.unlock();
    return filled && committed ? Outcome::Done : Outcome::Failed;
}

// Twenty tries with a 50 ms pause between them gives nineteen pauses, about 0.95 s of waiting: the
// "about a second" of the header.
constexpr int kLockTries = 20;
constexpr auto kLockPause = std::chrono::milliseconds(50);

}  // namespace

Outcome patiently(const std::function<Outcome()>& attempt) {
    for (int tries = 1;; ++tries) {
        const Outcome outcome = attempt();
        // Only Locked is retried. Done, NotFound and Failed come back at once, and the twentieth
        // Locked is answered as it is.
        if (outcome != Outcome::Locked || tries == kLockTries) return outcome;
        std::this_thread::sleep_for(kLockPause);
    }
}

bool lockedPatiently(const std::function<bool()>& lock) {
    // The lock's bool is mapped onto Outcome so that the same retry loop serves plain locks.
    return patiently([&] { return lock() ? Outcome::Done : Outcome::Locked; }) == Outcome::Done;
}

// The file lock is taken in the constructor, and outcome_ records whether it was.
NewCodeClaim::NewCodeClaim(engine::WorkArea& table)
    : table_(table),
      outcome_(lockedPatiently([&] { return table.flock(); }) ? Outcome::Done : Outcome::Locked) {}

NewCodeClaim::~NewCodeClaim() {
    // Only a claim that took the lock releases it here.
    if (outcome_ == Outcome::Done) table_.unlock();
}

bool exists(engine::WorkArea& table, int order, const QString& key) {
    // Outcome only carries the seek's result back through onOrder; Done means the key was found.
    return onOrder(table, order, [&] {
               return data::seekText(table, key.toStdString()) ? Outcome::Done : Outcome::NotFound;
           }) == Outcome::Done;
}

Outcome appendRecord(engine::WorkArea& table, const Fill& fill) {
    // A failed append returns before any write, so there is nothing to commit or unlock.
    if (!table.append()) return Outcome::Failed;
    return writeLocked(table, fill);
}

Outcome changeCurrent(engine::WorkArea& table, const Fill& fill) {
    // There is no retry here: a held record answers Locked at once, and a caller may wrap the call
    // in patiently.
    if (!table.rlock()) return Outcome::Locked;
    return writeLocked(table, fill);
}

Outcome changeRecord(engine::WorkArea& table, int order, const QString& key, const Fill& fill) {
    return onOrder(table, order, [&] {
        if (!data::seekText(table, key.toStdString())) return Outcome::NotFound;
        return changeCurrent(table, fill);
    });
}

Outcome changeFirst(engine::WorkArea& table, const Fill& fill) {
    // Goes to the top of whichever order is current; an empty table answers NotFound.
    table.goTop();
    if (table.eof()) return Outcome::NotFound;
    if (!table.rlock()) return Outcome::Locked;
    return writeLocked(table, fill);
}

Outcome deleteRecord(engine::WorkArea& table, int order, const QString& key) {
    return changeRecord(table, order, key,
                        [](engine::WorkArea& record) { return record.deleteRecord(); });
}

Outcome deleteEvery(engine::WorkArea& table, int order, const QString& key) {
    return onOrder(table, order, [&] {
        const std::string text = key.toStdString();
        // The scope limits the walk to records whose key begins with the text, so goTop and skip
        // visit only those.
        data::scopeText(table, text);
        Outcome outcome = Outcome::Done;
        for (table.goTop(); !table.eof(); table.skip()) {
            if (!table.rlock()) {
                outcome = Outcome::Locked;
                break;
            }
            if (!table.deleteRecord()) outcome = Outcome::Failed;
            table.unlock();
        }
        // One commit covers the whole walk. A failed commit turns any answer into Failed;
        // otherwise a Locked or Failed from the loop stands.
        if (!table.commit()) outcome = Outcome::Failed;
        // The scope belongs to the area, so it is cleared before returning; left in place, it
        // would hide records from later walks.
        data::scopeText(table, std::nullopt);
        table.goTop();
        return outcome;
    });
}

Outcome replaceRows(engine::WorkArea& table, int order, const QString& key,
                    const std::vector<Fill>& rows, const std::function<Outcome()>& ownWrite) {
    // The file lock is held from here to the unlock at the end, covering the appends, ownWrite and
    // the deletions.
    if (!lockedPatiently([&] { return table.flock(); })) return Outcome::Locked;
    std::vector<std::uint32_t> earlier;
    onOrder(table, order, [&] {
        data::scopeText(table, key.toStdString());
        // The key's record numbers are gathered before any append, so no new row is ever among
        // them.
        for (table.goTop(); !table.eof(); table.skip()) earlier.push_back(table.recNo());
        data::scopeText(table, std::nullopt);
        return Outcome::Done;
    });
    std::vector<std::uint32_t> added;
    Outcome outcome = Outcome::Done;
    for (const Fill& fill : rows) {
        if (!table.append()) {
            outcome = Outcome::Failed;
            break;
        }
        // The number is kept before the fill, so a row whose fill failed is taken back as well.
        added.push_back(table.recNo());
        if (!fill(table)) {
            outcome = Outcome::Failed;
            break;
        }
    }
    if (outcome == Outcome::Done && !table.commit()) outcome = Outcome::Failed;
    // ownWrite runs only once every new row is committed, and its outcome becomes the answer.
    if (outcome == Outcome::Done) outcome = ownWrite();
    // On Done the earlier rows are deleted; otherwise the rows just added are. After a failed
    // append, the added list holds only the rows appended before it.
    for (const std::uint32_t record : outcome == Outcome::Done ? earlier : added) {
        table.goTo(record);
        table.deleteRecord();
    }
    table.commit();
    table.unlock();
    table.goTop();
    return outcome;
}

void logChange(station::Station& station, const QString& text, const QString& code) {
    access::GERA_LOG(station, text + code);
}

}  // namespace corvane::registers
