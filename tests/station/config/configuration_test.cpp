/*
 * Tests the station's config.ini handling: CRIAINI writing the defaults only when no file exists
 * in any letter case, readConfiguration filling Settings, and GRAVARINI changing single keys while
 * keeping every other byte. It also checks that IniFile::save fails as a whole when the disk
 * cannot take the file, and the leadingNumber rule by which numeric settings are read. Each test
 * works in its own temporary folder.
 */
#include "station/config/configuration.h"
#include "station/config/ini_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::station {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

QString folder(const TempDir& dir) { return QString::fromStdString(dir.path().string()); }

// Three sections with eleven keys, one in DADOS, six in TI and four in CONFIGORC, with CR LF line
// ends and a blank line only between sections.
TEST(Configuration, FirstStartWritesTheElevenDefaultsInThreeSections) {
    TempDir dir;
    ASSERT_TRUE(CRIAINI(folder(dir)));
    EXPECT_EQ(readFile(dir.file("config.ini")),
              "[DADOS]\r\nPATH=\r\n\r\n"
              "[TI]\r\nTG=G\r\nPORTA=LPT1\r\nIMPRIMIRI=N\r\nPATHIMAGEM=\r\nLIMAGEM=16\r\n"
              "AIMAGEM=3\r\n\r\n"
              "[CONFIGORC]\r\nColORC=80\r\nLinORC=4\r\nCORC12=2\r\nOBSORC=S\r\n");
    Settings s;
    readConfiguration(folder(dir), s);
    EXPECT_EQ(s.printer.kind, "G");
    // ColORC stays text, while LinORC, LIMAGEM and AIMAGEM are read as numbers.
    EXPECT_EQ(s.receipt.columns, "80");
    EXPECT_EQ(s.receipt.feedLines, 4);
    EXPECT_EQ(s.printer.pictureWidth, 16);
    EXPECT_EQ(s.printer.pictureHeight, 3);
    EXPECT_EQ(s.paths.dataPrefix, "");
}

