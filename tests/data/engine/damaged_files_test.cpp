// Damaged files that once made the engine fail (found by the fuzz target,
// see fuzz/), replayed: each table must be refused or walked to an end in
// every order, with its errors raised, never a crash or an endless walk.
#include "support/temp_dir.h"
#include "table_exercise.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane::engine {
namespace {

TEST(DamagedFiles, EveryKeptInputOpensOrIsRefusedAndEveryWalkEnds) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CORVANE_DAMAGED_FILES)) {
        test::TempDir dir;
        const std::string bytes = test::readFile(entry.path().string());
        fuzz::writeFiles(dir.path().string(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                         bytes.size());
        EXPECT_TRUE(fuzz::exerciseTable(dir.path().string())) << entry.path().filename();
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace corvane::engine
