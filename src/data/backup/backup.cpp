// Writing a backup archive, and reading one to say what it holds.
#include "data/backup/backup.h"

#include "data/backup/archive_plan.h"
#include "data/engine/file_names.h"

#include <filesystem>

namespace corvane::data::backup {

// Only InUse keeps the refused file's name, as its last path component, for the message. Any other
// refusal becomes Failed with the claim's own problem text.
Outcome Outcome::refused(const ExclusiveClaim::Refusal& refusal) {
    const std::string name = std::filesystem::path(refusal.path).filename().string();
    if (refusal.result == ExclusiveClaim::Result::InUse) return {InUse, name};
    return failed(refusal.problem);
}

// InUse and Busy wrap the detail in a full sentence. Failed returns the detail as it is, and Done
// returns its empty detail.
std::string Outcome::reason() const {
    if (status == InUse)
        return "outra estação está usando " + detail +
               ": feche o programa nas outras máquinas e tente novamente";
    if (status == Busy)
        return "uma restauração de backup está em andamento em " + detail +
               ": aguarde o fim dela e tente novamente";
    return detail;
}

Outcome makeBackup(const StationFiles& files, const std::string& archive, const Percent& progress) {
    // Interrupted restores are finished or undone first, so the backup never copies half-swapped
    // tables. A refusal from that step is returned unchanged.
    if (const Recovery r = finishInterruptedRestores(files); !r.outcome.ok()) return r.outcome;
    std::vector<ArchiveSource> sources;
    std::vector<std::string> tables;
    // Every member must exist before anything is claimed. The first missing one stops the backup
    // with its path.
    for (const Member& member : members()) {
        const std::string path = memberPath(member, files);
        if (!engine::fileExists(path)) return Outcome::failed("arquivo não encontrado: " + path);
        sources.push_back({member.name, path});
        // Only table members are claimed; the other members are copied without a claim.
        if (member.table) tables.push_back(path);
    }
    // Held while the files are read, so that the copy is of one moment.
    ExclusiveClaim claim;
    if (const auto refusal = claim.claimExisting(tables)) return Outcome::refused(*refusal);
    // The writer's fraction is cut down to a whole percent: 0.456 gives 45.
    const auto problem = writeArchive(archive, sources, [&](double done) {
        if (progress) progress(int(done * 100));
    });
    if (problem) return Outcome::failed(*problem);
    // 100 is sent at the end even when the writer's last report was lower.
    if (progress) progress(100);
    return {};
}

Listing listBackup(const std::string& archive) {
    Listing listing;
    std::string problem;
    // When the archive cannot be opened, the listing holds only the problem and no entries.
    const auto reader = ArchiveReader::open(archive, problem);
    if (!reader) {
        listing.problem = problem;
        return listing;
    }
    const ArchivePlan plan = planArchive(reader->entries());
    // The plan's problem comes first. A damaged member sets the problem only when there is none
    // yet.
    listing.problem = plan.problem;
    for (std::size_t i = 0; i < reader->entries().size(); ++i) {
        const ArchiveReader::Entry& entry = reader->entries()[i];
        const EntryVerdict& verdict = plan.entries[i];
        ListedMember listed{entry.name, entry.size, false, {}};
        if (verdict.refusal) {
            listed.state = "recusado: " + *verdict.refusal;
        } else if (!verdict.member) {
            listed.state = "ignorado: não faz parte do backup";
            listed.sound = true;
        } else {
            std::uint32_t records = 0;
            // The member is read through a sink that throws the bytes away, so only the checks
            // run, and no progress callback is given.
            const auto damage = readMember(
                *reader, i, *verdict.member, [](const char*, std::size_t) { return true; }, {},
                &records);
            listed.sound = !damage;
            if (damage) {
                listed.state = "danificado: " + *damage;
                if (!listing.problem)
                    listing.problem = "o membro \"" + entry.name + "\" está danificado: " + *damage;
            } else if (verdict.member->table) {
                listed.state = "tabela íntegra, " + std::to_string(records) + " registro(s)";
            } else {
                listed.state = "íntegro";
            }
        }
        listing.entries.push_back(std::move(listed));
    }
    return listing;
}

}  // namespace corvane::data::backup
