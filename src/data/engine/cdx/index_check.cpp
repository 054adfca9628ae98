/*
 * Walks one tag's tree breadth-first from the root, a level at a time, checking each page's
 * decoding, flags, sibling links and agreement with the parent entry that led to it. Leaf pairs
 * are gathered left to right. They are then checked for strict ascent, and a sorted copy is merged
 * against `expected` to find missing and unexpected pairs. Problems are appended to `problems`;
 * nothing is raised.
 */
#include "data/engine/cdx/index_check.h"

#include "data/engine/cdx/page_format.h"

#include <algorithm>
#include <optional>
#include <set>

namespace corvane::engine::cdx {
namespace {

using Kind = IndexProblem::Kind;

// A page queued for the level below, with the interior entry that pointed to it; the root has
// none.
struct Visit {
    std::int64_t offset;
    std::optional<IndexEntry> parentEntry;  // what the parent says this node ends with
};

// A leaf pair and the leaf it came from, so that order and content problems can name the page.
struct Found {
    IndexEntry entry;
    std::int64_t page;
};

}  // namespace

void checkTree(PageFile& file, const std::string& tag, std::int64_t root, int keyLength,
               std::uint8_t pad, const std::vector<IndexEntry>& expected,
               std::vector<IndexProblem>& problems) {
    const auto report = [&](Kind kind, std::int64_t page, std::uint32_t record = 0) {
        problems.push_back({kind, tag, page, record});
    };
    const auto validPointer = [&](std::int64_t offset) {
        return offset > 0 && offset % kPageSize == 0 && offset + kPageSize <= file.length();
    };
    if (!validPointer(root)) {
        report(Kind::BadPointer, root);
        return;
    }

    std::set<std::int64_t> seen;
    std::vector<Found> found;
    std::vector<Visit> level{{root, std::nullopt}};
    for (bool rootLevel = true; !level.empty(); rootLevel = false) {
        // The level's kind is taken from its first page; other pages that disagree are reported as
        // WrongLevel and not descended into.
        const bool leafLevel = nodeAttributes(file.page(level.front().offset)) & kLeafBit;
        std::vector<Visit> below;
        for (std::size_t j = 0; j < level.size(); ++j) {
            const Visit& visit = level[j];
            // A page reached twice, through a cycle or a shared child, is reported and skipped,
            // which also keeps the walk finite.
            if (!seen.insert(visit.offset).second) {
                report(Kind::BadNode, visit.offset);
                continue;
            }
            const Page page = file.page(visit.offset);
            const std::uint16_t attributes = nodeAttributes(page);
            if (bool(attributes & kLeafBit) != leafLevel) {
                report(Kind::WrongLevel, visit.offset);
                continue;
            }
            if (bool(attributes & kRootBit) != rootLevel) report(Kind::RootFlag, visit.offset);
            // Expected siblings are the neighbours in this level's list, kNoPage at either end;
            // pages skipped above still count as neighbours.
            const std::int64_t left = j ? level[j - 1].offset : kNoPage;
            const std::int64_t right = j + 1 < level.size() ? level[j + 1].offset : kNoPage;
            if (leftSibling(page) != left || rightSibling(page) != right)
                report(Kind::SiblingLink, visit.offset);

            if (leafLevel) {
                const auto leaf = decodeLeaf(page, keyLength, pad);
                if (!leaf) {
                    report(Kind::BadNode, visit.offset);
                    continue;
                }
                const auto& entries = leaf->node.entries;
                if (leaf->declaredFree != leaf->actualFree) report(Kind::FreeSpace, visit.offset);
                if (entries.empty() && !rootLevel) report(Kind::EmptyNode, visit.offset);
                if (visit.parentEntry && (entries.empty() || entries.back() != *visit.parentEntry))
                    report(Kind::InteriorKey, visit.offset);
                for (const IndexEntry& entry : entries) found.push_back({entry, visit.offset});
                continue;
            }
            const auto node = decodeInterior(page, keyLength);
            if (!node) {
                report(Kind::BadNode, visit.offset);
                continue;
            }
            if (node->entries.empty()) {
                report(Kind::EmptyNode, visit.offset);
                continue;
            }
            if (visit.parentEntry && node->entries.back().last != *visit.parentEntry)
                report(Kind::InteriorKey, visit.offset);
            for (const InteriorEntry& entry : node->entries) {
                if (validPointer(entry.child))
                    below.push_back({entry.child, entry.last});
                else
                    report(Kind::BadPointer, visit.offset);
            }
        }
        // Leaves end the walk; `below` is empty there anyway.
        if (leafLevel) break;
        level = std::move(below);
    }

    // Walk order must already be strictly ascending, so two equal neighbouring pairs are reported
    // as OutOfOrder.
    for (std::size_t i = 1; i < found.size(); ++i)
        if (!(found[i - 1].entry < found[i].entry))
            report(Kind::OutOfOrder, found[i].page, found[i].entry.record);

    std::vector<Found> sorted = found;
    std::sort(sorted.begin(), sorted.end(),
              [](const Found& a, const Found& b) { return a.entry < b.entry; });
    // Merge of two sorted lists. Expected pairs smaller than the found one are missing (no page).
    // An equal one is consumed. Otherwise the found pair is unexpected: a pair found twice but
    // expected once is matched the first time and reported the second.
    std::size_t e = 0;
    for (const Found& f : sorted) {
        while (e < expected.size() && expected[e] < f.entry) report(Kind::MissingKey, -1, expected[e++].record);
        if (e < expected.size() && expected[e] == f.entry)
            ++e;
        else
            report(Kind::UnexpectedKey, f.page, f.entry.record);
    }
    while (e < expected.size()) report(Kind::MissingKey, -1, expected[e++].record);
}

}  // namespace corvane::engine::cdx
