/*
 * Tests the raw text printer by drawing pages with Say, SayCmp and Command into a file, then
 * comparing the bytes written with golden files or exact expected strings. Further tests cover the
 * CP850 conversion and the mapping of port names such as LPT1 or COM1 to a device path or a print
 * queue through the working folder's configuration. They also cover delivery to a named pipe
 * mapped as LPT1 and the single error box shown when a destination refuses the output. Each test
 * makes its own WorkingFolder, so mapped ports and output files do not carry over between tests.
 */
#include "reports/cp850.h"
#include "reports/printer_ports.h"
#include "reports/raw_printer.h"
#include "ui/message_box.h"

#include "reports_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>

namespace corvane::reports {
namespace {

using corvane::test::readFile;
using test::golden;
using test::WorkingFolder;

// Wraps a literal as the expected output; the std::string constructor stops at the first NUL, so
// expectations built this way can hold no zero byte.
std::string bytes(const char* text) { return std::string(text); }

// The move back to row 1 after row 3 cannot go up on paper, so the printer starts page 2; nPage()
// confirms it before End() writes the file.
TEST(RawPrinter, APageWithCondensedPrintOverprintAndAMoveUpMatchesItsGoldenFile) {
    WorkingFolder folder;
    const QString out = folder.file("rel.txt");
    TRawPrinter printer(out);
    printer.StartPage();
    printer.Command(printer.cNormal);
    printer.Say(0, 0, QStringLiteral("Relatório de Clientes"));
    printer.SayCmp(1, 2, QStringLiteral("CONDENSADO 17 car"));
    // SayCmp started 17 condensed characters at column 2, yet nCol() is 12, so condensed text
    // advances the column by less than its length in characters.
    EXPECT_EQ(printer.nCol(), 12);
    printer.Say(1, 30, QStringLiteral("Normal"));
    printer.Say(3, 0, QStringLiteral("Ação à vista: ÇÃÕ ü"));
    printer.Say(3, 5, QStringLiteral("X"));
    printer.Say(1, 0, QStringLiteral("Página 2"));
    EXPECT_EQ(printer.nPage(), 2);
    EXPECT_TRUE(printer.End());
    EXPECT_EQ(readFile(out.toStdString()), golden("two_pages.prn"));
}

// The receipt uses the flagged EndPage and End calls that, by this test's golden file, end without
// a form feed while still sending the reset.
TEST(RawPrinter, AReceiptEndsWithoutFormFeedAndAResetAloneStillArrives) {
    WorkingFolder folder;
    const QString out = folder.file("cupom.txt");
    TRawPrinter printer(out);
    printer.Say(0, 0, QStringLiteral("CUPOM"));
    printer.Say(1, 0, QStringLiteral("Café R$ 3,50"));
    printer.EndPage(false, false);
    EXPECT_TRUE(printer.End(true, false));
    EXPECT_EQ(readFile(out.toStdString()), golden("receipt.prn"));
}

TEST(RawPrinter, MovesAndControlStringsGiveTheirBytes) {
    struct Case {
        const char* name;
        std::function<void(TRawPrinter&)> draw;
        std::string expected;
    };
    // Each case draws on a fresh printer and expects exact bytes, including the single form feed
    // that End() adds to the unfinished page.
    const std::vector<Case> cases = {
        {"rows and columns from a fresh page",
         [](TRawPrinter& p) { p.Say(2, 10, QStringLiteral("AB")); },
         bytes("\r\n\r\n          AB\f")},
        {"left on the same row goes back with a carriage return",
         [](TRawPrinter& p) {
             // After X the column is 51, so reaching column 10 on the same row emits a carriage
             // return and 10 spaces rather than a line feed.
             p.Say(0, 50, QStringLiteral("X"));
             p.Say(0, 10, QStringLiteral("Y"));
         },
         std::string(50, ' ') + "X\r" + std::string(10, ' ') + "Y\f"},
        {"End after EndPage adds no second form feed",
         [](TRawPrinter& p) {
             // EndPage already emitted the form feed, so End() finds an empty page and adds none,
             // leaving just "A\f".
             p.Say(0, 0, QStringLiteral("A"));
             p.EndPage();
         },
         bytes("A\f")},
        {"a control string stops at its first empty token",
         [](TRawPrinter& p) {
             // Command takes comma-separated decimal codes: "15" gives byte 0x0f, cReset gives ESC
             // @, and "65,,66" sends only 'A' because parsing stops at the empty token and drops
             // 66.
             p.Command(QStringLiteral("15"));
             p.Command(p.cReset);
             p.Command(QStringLiteral("65,,66"));
             p.Say(0, 0, QStringLiteral("x"));
         },
         bytes("\x0f\x1b@Ax\f")},
        {"the margins shift every position",
         [](TRawPrinter& p) {
             // The top margin of 1 adds one CR LF and the left margin of 2 adds two spaces before
             // the text meant for (0,0).
             p.nTopMargin = 1;
             p.nLeftMargin = 2;
             p.Say(0, 0, QStringLiteral("M"));
         },
         bytes("\r\n  M\f")},
        {"text sent unconverted keeps its Windows bytes",
         [](TRawPrinter& p) { p.Say(0, 0, QStringLiteral("é"), false); },
         bytes("\xe9\f")},
    };
    // Every case gets its own folder and printer, so margins or commands from one case cannot
    // reach the next; SCOPED_TRACE names the case in any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingFolder folder;
        const QString out = folder.file("out.prn");
        TRawPrinter printer(out);
        c.draw(printer);
        EXPECT_TRUE(printer.End());
        EXPECT_EQ(readFile(out.toStdString()), c.expected);
    }
}

// Row 5 lies past the 3 lines per page, so the new-page action runs once, a form feed closes the
// first page, and b is printed at the top of the new page with no leading line feeds.
TEST(RawPrinter, PassingTheLinesPerPageRunsTheNewPageAction) {
    WorkingFolder folder;
    const QString out = folder.file("out.prn");
    int newPages = 0;
    TRawPrinter printer(out, true, 3, [&] { ++newPages; });
    printer.Say(1, 0, QStringLiteral("a"));
    printer.Say(5, 0, QStringLiteral("b"));
    EXPECT_EQ(newPages, 1);
    printer.End();
    EXPECT_EQ(readFile(out.toStdString()), "\r\na\fb\f");
}

// Esc2Cmd drops the blank and lists each character as its decimal code (ESC is 27, '@' is 64);
// commandBytes turns that list back into the raw bytes.
TEST(RawPrinter, Esc2CmdListsTheCodesWithoutBlanks) {
    EXPECT_EQ(TRawPrinter::Esc2Cmd(QStringLiteral("\x1b @")), QStringLiteral("27,64"));
    EXPECT_EQ(TRawPrinter::commandBytes(QStringLiteral("27,64")), QByteArray("\x1b@"));
}

// Every Portuguese accent in the list round-trips through CP850 without a '?', while the euro sign
// has no CP850 code and becomes '?'.
TEST(RawPrinter, CodePage850HoldsThePortugueseLettersAndMarksTheRest) {
    const QString accents = QStringLiteral("áéíóúâêôãõçÁÉÍÓÚÂÊÔÃÕÇàÀü");
    const QByteArray encoded = cp850FromUnicode(accents);
    EXPECT_FALSE(encoded.contains('?'));
    EXPECT_EQ(unicodeFromCp850(encoded), accents);
    EXPECT_EQ(cp850FromUnicode(QStringLiteral("€")), QByteArray("?"));
}

// The mixed-case name must exist exactly as given, so the printer does not change the case of a
// file destination.
TEST(RawPrinter, AFileNameKeepsItsLetterCase) {
    WorkingFolder folder;
    const QString out = folder.file("Relatorio.txt");
    TRawPrinter printer(out);
    printer.Say(0, 0, QStringLiteral("x"));
    printer.End();
    EXPECT_TRUE(QFile::exists(out));
}

// i*7 wraps through every byte value, since 7 is odd, NUL and form feed included; PrintFile must
// copy all 30000 bytes with no conversion.
TEST(RawPrinter, CopiesAWholeFileUnchanged) {
    WorkingFolder folder;
    std::string data;
    for (int i = 0; i < 30000; ++i) data.push_back(char(i * 7));
    corvane::test::writeFile(folder.dir.file("in.bin"), data);
    const QString out = folder.file("out.bin");
    TRawPrinter printer(out);
    EXPECT_TRUE(printer.PrintFile(folder.file("in.bin")));
    EXPECT_TRUE(printer.End());
    EXPECT_EQ(readFile(out.toStdString()), data);
}

// In these cases a port name's case, a trailing colon and a .PRN suffix are ignored, and PRN means
// LPT1. Unmapped ports default to the device numbered one lower (LPT3 to lp2, COM2 to ttyS1). A
// mapping to a path is a device, a bare name a queue.
TEST(PrinterPorts, NamesMapThroughTheConfigurationOrTheirDefaults) {
    WorkingFolder folder;
    folder.mapPort("lpt2", "Balcao");
    folder.mapPort("COM1", "/dev/ttyUSB0");
    // An empty file name yields the working folder, whose configuration holds the port mappings
    // set just above.
    const QString wf = folder.file("");
    struct Case {
        const char* port;
        PortDestination::Kind kind;
        const char* target;
    };
    const Case cases[] = {
        {"LPT1", PortDestination::Kind::Device, "/dev/usb/lp0"},
        {"lpt1:", PortDestination::Kind::Device, "/dev/usb/lp0"},
        {"PRN", PortDestination::Kind::Device, "/dev/usb/lp0"},
        {"LPT2.PRN", PortDestination::Kind::Queue, "Balcao"},
        {"LPT3", PortDestination::Kind::Device, "/dev/usb/lp2"},
        {"COM1", PortDestination::Kind::Device, "/dev/ttyUSB0"},
        {"COM2", PortDestination::Kind::Device, "/dev/ttyS1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        const PortDestination d = portDestination(QString::fromLatin1(c.port), wf);
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.target, QString::fromLatin1(c.target));
    }
    // isPortName matches port names in any case but not ordinary file names, not even one that
    // begins with COM.
    EXPECT_TRUE(isPortName(QStringLiteral("lpt1")));
    EXPECT_FALSE(isPortName(QStringLiteral("COMPROVANTE.TXT")));
    EXPECT_FALSE(isPortName(QStringLiteral("REL.TXT")));
}

// Opening a FIFO for writing blocks until a reader opens it, so the reader thread starts first and
// collects everything until the writer closes.
TEST(RawDevice, TheBytesReachADeviceUnchanged) {
    WorkingFolder folder;
    const std::string fifo = folder.dir.file("lp0");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    folder.mapPort("LPT1", fifo);
    std::string received;
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), {});
    });
    {
        // The printer lives in this inner scope so its destination is closed before the join;
        // otherwise the reader would never see end of file.
        ui::ScriptedMessages messages;
        TRawPrinter printer(QStringLiteral("LPT1"));
        printer.Say(0, 0, QStringLiteral("Orçamento"));
        EXPECT_TRUE(printer.End());
        EXPECT_TRUE(messages.shown.empty());
    }
    reader.join();
    // Only the ç changes, into its one CP850 byte; End's form feed is the last byte.
    EXPECT_EQ(received, std::string("Or\x87") + "amento\f");
}

