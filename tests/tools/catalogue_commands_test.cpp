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
    EXPECT_EQ(dados({"verificar", dir.file("nada")}).code, kFault);
    EXPECT_EQ(dados({"criar", dir.file("nada")}).code, kFault);
}

}  // namespace
}  // namespace corvane::admin
