/*
 * Maps field names to their positions without regard to ASCII case, through an open-addressing
 * table keyed by FNV-1a of the upper-cased name. find puts a small cache of exact spellings in
 * front of it, so a repeated name skips the full hash and case-blind compare.
 */
#include "data/engine/field_lookup.h"

#include "data/engine/ascii_case.h"

#include <algorithm>
#include <cstring>

namespace corvane::engine {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// From the length and the first and last eight bytes: enough to tell apart
// the few names one table's callers use.
std::size_t quickHash(std::string_view name) {
    const std::size_t n = name.size();
    // Names under eight bytes read the same bytes for head and tail; an empty name copies nothing
    // and hashes on its length alone.
    const std::size_t take = n < 8 ? n : 8;
    std::uint64_t head = 0, tail = 0;
    std::memcpy(&head, name.data(), take);
    std::memcpy(&tail, name.data() + n - take, take);
    const std::uint64_t h = (head * 0x9E3779B97F4A7C15ULL) ^ (tail * 0xC2B2AE3D27D4EB4FULL) ^ n;
    // The top six bits: a bucket from 0 to 63.
    return std::size_t(h >> 58);
}

}  // namespace

std::uint32_t FieldLookup::hash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (const char c : name) h = (h ^ std::uint8_t(upper(c))) * 16777619u;
    return h;
}

FieldLookup::FieldLookup(const std::vector<FieldDescriptor>& fields) {
    std::size_t size = 16;
    while (size < fields.size() * 4) size *= 2;
    slots_.assign(size, Slot{});
    for (const FieldDescriptor& field : fields) names_.push_back(toUpperAscii(field.name));
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (findIgnoringCase(names_[i]) >= 0) continue;  // the first of two equal names wins
        const std::uint32_t h = hash(names_[i]);
        std::size_t slot = h & (size - 1);
        while (slots_[slot].position >= 0) slot = (slot + 1) & (size - 1);
        slots_[slot] = {h, int(i)};
    }
}

int FieldLookup::find(std::string_view name) const {
    Spelling& seen = spellings_[quickHash(name) % kSpellings];
    // A hit needs the very same spelling; the same name in another case falls through to the full
    // search.
    if (seen.position >= 0 && seen.text == name) return seen.position;
    const int position = findIgnoringCase(name);
    // Only names that were found are cached, each one replacing whatever spelling had its bucket.
    if (position >= 0) {
        seen.text.assign(name);
        seen.position = position;
    }
    return position;
}

int FieldLookup::findIgnoringCase(std::string_view name) const {
    if (slots_.empty()) return -1;
    const std::uint32_t h = hash(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = h & mask; slots_[slot].position >= 0; slot = (slot + 1) & mask) {
        if (slots_[slot].hash != h) continue;
        const std::string& candidate = names_[std::size_t(slots_[slot].position)];
        if (candidate.size() == name.size() &&
            std::equal(name.begin(), name.end(), candidate.begin(),
                       [](char a, char b) { return upper(a) == b; }))
            return slots_[slot].position;
    }
    return -1;
}

}  // namespace corvane::engine
