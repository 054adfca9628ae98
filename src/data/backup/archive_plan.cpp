/*
 * Decides, for each entry of a backup archive, whether it is a member, ignored or refused, and
 * reads one member with its checks. planArchive walks the entries in order, giving each a verdict
 * and recording for each member which entry holds it. The first refusal becomes the plan's
 * problem, and only a plan without refusals is checked for missing members. readMember streams an
 * entry into the caller's sink while keeping the first bytes of a table for checkTable.
 */
#include "data/backup/archive_plan.h"

#include "data/backup/table_check.h"

#include <algorithm>

namespace corvane::data::backup {

ArchivePlan planArchive(const std::vector<ArchiveReader::Entry>& entries) {
    ArchivePlan plan;
    plan.entryOf.assign(members().size(), std::nullopt);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ArchiveReader::Entry& e = entries[i];
        EntryVerdict v;
        // An unsafe name is tested before anything else, so such an entry is never matched to a
        // member.
        if (const auto unsafe = unsafeNameReason(e.name)) {
            v.refusal = *unsafe;
        } else if (e.link) {
            v.refusal = "é um link ou uma pasta";
        } else if ((v.member = memberNamed(e.name))) {
            // The pointer difference gives the member's index in members(), which is the index
            // into entryOf.
            const std::size_t m = std::size_t(v.member - members().data());
            if (e.encrypted)
                v.refusal = "está cifrado";
            else if (!e.readable)
                v.refusal = "usa um método de compressão desconhecido";
            else if (plan.entryOf[m])
                v.refusal = "aparece mais de uma vez";
            else
                plan.entryOf[m] = i;
        }
        // Only the first refusal becomes the problem, but every entry still gets its own verdict
        // so a listing can show all of them.
        if (v.refusal && !plan.problem)
            plan.problem = "o membro \"" + e.name + "\" foi recusado: " + *v.refusal;
        plan.entries.push_back(std::move(v));
    }
    // When an entry was refused, missing members are not reported.
    if (plan.problem) return plan;
    std::string missing;
    for (std::size_t m = 0; m < members().size(); ++m)
        if (!plan.entryOf[m]) missing += (missing.empty() ? "" : ", ") + members()[m].name;
    if (!missing.empty()) plan.problem = "faltam membros do backup: " + missing;
    return plan;
}

std::optional<std::string> readMember(ArchiveReader& reader, std::size_t entry,
                                      const Member& member,
                                      const std::function<bool(const char*, std::size_t)>& sink,
                                      const std::function<void(std::uint64_t bytes)>& done,
                                      std::uint32_t* records) {
    std::string head;
    const auto keepHead = [&](const char* data, std::size_t size) {
        // The head is capped at kTableHeadBytes across chunks; each chunk adds only what still
        // fits.
        if (member.table && head.size() < kTableHeadBytes)
            head.append(data, std::min(size, kTableHeadBytes - head.size()));
        // The sink's answer is passed back to the reader, so the sink can stop the read.
        return sink(data, size);
    };
    if (auto problem = reader.read(entry, keepHead, done)) return problem;
    if (!member.table) return std::nullopt;
    std::string problem;
    // The table check gets the kept head together with the size the archive declares for the
    // entry.
    const auto table = checkTable(*member.table, head, reader.entries()[entry].size, problem);
    if (!table) return problem;
    // The record count is written only when the table check succeeds.
    if (records) *records = table->records;
    return std::nullopt;
}

}  // namespace corvane::data::backup