TEST(Configuration, AnExistingFileIsNeverTouchedWhateverItsLetterCase) {
    TempDir dir;
    writeFile(dir.file("CONFIG.INI"), "[dados]\npath=/srv/dados/\n");
    ASSERT_TRUE(CRIAINI(folder(dir)));
    EXPECT_EQ(readFile(dir.file("CONFIG.INI")), "[dados]\npath=/srv/dados/\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("config.ini")));
    Settings s;
    // Preset to show that a key missing from the file overwrites the setting with empty text
    // rather than leaving it as it was.
    s.printer.kind = "X";
    readConfiguration(folder(dir), s);
    // Section and key names match in any letter case: dados and path are read as DADOS and PATH.
    EXPECT_EQ(s.paths.dataPrefix, "/srv/dados/");
    // No TI section: empty texts and zeros, not the defaults; the file is not completed.
    EXPECT_EQ(s.printer.kind, "");
    EXPECT_EQ(s.printer.port, "");
    EXPECT_EQ(s.printer.pictureWidth, 0);
    EXPECT_EQ(s.printer.pictureHeight, 0);
    EXPECT_EQ(s.receipt.feedLines, 0);
    EXPECT_EQ(readFile(dir.file("CONFIG.INI")), "[dados]\npath=/srv/dados/\n");
}

TEST(Configuration, WindowsFilesReadAndKeepTheirUnknownLines) {
    TempDir dir;
    // A comment line, padding inside the brackets and around keys and values, an unknown key,
    // Windows-1252 bytes, a comma decimal and a last line with no line end.
    const std::string original =
        "; gravado na estação 2\r\n"
        "[ DADOS ]\r\n"
        "  Path =  \\\\servidor\\dados\\  \r\n"
        "Outra=1\r\n"
        "\r\n"
        "[TI]\r\n"
        "TG=T\r\n"
        "PATHIMAGEM=C:\\Logotipo\xE7\xE3o.bmp\r\n"  // Windows-1252
        "LIMAGEM=16,5\r\n"
        "[CONFIGORC]\r\n"
        "colorc=48";
    writeFile(dir.file("config.ini"), original);
    Settings s;
    readConfiguration(folder(dir), s);
    // Padding is trimmed from the value, so the result starts and ends at the backslashes.
    EXPECT_EQ(s.paths.dataPrefix, "\\\\servidor\\dados\\");
    EXPECT_EQ(s.printer.kind, "T");
    EXPECT_EQ(s.printer.picturePath, QString::fromUtf8("C:\\Logotipoção.bmp"));
    // 16,5 reads as 16 because the number stops at the comma.
    EXPECT_EQ(s.printer.pictureWidth, 16);
    EXPECT_EQ(s.receipt.columns, "48");

    QString setting;
    // Sections and keys match in any letter case; the value is trimmed before it is stored and
    // handed back in setting.
    ASSERT_TRUE(GRAVARINI(folder(dir), "ConfigOrc", "COLORC", "  40 ", setting));
    EXPECT_EQ(setting, "40");
    ASSERT_TRUE(GRAVARINI(folder(dir), "configorc", "LINORC", "7", setting));
    ASSERT_TRUE(GRAVARINI(folder(dir), "TI", "PORTA", "LPT2", setting));
    ASSERT_TRUE(GRAVARINI(folder(dir), "NOVA", "Chave", "x", setting));
    // Only the changed lines differ. colorc keeps its own spelling with the new value, a new key
    // goes at the end of its section as spelled in the call, a new section is added after a blank
    // line, and the last line gains CR LF. Every other byte is kept, the Windows-1252 ones
    // included.
    EXPECT_EQ(readFile(dir.file("config.ini")),
              "; gravado na estação 2\r\n"
              "[ DADOS ]\r\n"
              "  Path =  \\\\servidor\\dados\\  \r\n"
              "Outra=1\r\n"
              "\r\n"
              "[TI]\r\n"
              "TG=T\r\n"
              "PATHIMAGEM=C:\\Logotipo\xE7\xE3o.bmp\r\n"
              "LIMAGEM=16,5\r\n"
              "PORTA=LPT2\r\n"
              "[CONFIGORC]\r\n"
              "colorc=40\r\n"
              "LINORC=7\r\n"
              "\r\n"
              "[NOVA]\r\n"
              "Chave=x\r\n");
}

TEST(Configuration, GravariniTrimsAndLandsDifferentlyCasedKeysOnOne) {
    TempDir dir;
    ASSERT_TRUE(CRIAINI(folder(dir)));
    QString path;
    // PATH exists from CRIAINI, so the padded value replaces its empty one.
    ASSERT_TRUE(GRAVARINI(folder(dir), "DADOS", "PATH", "   /srv/corvane/  ", path));
    EXPECT_EQ(path, "/srv/corvane/");
    QString columns;
    ASSERT_TRUE(GRAVARINI(folder(dir), "CONFIGORC", "COLORC", "48", columns));
    Settings s;
    readConfiguration(folder(dir), s);
    EXPECT_EQ(s.paths.dataPrefix, "/srv/corvane/");
    EXPECT_EQ(s.receipt.columns, "48");
    const std::string bytes = readFile(dir.file("config.ini"));
    // COLORC lands on the ColORC written by CRIAINI instead of adding a second key.
    EXPECT_NE(bytes.find("ColORC=48\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("COLORC"), std::string::npos);
}

// A disk that fills up half-way through the save (a file size limit in a
// child) must leave the station's settings as they were.
TEST(Configuration, ASaveThatCannotWriteEverythingLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string old = "[DADOS]\r\nPATH=/srv/corvane/\r\n";
    writeFile(dir.file("config.ini"), old);
    // The limit is set only in a child, so the test process keeps writing freely.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring SIGXFSZ turns a write past the limit into a failed write instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        // 16 bytes is below even the old file's size, so any rewrite is cut short.
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        IniFile ini(dir.file("config.ini"));
        ini.setValue("TI", "PATHIMAGEM", std::string(200, 'x'));
        // _exit skips the atexit handlers and buffered output the child shares with the parent;
        // status 1 means save reported failure.
        _exit(ini.save() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the cut save was reported as done";
    EXPECT_EQ(readFile(dir.file("config.ini")), old);

    // A normal save afterwards succeeds and leaves config.ini as the only entry in the folder.
    IniFile ini(dir.file("config.ini"));
    ini.setValue("TI", "TG", "T");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(IniFile(dir.file("config.ini")).text("TI", "TG"), "T");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "a file beside config.ini was left behind";
}

TEST(Configuration, LeadingNumberRule) {
    struct Case {
        const char* text;
        double number;
    } cases[] = {{"16", 16},     {"  3.5", 3.5}, {"16,5", 16}, {"", 0},    {"abc", 0},
                 {"2.5.1", 2.5}, {"-3", 0},      {"7cm", 7},   {" 0", 0}};
    // Leading blanks are skipped, a minus sign does not start a number, and reading stops at the
    // first character that cannot continue it: 2.5.1 gives 2.5 and 7cm gives 7.
    for (const Case& c : cases) EXPECT_EQ(leadingNumber(c.text), c.number) << c.text;
}

}  // namespace
}  // namespace corvane::station
