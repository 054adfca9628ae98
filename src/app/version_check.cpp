/*
 * Keeps VERSAO.DBF in the working folder in step with the running version. CHECA_VERSAO creates
 * and seeds the table when the file is missing. It then reopens the table and reads the first
 * record's text, deleting the listed index files when that text matches an old version. When the
 * text differs from the current version, it rewrites the version and announces the change. Every
 * open goes through exclusiveAs, so the table is held unshared under alias VER, and any failure to
 * create or open ends the check quietly.
 */
#include "app/version_check.h"

#include "data/catalogue.h"
#include "data/engine/file_io.h"
#include "data/engine/file_names.h"
#include "ui/message_box.h"

namespace corvane::app {
namespace {

// Versions whose index files were built with other tags.
constexpr const char* kOldIndexVersions[] = {"1.0.0-17102006", "1.0.1-20102006",
                                             "1.0.2-15012008"};
constexpr const char* kRebuiltIndexes[] = {"CLI00", "GRC00", "USU00", "LOG00", "PER00",
                                           "GRI00", "IOR00", "ITE00", "ORC00", "TOR00"};

// Options for an unshared open under the given alias.
engine::OpenOptions exclusiveAs(const char* alias) {
    engine::OpenOptions o;
    o.alias = alias;
    o.shared = false;
    return o;
}

}  // namespace

void CHECA_VERSAO(engine::Workspace& ws, const QString& workingFolder, const QString& version) {
    const std::string folder = workingFolder.toStdString();
    const std::string path = engine::resolveCaseInsensitive(folder + "/VERSAO.DBF");
    if (!engine::fileExists(path)) {
        // The field layout comes from the catalogue's VERSAO table. A failed create ends the
        // check.
        if (!engine::createTable(path, data::tableByBase("VERSAO")->fields)) return;
        if (!ws.use(path, exclusiveAs("VER"))) return;
        if (ws.current()->append()) {
            ws.current()->putText("VERSAO", version.toStdString());
            ws.current()->commit();
        }
        ws.closeArea();
    }
    // The table is opened again even right after creation, because the seeding block closes its
    // area.
    if (!ws.use(path, exclusiveAs("VER"))) return;
    engine::WorkArea& table = *ws.current();
    table.goTop();
    const QString stored = QString::fromStdString(table.text("VERSAO")).trimmed();
    // A matching old version removes each listed .cdx that exists. For example, a stored
    // "1.0.1-20102006" deletes CLI00.cdx through TOR00.cdx.
    for (const char* old : kOldIndexVersions) {
        if (stored != QLatin1String(old)) continue;
        for (const char* base : kRebuiltIndexes) {
            const std::string cdx = engine::resolveCaseInsensitive(folder + "/" + base + ".cdx");
            if (engine::fileExists(cdx)) engine::fileIo().remove(cdx);
        }
    }
    // Compared whole: a stored version that is empty or cut short is brought
    // up to date as well.
    if (stored != version) {
        // A table that exists but has no record gets one, so that putText has a record to write.
        if (table.recCount() == 0) table.append();
        table.putText("VERSAO", version.toStdString());
        table.commit();
        ui::information(QStringLiteral("Versão Atualizada com Sucesso"));
    }
    ws.closeArea();
}

}  // namespace corvane::app
