// A benchmark empties its scratch folder at every run; a folder given by
// mistake must come through whole.
#include "scratch_folder.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

TEST(ScratchFolder, OnlyANewEmptyOrEarlierRunsFolderIsEmptied) {
    struct Case {
        const char* name;
        // What stands at the path before the run.
        void (*arrange)(const fs::path& folder);
        bool taken;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, true},
        {"empty", [](const fs::path& f) { fs::create_directories(f); }, true},
        {"left by an earlier run",
         [](const fs::path& f) {
             ASSERT_TRUE(bench::emptyScratchFolder(f.string()));
             writeFile((f / "CLI00.DBF").string(), "data");
         },
         true},
        {"someone's files",
         [](const fs::path& f) {
             fs::create_directories(f);
             writeFile((f / "notes.txt").string(), "keep me");
         },
         false},
        {"a file, not a folder",
         [](const fs::path& f) { writeFile(f.string(), "keep me"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path folder = dir.path() / "scratch";
        c.arrange(folder);
        const bool taken = bench::emptyScratchFolder(folder.string());
        EXPECT_EQ(taken, c.taken);
        if (taken) {
            ASSERT_TRUE(fs::is_directory(folder));
            // Nothing but the mark that lets the next run empty it again.
            EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
            EXPECT_TRUE(bench::emptyScratchFolder(folder.string()));
        } else {
            const fs::path kept = fs::is_directory(folder) ? folder / "notes.txt" : folder;
            EXPECT_EQ(readFile(kept.string()), "keep me");
        }
    }
}

}  // namespace
}  // namespace corvane::test
