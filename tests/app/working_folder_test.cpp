#include "app/working_folder.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane::app {
namespace {

// "corvane PASTA" with a folder that is not there yet makes it, with the
// folders above it, and works there; a folder that cannot be made is refused
// with the reason, and the program stays where it was.
TEST(WorkingFolder, AMissingFolderIsMadeAndOneThatCannotBeIsRefused) {
    test::TempDir dir;
    const std::filesystem::path before = std::filesystem::current_path();
    const std::string fresh = dir.file("Orçamentos/loja 1");
    EXPECT_EQ(enterWorkingFolder(QString::fromStdString(fresh)), std::nullopt);
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), fresh));
    std::filesystem::current_path(before);

    test::writeFile(dir.file("arquivo"), "x");
    for (const char* blocked : {"arquivo", "arquivo/dentro"}) {
        const QString folder = QString::fromStdString(dir.file(blocked));
        const std::optional<QString> refusal = enterWorkingFolder(folder);
        ASSERT_TRUE(refusal) << blocked;
        EXPECT_TRUE(refusal->startsWith("não foi possível criar a pasta de trabalho " + folder +
                                        " ("))
            << refusal->toStdString();
        EXPECT_EQ(std::filesystem::current_path(), before);
    }
}

}  // namespace
}  // namespace corvane::app