// Opening fails for the missing device with ENOENT, and writing fails on /dev/full with ENOSPC.
// Though two pages are drawn, one message is shown, End() returns false, and LastError() holds a
// nonzero code.
TEST(RawDevice, ARefusedDestinationIsToldOnceAndTheReportIsNotPrinted) {
    struct Case {
        const char* name;
        std::string target;
        QString expected;
    };
    const Case cases[] = {
        {"a missing device", "/nonexistent/usb/lp0",
         QStringLiteral("Não foi possível abrir a impressora LPT1 (/nonexistent/usb/lp0):\n") +
             QString::fromLocal8Bit(std::strerror(ENOENT))},
        {"a device that takes no bytes", "/dev/full",
         QStringLiteral("Não foi possível enviar a impressão para LPT1 (/dev/full):\n") +
             QString::fromLocal8Bit(std::strerror(ENOSPC))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingFolder folder;
        folder.mapPort("LPT1", c.target);
        ui::ScriptedMessages messages;
        TRawPrinter printer(QStringLiteral("LPT1"));
        printer.Say(0, 0, QStringLiteral("página 1"));
        printer.EndPage();
        printer.Say(0, 0, QStringLiteral("página 2"));
        EXPECT_FALSE(printer.End());
        EXPECT_NE(printer.LastError(), 0);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.expected);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Erro de Impressão"));
    }
}

