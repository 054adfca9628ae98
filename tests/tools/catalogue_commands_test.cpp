#include "data/engine/workspace.h"
#include "support/temp_dir.h"
#include "tools/dados.h"

#include <gtest/gtest.h>

#include <sstream>

namespace corvane::admin {
namespace {

TEST(CatalogueCommands, CreatePrintsTheMessagesAndVerifyChecksEveryTable) {
    test::TempDir dir;
    const std::string folder = dir.path().string();
    const Outcome created = dados({"criar", folder});
    ASSERT_EQ(created.code, kSuccess) << created.err;
    EXPECT_EQ(created.out.substr(0, 52),
              "Criando Arquivo GRI00.DBF\nCriando Arquivo GRI00.CDX\n");
    EXPECT_NE(created.out.find("Criando Arquivo VERSAO.DBF\n"), std::string::npos);
    EXPECT_EQ(dados({"criar", folder}).out, "");  // nothing missing the second time

    const Outcome verified = dados({"verificar", folder});
    EXPECT_EQ(verified.code, kSuccess) << verified.err;
    EXPECT_NE(verified.out.find("CLI00.DBF: 0 registro(s), 12 tag(s), nenhum problema encontrado\n"),
              std::string::npos);

    // A table indexed with other tags than the catalogue's, and one without
    // its index file.
    std::filesystem::remove(dir.file("ITE00.CDX"));
    {
        engine::Workspace ws;
        engine::OpenOptions exclusive;
        exclusive.shared = false;
        ASSERT_TRUE(ws.use(dir.file("ITE00"), exclusive));
        ASSERT_TRUE(ws.current()->ordCreate("ITE001", "ITE_Desc"));
    }
    std::filesystem::remove(dir.file("USU00.CDX"));
    const Outcome faulty = dados({"verificar", folder});
    EXPECT_EQ(faulty.code, kFault);
    EXPECT_NE(faulty.err.find("ITE00.DBF: a tag ITE001 tem a expressão \"ITE_Desc\""),
              std::string::npos)
        << faulty.err;
    EXPECT_NE(faulty.err.find("ITE00.DBF: a tag ITE002 não é a 2ª do índice"), std::string::npos);
    EXPECT_NE(faulty.err.find("USU00.DBF: falta o arquivo de índice"), std::string::npos);
}

// A new data folder is made by criar; a folder that is not there is named as
// a folder, not as a table file that is missing.
TEST(CatalogueCommands, CreateMakesAMissingFolderAndVerifyNamesAMissingOne) {
    test::TempDir dir;
    const std::string fresh = dir.file("novo/dados");
    const Outcome created = dados({"criar", fresh});
    ASSERT_EQ(created.code, kSuccess) << created.err;
    EXPECT_EQ(created.out.substr(0, 26), "Criando Arquivo GRI00.DBF\n");
    EXPECT_EQ(dados({"verificar", fresh}).code, kSuccess);

    test::writeFile(dir.file("arquivo"), "x");
    const Outcome overFile = dados({"criar", dir.file("arquivo")});
    EXPECT_EQ(overFile.code, kFault);
    EXPECT_EQ(overFile.err.rfind("corvane-dados: não foi possível criar a pasta " +
                                     dir.file("arquivo") + " (", 0),
              0u)
        << overFile.err;

    const std::string missing = dir.file("nada");
    for (const char* command : {"verificar", "reindexar"}) {
        for (const std::string& folder : {missing, missing + "/"}) {
            const Outcome o = dados({command, folder});
            EXPECT_EQ(o.code, kFault) << command;
            EXPECT_EQ(o.err, "corvane-dados: pasta inexistente: " + folder + "\n") << command;
        }
        // A table's name still speaks of the table.
        const Outcome table = dados({command, dir.file("CLI00.DBF")});
        EXPECT_EQ(table.code, kFault) << command;
        EXPECT_NE(table.err.find("arquivo não encontrado"), std::string::npos) << table.err;
    }
    // A table named without its extension is found as before.
    EXPECT_EQ(dados({"verificar", fresh + "/cli00"}).code, kSuccess);
}

}  // namespace
}  // namespace corvane::admin
