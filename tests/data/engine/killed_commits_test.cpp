// A station killed after (and half way through) each write of a new record's
// append and commit, and of a change of a key: the next station to open the
// table finds every tag in agreement with the records, the record either
// written whole or not at all, and carries on writing.
#include "data/engine/cdx/killing_file_io.h"
#include "data/engine/error.h"
#include "data/engine/workspace.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace corvane::engine {
namespace {

using cdx::test::KillingFileIo;

class KilledCommitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(createTable(path(), {{"CODIGO", 'C', 6, 0}, {"NOME", 'C', 20, 0},
                                         {"TEXTO", 'M', 10, 0}}));
        Workspace ws;
        ASSERT_TRUE(ws.use(path()));
        WorkArea& a = *ws.current();
        // Full leaves, so that the new keys split pages.
        for (int i = 0; i < 600; ++i) {
            ASSERT_TRUE(a.append());
            a.putText("CODIGO", std::to_string(100000 + 2 * i));
            a.putText("NOME", "NOME " + std::to_string(i % 50));
            ASSERT_TRUE(a.commit());
        }
        a.unlock();
        ASSERT_TRUE(a.ordCreate({{"T001", "CODIGO"}, {"T002", "NOME+CODIGO", true}}));
        ASSERT_TRUE(ws.closeAll());
        for (const char* ext : {"DBF", "CDX", "FPT"}) files[ext] = test::readFile(file(ext));
    }
    std::string file(const std::string& ext) const { return dir.file(std::string("T.") + ext); }
    std::string path() const { return file("DBF"); }

    // Puts the files back as SetUp left them, with no record of a write.
    void reset() {
        for (const auto& [ext, bytes] : files) test::writeFile(file(ext), bytes);
        std::remove(dir.file(".T.ESCRITA.CDX").c_str());
    }

    // Runs `work` in a station killed at its write `at` (after the opening);
    // answers whether it was killed before the work ended.
    bool killedAt(int at, bool half, const std::function<void(WorkArea&)>& work) {
        reset();
        const pid_t child = ::fork();
        if (child == 0) {
            Workspace ws;
            if (!ws.use(path())) ::_exit(2);
            KillingFileIo killing(at, half);
            ScopedFileIo scoped(killing);
            work(*ws.current());
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status);
    }

    // What the next station finds: no index problem, and the codes in each
    // order (deleted records left out).
    std::string nextStation() {
        try {
            return nextStationFinds();
        } catch (const EngineException& e) {
            return "<" + e.error().message() + ">";
        }
    }
    std::string nextStationFinds() {
        Workspace ws;
        ws.settings().deletedHidden = true;
        if (!ws.use(path())) return "<not opened>";
        WorkArea& a = *ws.current();
        std::string out;
        for (const cdx::IndexProblem& p : a.verifyIndex())
            out += "problem " + std::to_string(int(p.kind)) + " record " + std::to_string(p.record) + "\n";
        for (int order = 1; order <= 2; ++order) {
            a.setOrder(order);
            int count = 0;
            std::string codes;
            for (a.goTop(); !a.eof(); a.skip()) {
                ++count;
                if (a.text("CODIGO").rfind("9", 0) == 0 || a.text("CODIGO") == "100000")
                    codes += a.text("CODIGO") + "=" + a.text("NOME") + ";";
            }
            out += std::to_string(count) + ":" + codes + "\n";
        }
        // And it goes on writing.
        a.setOrder(1);
        if (!a.append() || !a.putText("CODIGO", "999999") || !a.commit()) out += "no append\n";
        a.unlock();
        if (!a.verifyIndex().empty()) out += "problem after the append\n";
        return out;
    }

    test::TempDir dir;
    std::map<std::string, std::string> files;
};

TEST_F(KilledCommitTest, ANewRecordKilledAnywhereIsThereWholeOrNotAtAllAtTheNextOpening) {
    const auto work = [](WorkArea& a) {
        a.append();
        a.putText("CODIGO", "900001");
        a.putText("NOME", "NOVO");
        a.putText("TEXTO", "memo do novo");
        a.commit();
    };
    const std::string without = "600:100000=NOME 0;\n600:100000=NOME 0;\n";
    const std::string with = "601:100000=NOME 0;900001=NOVO;\n601:900001=NOVO;100000=NOME 0;\n";
    int writes = 0;
    while (killedAt(writes + 1, false, work)) ++writes;
    ASSERT_GE(writes, 8);  // placeholder, header, memo..., intent, counter, record, pages, counter
    for (int at = 1; at <= writes; ++at)
        for (const bool half : {false, true}) {
            ASSERT_TRUE(killedAt(at, half, work));
            const std::string found = nextStation();
            EXPECT_TRUE(found == without || found == with)
                << "killed at write " << at << (half ? " half way" : "") << ":\n" << found;
        }
}

TEST_F(KilledCommitTest, AChangeOfKeyKilledAnywhereLeavesTheOldKeyOrTheNewOne) {
    const auto work = [](WorkArea& a) {
        a.goTo(1);
        a.rlock();
        a.putText("CODIGO", "900000");
        a.putText("NOME", "MUDADO");
        a.commit();
    };
    const std::string old = "600:100000=NOME 0;\n600:100000=NOME 0;\n";
    const std::string changed = "600:900000=MUDADO;\n600:900000=MUDADO;\n";
    int writes = 0;
    while (killedAt(writes + 1, false, work)) ++writes;
    ASSERT_GE(writes, 5);  // intent, counter, record, pages, counter
    for (int at = 1; at <= writes; ++at)
        for (const bool half : {false, true}) {
            ASSERT_TRUE(killedAt(at, half, work));
            const std::string found = nextStation();
            EXPECT_TRUE(found == old || found == changed)
                << "killed at write " << at << (half ? " half way" : "") << ":\n" << found;
        }
}

}  // namespace
}  // namespace corvane::engine
