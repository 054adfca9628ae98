// A restore killed at every step of its work, and what the next opening of
// its folders makes of them: wholly as before or wholly restored, every
// table present, no copy of the data left behind.
#include "data/backup/backup.h"
#include "data/backup/data_folder.h"
#include "data/engine/workspace.h"
#include "support/shimmed_process.h"
#include "support/temp_dir.h"
#include "tools/dados.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

namespace corvane::admin {
namespace {

namespace fs = std::filesystem;
namespace backup = data::backup;
using Bytes = std::map<std::string, std::string>;
using test::runShimmed;

constexpr int kKilled = -9;

testing::AssertionResult says(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << text << "\" does not say \"" << part << "\"";
}

// The folders a restore works on: a data folder holding the station's
// config.ini, or with the station's working folder elsewhere. The archive
// holds them as they were; since then every table got more records and the
// configuration another setting. `before` and `restored` are every byte of
// both folders before a restore and after one that ran to its end.
class RestoreScene {
    const bool separate_;

public:
    explicit RestoreScene(bool ownWorkingFolder) : separate_(ownWorkingFolder) {
        test::fillDataFolder(data, 12);
        fs::create_directories(working);
        test::writeFile(config(), "[DADOS]\nPATH=" + std::string(separate_ ? data + "/" : "") +
                                      "\n[TI]\nTG=G\n");
        const backup::Outcome made = backup::makeBackup(files(), archive, {});
        EXPECT_TRUE(made.ok()) << made.reason();
        test::fillDataFolder(data, 4);
        test::writeFile(config(), test::readFile(config()) + "[CONFIGORC]\nLINORC=9\n");
        keep("antes");
        before = bytes();
        std::string output;
        EXPECT_EQ(runShimmed(restoreCommand(), "", &output), 0) << output;
        restored = bytes();
        EXPECT_NE(before, restored);
        reset();
    }

    // Keeps the folders as they are now under a name, and puts them back
    // so; "antes": as before the restore.
    void keep(const std::string& name) {
        for (const auto& [live, copy] : folders(name)) {
            fs::create_directories(copy);
            fs::copy(live, copy, fs::copy_options::recursive);
        }
    }
    void reset(const std::string& name = "antes") {
        for (const auto& [live, copy] : folders(name)) {
            fs::remove_all(live);
            fs::copy(copy, live, fs::copy_options::recursive);
        }
    }

    std::vector<std::string> restoreCommand() const {
        std::vector<std::string> args{test::dadosProgram(), "restaurar", archive, data};
        if (separate_) args.insert(args.end(), {"--config", config()});
        return args;
    }

    // The next opening after a kill: another station opens the data folder
    // (verificar), and the restoring station starts again; `stationFirst`
    // says who comes first.
    void openNext(bool stationFirst) {
        const auto station = [&] {
            const backup::Recovery r = backup::finishInterruptedRestore(working);
            EXPECT_TRUE(r.outcome.ok()) << r.outcome.reason();
        };
        if (stationFirst) station();
        const Outcome checked = dados({"verificar", data});
        EXPECT_EQ(checked.code, kSuccess) << checked.err;
        station();
    }

    // "as before", "restored", or what differs from both.
    std::string state() const {
        const Bytes now = bytes();
        if (now == before) return "como antes";
        if (now == restored) return "restaurada";
        std::string differs;
        for (const Bytes* other : {&before, &restored})
            for (const auto& [name, body] : now)
                if (!other->count(name) || other->at(name) != body) differs += " " + name;
        for (const auto& [name, body] : restored)
            if (!now.count(name)) differs += " (falta " + name + ")";
        return "MISTURADA:" + differs;
    }

    bool separate() const { return separate_; }

