/*
 * Passes each grid movement to the work area found under the alias at that moment, and acts as an
 * empty view when none is open. skip walks one record at a time so it can stop at either end.
 */
#include "ui/grid/table_navigator.h"

#include "data/engine/workspace.h"

namespace corvane::ui {

TableNavigator::TableNavigator(engine::Workspace& workspace, std::string alias)
    : workspace_(workspace), alias_(std::move(alias)) {}

engine::WorkArea* TableNavigator::area() const {
    // An empty alias answers nullptr without asking the workspace.
    return alias_.empty() ? nullptr : workspace_.find(alias_);
}

void TableNavigator::goTop() {
    if (auto* a = area()) a->goTop();
}

void TableNavigator::goBottom() {
    if (auto* a = area()) a->goBottom();
}

long TableNavigator::skip(long count) {
    auto* a = area();
    if (!a) return 0;
    long skipped = 0;
    // Going forward with two records after the current one, skip(5) passes both, reaches the end
    // on the third step, steps back and answers 2.
    while (skipped < count) {
        a->skip(1);
        if (a->eof()) {
            // Back from the phantom record onto the last visible one.
            a->skip(-1);
            break;
        }
        ++skipped;
    }
    while (skipped > count) {
        a->skip(-1);
        // The backward step that reaches the beginning is not counted: from the second record,
        // skip(-5) answers -1.
        if (a->bof()) break;
        --skipped;
    }
    return skipped;
}

bool TableNavigator::bof() const {
    auto* a = area();
    return !a || a->bof();
}

bool TableNavigator::eof() const {
    auto* a = area();
    return !a || a->eof();
}

std::uint32_t TableNavigator::bookmark() const {
    auto* a = area();
    return a ? a->recNo() : 0;
}

void TableNavigator::goToBookmark(std::uint32_t record) {
    if (auto* a = area()) a->goTo(record);
}

std::int64_t TableNavigator::keyNo() const {
    auto* a = area();
    return a ? a->ordKeyNo() : 0;
}

void TableNavigator::keyGoto(std::int64_t position) {
    auto* a = area();
    if (!a) return;
    if (!a->ordKeyGoto(position)) {
        // A position the order cannot reach lands on the last record.
        a->goBottom();
        return;
    }
    if (workspace_.settings().deletedHidden && a->deleted()) {
        a->skip(1);
        if (a->eof()) a->goBottom();
    }
}

std::int64_t TableNavigator::keyCount() const {
    auto* a = area();
    if (!a) return 0;
    // Rereads the record count, so that records other stations appended can
    // be loaded when the order reaches their keys.
    a->recCount();
    return a->ordKeyCount();
}

}  // namespace corvane::ui
