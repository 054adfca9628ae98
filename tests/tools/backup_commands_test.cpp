/*
 * Tests backup, listar-backup, restaurar and verificar on a data folder of 40 records per table,
 * whose station config.ini lives in a separate folder. One test makes a full round trip that
 * brings back a record deleted after the backup, along with the archive's settings. The other runs
 * usage faults and refusals that must leave the data folder byte for byte as it was.
 */
#include "data/backup/data_folder.h"
#include "data/engine/workspace.h"
#include "support/temp_dir.h"
#include "tools/dados.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane::admin {
namespace {

namespace fs = std::filesystem;

// A data folder of a few records per table, with its station's config.ini
// in another folder.
struct Folders {
    test::TempDir dir;
    std::string data = dir.file("dados");
    std::string config = dir.file("estacao/config.ini");
    Folders() {
        test::fillDataFolder(data, 40);
        fs::create_directories(dir.file("estacao"));
        test::writeFile(config, "[DADOS]\nPATH=" + data + "/\n");
    }
};

TEST(BackupCommands, BackupListAndRestoreAFolder) {
    Folders f;
    const auto records = test::tableRecords(f.data);
    // The archive name is given without an extension; the command adds .zip, as the expected
    // archive path shows.
    const Outcome made = dados({"backup", f.data, f.dir.file("noite"), "--config", f.config});
    ASSERT_EQ(made.code, kSuccess) << made.err;
    const std::string archive = f.dir.file("noite.zip");
    EXPECT_EQ(made.out, "Backup Realizado com Sucesso: " + archive + " (" +
                            std::to_string(fs::file_size(archive)) + " bytes)\n");

    const Outcome listed = dados({"listar-backup", archive});
    EXPECT_EQ(listed.code, kSuccess) << listed.err;
    // The listing starts with GRI00.DBF and gives each table's size and integrity; it also lists
    // the station's config.ini as CONFIG.INI.
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 13);
    EXPECT_EQ(listed.out.rfind("GRI00.DBF\t", 0), 0u);
    EXPECT_NE(listed.out.find("\nCLI00.DBF\t" + std::to_string(fs::file_size(f.data + "/CLI00.DBF")) +
                              "\ttabela íntegra, 40 registro(s)\n"),
              std::string::npos)
        << listed.out;
    EXPECT_NE(listed.out.find("\nCONFIG.INI\t" + std::to_string(fs::file_size(f.config)) +
                              "\tíntegro\n"),
              std::string::npos);

    {
        // Record 3 of ITE00 is deleted after the backup, under its record lock, and the block ends
        // the workspace before the restore runs.
        engine::Workspace ws;
        ws.use(f.data + "/ITE00");
        ws.current()->goTo(3);
        ws.current()->rlock();
        ws.current()->deleteRecord();
    }
    // The station's own data folder stays; the archive's other settings
    // come back.
    test::writeFile(f.config, "[DADOS]\nPATH=/srv/corvane/\n[TI]\nTG=G\n");
    const Outcome restored = dados({"restaurar", archive, f.data, "--config", f.config});
    ASSERT_EQ(restored.code, kSuccess) << restored.err;
    // The restore rebuilds the indexes and announces each one, from GRI00.CDX first to IOR00.CDX
    // last.
    EXPECT_EQ(restored.out.rfind("Criando Arquivo GRI00.CDX\n", 0), 0u);
    EXPECT_TRUE(restored.out.ends_with("Criando Arquivo IOR00.CDX\nRestauração Realizada com Sucesso\n"));
    // Matching the records taken before the backup shows that the deleted ITE00 record came back.
    EXPECT_EQ(test::tableRecords(f.data), records);
    // The archive's config.ini had no [TI] section, so the one written before the restore is gone,
    // while PATH keeps the station's value.
    EXPECT_EQ(test::readFile(f.config), "[DADOS]\nPATH=/srv/corvane/\n");
    EXPECT_EQ(dados({"verificar", f.data}).code, kSuccess);
}

TEST(BackupCommands, UsageFaultsAndRefusals) {
    Folders f;
    // A backup of a folder whose client table lost its last bytes: made as
    // it is, and reported as damaged by the listing and the restore.
    const std::string broken = f.dir.file("quebrada");
    fs::copy(f.data, broken);
    // Cutting the last 100 bytes off CLI00.DBF leaves a table the backup still copies as it is,
    // but that the listing and the restore report as damaged by its size.
    fs::resize_file(broken + "/CLI00.DBF", fs::file_size(broken + "/CLI00.DBF") - 100);
    const std::string damaged = f.dir.file("quebrado.zip");
    ASSERT_EQ(dados({"backup", broken, damaged, "--config", f.config}).code, kSuccess);

    const struct {
        std::vector<std::string> args;
        int code;
        std::string says;
        bool stationAtWork = false;  // another station has ORC00 open
    } cases[] = {
        {{"backup"}, kBadUsage, "backup precisa de PASTA-DADOS ARQUIVO.zip"},
        {{"backup", f.data, "a.zip", "--senha"}, kBadUsage, "opção desconhecida: --senha"},
        {{"restaurar", "a.zip"}, kBadUsage, "restaurar precisa de ARQUIVO.zip PASTA-DADOS"},
        {{"listar-backup"}, kBadUsage, "listar-backup precisa de ARQUIVO.zip"},
        {{"backup", f.dir.file("nada"), "a.zip"}, kFault, "pasta inexistente"},
        {{"restaurar", f.dir.file("nada.zip"), f.data}, kFault, "arquivo inexistente"},
        {{"backup", f.data, f.dir.file("b.zip")},
         kFault,
         "Backup não pode ser realizado: arquivo não encontrado: " + f.data +
             "/config.ini (indique o config.ini da estação com --config)"},
        {{"backup", f.data, f.dir.file("b.zip"), "--config", f.config},
         kFault,
         "Backup não pode ser realizado: outra estação está usando ORC00.DBF",
         true},
        {{"restaurar", damaged, f.data},
         kFault,
         "Restauração não pode ser realizado: o membro \"CLI00.DBF\" está danificado: o "
         "tamanho"},
        {{"listar-backup", damaged}, kFault, "este backup não pode ser restaurado"},
    };
    const auto before = test::folderBytes(f.data);
    for (const auto& c : cases) {
        // Several cases share a command, so the trace adds the argument count to tell them apart.
        SCOPED_TRACE(c.args[0] + " " + std::to_string(c.args.size()));
        // Each case gets its own workspace: for the stationAtWork case it holds ORC00 open during
        // the backup, and it closes at the end of the iteration.
        engine::Workspace station;
        if (c.stationAtWork) {
            ASSERT_TRUE(station.use(f.data + "/ORC00"));
        }
        const Outcome o = dados(c.args);
        EXPECT_EQ(o.code, c.code);
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    }
    // No case, failed or refused, may change the data folder, and neither refused backup may leave
    // b.zip behind.
    EXPECT_EQ(test::folderBytes(f.data), before);
    EXPECT_FALSE(fs::exists(f.dir.file("b.zip")));
    // Listing the damaged archive still prints its members, with CLI00.DBF at its cut size
    // reported as damaged.
    const std::string listed = dados({"listar-backup", damaged}).out;
    EXPECT_NE(listed.find("\nCLI00.DBF\t" + std::to_string(fs::file_size(broken + "/CLI00.DBF")) +
                          "\tdanificado: o tamanho"),
              std::string::npos)
        << listed;
}

}  // namespace
}  // namespace corvane::admin
