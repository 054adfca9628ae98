// Field positions by name, without regard to letter case, found without
// allocating anything: screens and reports read fields by name in their
// innermost loops.
#pragma once

#include "data/engine/table_header.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::engine {

class FieldLookup {
public:
    FieldLookup() = default;
    explicit FieldLookup(const std::vector<FieldDescriptor>& fields);

    // The position of the first field of that name; -1 when there is none.
    // A spelling asked for before is found again by its exact bytes.
    int find(std::string_view name) const;

private:
    static std::uint32_t hash(std::string_view name);
    int findIgnoringCase(std::string_view name) const;

    // Spellings seen, by a quick hash of their bytes; one per slot.
    struct Spelling {
        std::string text;
        int position = -1;
    };
    static constexpr std::size_t kSpellings = 64;
    mutable std::vector<Spelling> spellings_ = std::vector<Spelling>(kSpellings);

    struct Slot {
        std::uint32_t hash = 0;
        int position = -1;  // -1: empty
    };
    std::vector<std::string> names_;  // upper case, by position
    std::vector<Slot> slots_;         // open addressing
};

}  // namespace corvane::engine
