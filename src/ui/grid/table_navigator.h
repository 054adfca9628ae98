// How a grid moves through its table: the work area of one alias, reached
// through the station's workspace at every call, because screens close and
// reopen their tables while a grid object may still exist.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::engine {
class Workspace;
class WorkArea;
}  // namespace corvane::engine

namespace corvane::ui {

class TableNavigator {
public:
    TableNavigator(engine::Workspace& workspace, std::string alias);

    const std::string& alias() const { return alias_; }
    void setAlias(std::string alias) { alias_ = std::move(alias); }

    // nullptr while no table is open under the alias; every other call then
    // behaves as on an empty view.
    engine::WorkArea* area() const;

    void goTop();
    void goBottom();
    // Moves over visible records and answers how many were passed (negative
    // backwards). It never leaves the table past either end: going forward it
    // stops on the last visible record instead of the end of file.
    long skip(long count);
    bool bof() const;
    bool eof() const;

    std::uint32_t bookmark() const;
    void goToBookmark(std::uint32_t record);

    // Key position of the current record in the order and scope (deleted
    // records counted), 0 at the end of file.
    std::int64_t keyNo() const;
    // Goes to the key at that position and on to a visible record: a hidden
    // deleted record there gives way to the next visible one, or the last
    // one when none follows.
    void keyGoto(std::int64_t position);
    std::int64_t keyCount() const;

private:
    engine::Workspace& workspace_;
    std::string alias_;
};

}  // namespace corvane::ui