    test::TempDir dir;
    const std::string data = dir.file("dados");
    const std::string working = separate_ ? dir.file("estacao") : data;
    const std::string archive = dir.file("copia.zip");
    Bytes before, restored;

private:
    std::string config() const { return working + "/config.ini"; }
    backup::StationFiles files() const {
        backup::StationFiles f = backup::stationFiles(data + "/", working);
        f.configFile = config();
        return f;
    }
    // Each folder with where it is kept under the name.
    std::vector<std::pair<std::string, std::string>> folders(const std::string& name) const {
        const std::string kept = dir.file("guardadas/" + name + "/");
        std::vector<std::pair<std::string, std::string>> all{{data, kept + "dados"}};
        if (separate_) all.emplace_back(working, kept + "estacao");
        return all;
    }
    Bytes bytes() const {
        Bytes all = test::folderBytes(data);
        if (separate_)
            for (auto& [name, body] : test::folderBytes(working)) all["estacao/" + name] = body;
        return all;
    }
};

// Where the shim stopped the child, from what it printed, with the test's
// folder left out of the names.
std::string stoppedAt(const std::string& output, const RestoreScene& scene) {
    const std::size_t at = output.find("kill_shim: ");
    if (at == std::string::npos) return "?";
    std::string line = output.substr(at + 11, output.find('\n', at) - at - 11);
    const std::string folder = scene.dir.path().string() + "/";
    for (std::size_t p; (p = line.find(folder)) != std::string::npos;) line.erase(p, folder.size());
    return line;
}

struct KillKind {
    const char* at;  // the shim's KIND[:TEXT], N put between
    const char* text;
};

// Every file made in the hidden folder (lock, members, index files, the
// journal's draft), every rename, every removal: in turn, the restore is
// killed right after it.
const KillKind kKillKinds[] = {
    {"create", ":.corvane-restauracao/"},
    {"rename", ""},
    {"remove", ""},
};

class KilledRestore : public ::testing::TestWithParam<bool> {};

TEST_P(KilledRestore, EveryKillPointLeavesBothFoldersWhollyAsBeforeOrWhollyRestored) {
    RestoreScene scene(GetParam());
    bool restoredAlready = false;
    for (const KillKind& kind : kKillKinds) {
        for (int n = 1;; ++n) {
            ASSERT_LT(n, 500) << kind.at << ": the restore never ran to its end";
            scene.reset();
            const std::string point = std::string(kind.at) + ":" + std::to_string(n) + kind.text;
            std::string output;
            const int how = runShimmed(scene.restoreCommand(), "KILL_AFTER=" + point, &output);
            if (how == 0) break;
            ASSERT_EQ(how, kKilled) << point << "\n" << output;
            SCOPED_TRACE(point + " (" + stoppedAt(output, scene) + ")");
            scene.openNext(n % 2 == 0);
            const std::string state = scene.state();
            std::cout << (scene.separate() ? "[duas pastas] " : "[uma pasta] ") << kind.at << " "
                      << n << " (" << stoppedAt(output, scene) << "): " << state << "\n";
            EXPECT_TRUE(state == "como antes" || state == "restaurada") << state;
            // Once a kill leaves the restore to be finished, every later one does.
            if (restoredAlready) {
                EXPECT_EQ(state, "restaurada");
            }
            restoredAlready = restoredAlready || state == "restaurada";
        }
    }
    EXPECT_TRUE(restoredAlready);
}

INSTANTIATE_TEST_SUITE_P(Folders, KilledRestore, ::testing::Bool(), [](const auto& info) {
    return info.param ? "OwnWorkingFolder" : "OneFolder";
});

TEST(InterruptedRestore, ARecoveryKilledInTurnIsFinishedByTheNextOpening) {
    RestoreScene scene(false);
    ASSERT_EQ(runShimmed(scene.restoreCommand(), "KILL_AFTER=rename:20"), kKilled);
    scene.keep("morta");
    for (const KillKind& kind : {kKillKinds[1], kKillKinds[2]}) {
        for (int n = 1;; ++n) {
            ASSERT_LT(n, 500);
            scene.reset("morta");
            const std::string point = std::string(kind.at) + ":" + std::to_string(n);
            SCOPED_TRACE("recovery killed at " + point);
            const int how =
                runShimmed({test::dadosProgram(), "verificar", scene.data}, "KILL_AFTER=" + point);
            if (how == 0) break;
            ASSERT_EQ(how, kKilled);
            scene.openNext(false);
            EXPECT_EQ(scene.state(), "restaurada");
        }
    }
}

TEST(InterruptedRestore, AFileGoneFromAHalfDoneSwapDecidesItsWay) {
    RestoreScene scene(false);
    ASSERT_EQ(runShimmed(scene.restoreCommand(), "KILL_AFTER=rename:20"), kKilled);
    scene.keep("morta");
    const struct {
        const char* removed;  // the last table to go in, on one side or the other
        const char* said;
        const char* state;
    } cases[] = {
        {".corvane-restauracao/IOR00.DBF", "foi desfeita: a pasta está como antes dela.",
         "como antes"},
        {"IOR00.DBF", "foi concluída: a pasta está como no backup.", "restaurada"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        scene.reset("morta");
        ASSERT_TRUE(fs::remove(scene.data + "/" + c.removed));
        const Outcome listed = dados({"listar", scene.data + "/CLI00.DBF"});
        EXPECT_EQ(listed.code, kSuccess) << listed.err;
        EXPECT_TRUE(says(listed.err, "Uma restauração de backup interrompida em " + scene.data +
                                         " " + c.said));
        EXPECT_EQ(scene.state(), c.state);
    }
}

TEST(InterruptedRestore, ARenameThatFailsHalfWayIsUndoneAndSaysWhatBecameOfTheFiles) {
    RestoreScene scene(false);
    const struct {
        const char* setting;
        bool undone;  // the renames back worked
    } cases[] = {
        {"FAIL_AT=rename:20", true},
        {"FAIL_FROM=rename:20", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        scene.reset();
        std::string output;
        EXPECT_EQ(runShimmed(scene.restoreCommand(), c.setting, &output), kFault);
        EXPECT_TRUE(says(output, "Restauração não pode ser realizado: não foi possível mover "));
        EXPECT_EQ(output.find("Realizada com Sucesso"), std::string::npos);
        if (c.undone) {
            EXPECT_TRUE(says(output, "Nenhum arquivo foi alterado.")) << output;
        } else {
            EXPECT_EQ(output.find("Nenhum arquivo foi alterado"), std::string::npos) << output;
            EXPECT_TRUE(says(output, "ATENÇÃO: nem todos os arquivos anteriores puderam voltar ao "
                                     "lugar; a restauração será desfeita na próxima vez que a "
                                     "pasta de dados for aberta"));
            EXPECT_NE(scene.state(), "como antes");
            scene.openNext(false);
        }
        EXPECT_EQ(scene.state(), "como antes");
    }
}

TEST(InterruptedRestore, WhileARestoreIsAtWorkOtherOpenersAreKeptOut) {
    RestoreScene scene(false);
    const std::string busy = "uma restauração de backup está em andamento em " + scene.data +
                             ": aguarde o fim dela e tente novamente";
    // Stopped while it unpacks, and half-way through its swap.
    for (const char* point :
         {"STOP_AFTER=create:5:.corvane-restauracao/", "STOP_AFTER=rename:20"}) {
        SCOPED_TRACE(point);
        scene.reset();
        test::ShimmedProcess restore(scene.restoreCommand(), point);
        ASSERT_TRUE(restore.waitStopped()) << restore.output();
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"listar", scene.data + "/CLI00.DBF"},
              {"verificar", scene.data}, {"criar", scene.data},
              {"reindexar", scene.data}}) {
            const Outcome o = dados(command);
            EXPECT_EQ(o.code, kFault) << command[0];
            EXPECT_TRUE(says(o.err, busy)) << command[0];
        }
        // A station opening a table itself finds it held.
        engine::Workspace station;
        EXPECT_FALSE(station.use(scene.data + "/ITE00"));
        const backup::Outcome backedUp = backup::makeBackup(
            backup::stationFiles(scene.data + "/", scene.data), scene.dir.file("outra.zip"), {});
        EXPECT_EQ(backedUp.status, backup::Outcome::Busy);
        restore.resume();
        EXPECT_EQ(restore.wait(), 0) << restore.output();
        EXPECT_EQ(scene.state(), "restaurada");
        EXPECT_EQ(dados({"listar", scene.data + "/CLI00.DBF"}).code, kSuccess);
    }
}

}  // namespace
}  // namespace corvane::admin