// CUPS_SERVER points at a socket that does not exist, so the queue cannot be reached; only the
// message's start is checked, since the rest is the library's error text.
TEST(RawDevice, AQueueThatCannotBeReachedIsNamedInTheMessage) {
    WorkingFolder folder;
    folder.mapPort("LPT1", "Balcao");
    qputenv("CUPS_SERVER", QFile::encodeName(folder.file("nenhum.sock")));
    ui::ScriptedMessages messages;
    TRawPrinter printer(QStringLiteral("LPT1"));
    printer.Say(0, 0, QStringLiteral("x"));
    EXPECT_FALSE(printer.End());
    // The variable is unset before the ASSERT, so a failed check cannot leave it set for later
    // tests.
    qunsetenv("CUPS_SERVER");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        QStringLiteral("Não foi possível abrir a impressora LPT1 (fila \"Balcao\"):\n")))
        << messages.shown[0].text.toStdString();
}

// Even with nothing drawn, End() tries to create the file, fails because its folder is missing,
// and names the path with the system's ENOENT text.
TEST(RawDevice, AFileThatCannotBeCreatedIsNamed) {
    ui::ScriptedMessages messages;
    TRawPrinter printer(QStringLiteral("/nonexistent/texto/rel.txt"));
    EXPECT_FALSE(printer.End());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Não foi possível criar o arquivo /nonexistent/texto/rel.txt:\n") +
                  QString::fromLocal8Bit(std::strerror(ENOENT)));
}

}  // namespace
}  // namespace corvane::reports
