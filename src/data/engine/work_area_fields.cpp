// Reading and changing the fields of the current record, memos included.
#include "data/engine/work_area.h"

#include "data/engine/text.h"
#include "data/engine/work_area_internal.h"

#include <cmath>

namespace corvane::engine {

// Returns null only after raising error 14/1003 with the field name as the operation, so makeError
// leaves the file name out. Callers then return a neutral value instead of touching a field.
const FieldDescriptor* WorkArea::fieldOrRaise(std::string_view name) {
    const int position = fieldByName_.find(name);
    const FieldDescriptor* f = position < 0 ? nullptr : &header_.fields[std::size_t(position)];
    if (!f) {
        EngineError e = makeError(14, 1003, "Variable does not exist", path_, OS_NONE, false, true,
                                  name);
        e.subsystem = kLanguageCore;
        raiseError(e);
    }
    return f;
}

// A damaged memo file raises a corruption error whatever err and generalCode hold. Otherwise
// EG_READ gives a read error that offers a retry, and any other code gives a write error that does
// not. The result is true only when the handler answers Retry, which callers take as a request to
// try again.
bool WorkArea::raiseMemo(MemoStatus status, int err, int generalCode) {
    const std::string& file = memo_.path();
    if (status == MemoStatus::Damaged)
        return raiseError(makeError(EG_CORRUPTION, 1012, "Corruption detected", file, OS_NONE,
                                    false, true)) == ErrorAction::Retry;
    const bool reading = generalCode == EG_READ;
    return raiseError(makeError(generalCode, reading ? 1010 : 1011,
                                reading ? "Read error" : "Write error", file,
                                osCodeFromErrno(err), reading, false)) == ErrorAction::Retry;
}

// The field holds the memo's block number as text, and an all-blank field means no memo: it gives
// an empty string without touching the memo file. If the memo file did not open, its open status
// and error are raised in place of a read. The loop repeats while the handler asks for a retry and
// gives nullopt once it declines.
std::optional<std::string> WorkArea::readMemo(const FieldDescriptor& field) {
    const std::string_view stored(reinterpret_cast<const char*>(buffer_.data() + field.offset),
                                  std::size_t(field.length));
    if (stored.find_first_not_of(' ') == std::string_view::npos) return std::string();
    const double block = parseNumber(stored);
    for (;;) {
        MemoText memo{memoOpen_, memoOpenError_, {}};
        if (memoOpen_ == MemoStatus::Ok) {
            // A pointer that is no block number points nowhere in the file.
            const bool number = block >= 1 && block <= 0xFFFFFFFF && block == std::floor(block);
            memo = number ? memo_.read(std::uint32_t(block))
                          : MemoText{MemoStatus::Damaged, 0, {}};
        }
        if (memo.status == MemoStatus::Ok) return std::move(memo.text);
        if (!raiseMemo(memo.status, memo.error, EG_READ)) return std::nullopt;
    }
}

// A memo put but not yet written is answered from pendingMemos_, so a get after a put sees the new
// text. A memo whose read was given up reads as an empty string, as a missing field does.
Value WorkArea::get(std::string_view name) {
    const FieldDescriptor* f = fieldOrRaise(name);
    if (!f) return std::string();
    if (f->type == 'M') {
        const auto pending = pendingMemos_.find(int(f - header_.fields.data()));
        if (pending != pendingMemos_.end()) return pending->second;
        return readMemo(*f).value_or(std::string());
    }
    return decodeField(*f, buffer_.data());
}

bool WorkArea::raiseIo(int generalCode, int subCode, const char* description, int err,
                       std::string_view operation) {
    const bool retry = generalCode == EG_READ;
    return raiseError(makeError(generalCode, subCode, description, path_, osCodeFromErrno(err),
                                retry, false, operation)) == ErrorAction::Retry;
}

// Raises an error and refuses when the area is read-only. It does the same when the area is shared
// and neither the whole file nor the current record is locked. At end of file it refuses without
// raising anything.
bool WorkArea::mayChange(std::string_view operation) {
    if (readOnly_) {
        raiseError(makeError(EG_READONLY, 1025, "Write not allowed", path_, OS_NONE, false, false,
                             operation));
        return false;
    }
    if (shared_ && !fileLock_ && !holdsRecordLock(recNo_)) {
        raiseError(makeError(EG_UNLOCKED, 1022, "Lock required", path_, OS_NONE, false, false,
                             operation));
        return false;
    }
    return !eof_;
}

// Memo text waits in pendingMemos_, keyed by the field's index in header_.fields, until writeMemos
// stores it; other values are encoded straight into buffer_. A value that is too wide still sets
// changed_ before the width error, so the record counts as changed even though put returns false.
bool WorkArea::put(std::string_view name, const Value& value) {
    const FieldDescriptor* f = fieldOrRaise(name);
    if (!f || !mayChange(f->name)) return false;
    if (f->type == 'M') {
        const auto* text = std::get_if<std::string>(&value);
        if (!text) {
            raiseError(makeError(EG_DATATYPE, 1020, "Data type error", path_, OS_NONE, false,
                                 true, f->name));
            return false;
        }
        beginChange();
        pendingMemos_[int(f - header_.fields.data())] = *text;
        changed_ = true;
        return true;
    }
    beginChange();
    switch (encodeField(*f, value, buffer_.data())) {
        case EncodeResult::Ok: changed_ = true; return true;
        case EncodeResult::WrongType:
            raiseError(makeError(EG_DATATYPE, 1020, "Data type error", path_, OS_NONE, false,
                                 true, f->name));
            return false;
        case EncodeResult::TooWide:
            changed_ = true;
            raiseError(makeError(EG_DATAWIDTH, 1021, "Data width error", path_, OS_NONE, false,
                                 true, f->name));
            return false;
    }
    return false;
}

// Gives the field's bytes as buffer_ holds them, padding included and undecoded; for a memo this
// is its block number, not its text.
std::string WorkArea::stored(std::string_view name) {
    const FieldDescriptor* f = fieldOrRaise(name);
    if (!f) return {};
    return std::string(reinterpret_cast<const char*>(buffer_.data() + f->offset),
                       std::size_t(f->length));
}

// Only string values give text, trimmed on the right and converted from CP1252 to UTF-8; any other
// type gives an empty string.
std::string WorkArea::text(std::string_view name) {
    const Value v = get(name);
    const auto* bytes = std::get_if<std::string>(&v);
    return bytes ? utf8FromCp1252(trimRight(*bytes)) : std::string();
}

bool WorkArea::putText(std::string_view name, std::string_view utf8) {
    return put(name, cp1252FromUtf8(utf8));
}

// A field of another type, or a missing one, reads as 0; date and logical below fall back to an
// empty Date and to false in the same way.
double WorkArea::number(std::string_view name) {
    const Value v = get(name);
    const auto* n = std::get_if<double>(&v);
    return n ? *n : 0;
}

Date WorkArea::date(std::string_view name) {
    const Value v = get(name);
    const auto* d = std::get_if<Date>(&v);
    return d ? *d : Date();
}

bool WorkArea::logical(std::string_view name) {
    const Value v = get(name);
    const auto* b = std::get_if<bool>(&v);
    return b && *b;
}

// The first record byte is the deletion mark; like a put, the change reaches the file with the
// next writePending.
bool WorkArea::deleteRecord() {
    if (!mayChange("DELETE")) return false;
    beginChange();
    buffer_[0] = '*';
    changed_ = true;
    return true;
}

}  // namespace corvane::engine
