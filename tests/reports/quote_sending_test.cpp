// "Enviar" on the quote list driven as a user drives it: the e-mail and
// WhatsApp handed to the desktop's programs (fakes on PATH that record their
// arguments), what is said when they are missing or fail or the client's
// mobile will not do, the preview and "Salvar PDF", the permission and the
// cancelled quote.
#include "quotes/quote_list.h"
#include "reports/print_preview.h"
#include "reports/quote_sending.h"
#include "station/this_station.h"
#include "ui/file_dialogs.h"
#include "ui/fields/bitmap_button.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include "send_fixture.h"
#include "support/modal_driver.h"
#include "support/run_command.h"
#include "support/station_fixture.h"
#include "ui/fields/gui_test.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace corvane::reports {
namespace {

// The company name set in the settings; it appears at the end of the subject and of every expected
// message.
const QString kFirm = QStringLiteral("Corvane Comércio de Papéis e Informática Ltda");

class QuoteSendingTest : public ui::test::GuiTest {
protected:
    // The company name and phone set here are the ones the expected messages quote.
    QuoteSendingTest() {
        station::Settings& s = station::settings();
        s.company.name = kFirm;
        s.company.phone = QStringLiteral("(11) 5555-0000");
        test::addSendFixture(station.dir.path().string());
        QDir().mkpath(bin);
        QDir().mkpath(calls);
        // PATH holds only `bin`, so any program not faked is reported as not found. For the same
        // reason the fake scripts call /bin/sh and /bin/mv by full path.
        qputenv("PATH", bin.toLocal8Bit());
    }
    ~QuoteSendingTest() override {
        // The list is destroyed before the tables are closed, and PATH is put back from `path_`.
        list_.reset();
        station::workspace().closeAll();
        qputenv("PATH", path_);
        station::settings().company = {};
    }

    // A user logged in with every permission but those refused, the
    // activity log on.
    void logIn(const std::map<std::string, bool>& refused = {}) {
        station.writePermissions(QStringLiteral("0001"), refused);
        station.logIn(QStringLiteral("0001"));
        // Logging is switched on so a send writes the LOG00 record that lastLog reads.
        station::settings().access.log = QStringLiteral("S");
    }

    // A fake desktop program that records its arguments, one file a run,
    // and ends with the code after writing the error.
    void fake(const char* program, int exitCode = 0, const char* error = "") {
        const QString file = bin + u'/' + QString::fromLatin1(program);
        QFile script(file);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The arguments are written NUL-terminated to a hidden file named with the shell's PID,
        // then renamed. Because of the rename, runs() never reads a half-written file, and each
        // run gets its own file. The error text is used as printf's format, so the "\\n" written
        // in C++ comes out as a newline on stderr.
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "printf '%s\\0' \"$@\" > '%1/.%2.'$$\n"
                                    "/bin/mv '%1/.%2.'$$ '%1/%2.'$$\n"
                                    "printf '%3' >&2\n"
                                    "exit %4\n")
                         .arg(calls, QString::fromLatin1(program), QString::fromLatin1(error))
                         .arg(exitCode)
                         .toUtf8());
        script.close();
        // Owner read, write and execute only; without the execute bit the program would not run
        // from PATH.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The arguments of each run of the program so far, in no order.
    std::vector<QStringList> runs(const char* program) const {
        std::vector<QStringList> out;
        const QDir dir(calls);
        // Hidden files are excluded from the list and do not match the "program.*" pattern, so
        // runs still being written are skipped.
        for (const QString& name : dir.entryList({QString::fromLatin1(program) + QStringLiteral(".*")}, QDir::Files)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) continue;
            // For arguments a and b the file holds "a\0b\0", which splits into a, b and an empty
            // last piece. An empty file, from a run with no arguments, gives one empty piece and
            // so an empty list.
            QStringList arguments = QString::fromUtf8(file.readAll()).split(QChar(0));
            arguments.removeLast();  // after the last terminator
            out.push_back(arguments);
        }
        return out;
    }
    // Polls until at least `count` runs are recorded; false if QTest::qWaitFor times out first.
    bool waitForRuns(const char* program, std::size_t count) const {
        return QTest::qWaitFor([&] { return runs(program).size() >= count; });
    }

    // The list opened on the quote, "Enviar" pressed and the way chosen in
    // its menu; false when the menu did not come up.
    bool send(const char* code, const char* way) {
        station::openFiles({"CLI", "ITE", "ORC", "TOR", "IOR"});
        // The list is kept in list_ so it outlives send(); tests reset it between cases, and the
        // destructor resets it too.
        list_ = std::make_unique<quotes::QuoteList>(nullptr);
        corvane::test::showActive(*list_);
        list_->controls().quickCode->setText(QString::fromLatin1(code));
        list_->quickSearch();
        EXPECT_EQ(list_->selectedCode(), QString::fromLatin1(code));
        list_->button(QStringLiteral("Enviar"))->click();
        QMenu* menu = list_->sendMenu();
        // Enviar not showing its menu is how a refused permission shows up here.
        if (!menu->isVisible()) return false;
        QAction* chosen = nullptr;
        // The last action whose text matches wins; a way with no action fails the EXPECT and
        // triggers nothing.
        for (QAction* action : menu->actions())
            if (action->text() == QString::fromUtf8(way)) chosen = action;
        EXPECT_NE(chosen, nullptr) << way;
        // The menu is closed before the action is triggered, so no popup is open while the action
        // runs.
        menu->close();
        if (chosen) chosen->trigger();
        return true;
    }

    // The default PDF for a quote: pdf/orcamento-<code>.pdf under the station's directory.
    QString pdfOf(const char* code) const {
        return QString::fromStdString(station.dir.file("pdf/orcamento-")) + QString::fromLatin1(code) +
               QStringLiteral(".pdf");
    }
    QString pdfFolder() const { return QString::fromStdString(station.dir.file("pdf")); }

    std::vector<QString> texts() const {
        std::vector<QString> out;
        for (const ui::ShownMessage& m : boxes.shown) out.push_back(m.text);
        return out;
    }

    // Opens LOG00 in a workspace of its own and goes to the last record. If the table has no
    // records it is at eof and an empty string is returned.
    std::string lastLog() const {
        engine::Workspace log;
        log.use(station.dir.file("LOG00"));
        engine::WorkArea& area = *log.current();
        area.goBottom();
        return area.eof() ? std::string() : area.text("LOG_Desc");
    }

    corvane::test::StationFixture station;
    corvane::test::TempDir temp;
    const QString bin = QString::fromStdString(temp.file("bin"));
    const QString calls = QString::fromStdString(temp.file("calls"));
    // Member initializers run before the constructor body, so this holds the PATH from before the
    // constructor replaced it.
    const QByteArray path_ = qgetenv("PATH");
    ui::ScriptedMessages boxes;
    std::unique_ptr<quotes::QuoteList> list_;
};

const QString kShortQuoteMessage = QStringLiteral(
    "Olá, Ana Luíza Gonçalves da Conceição!\n\n"
    "Segue o orçamento nº 101, no valor total de R$ 3.826,03, válido até 17/03/2026.\n\n"
    "Qualquer dúvida, estamos à disposição pelo telefone (11) 5555-0000.\n\n"
    "Atenciosamente,\n") + kFirm;

// True only if the file opens and its first five bytes are the PDF header "%PDF-".
bool isPdf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

TEST_F(QuoteSendingTest, EmailOpensTheMailProgramAddressedToTheClientWithThePdfAttached) {
    logIn();
    fake("xdg-email");
    fake("xdg-open");
    ASSERT_TRUE(send(test::kShortQuote, "E-mail"));
    ASSERT_TRUE(waitForRuns("xdg-email", 1));
    // Expected order: the options, subject and body, the attachment, then the address last.
    EXPECT_EQ(runs("xdg-email")[0],
              (QStringList{"--utf8", "--subject", QStringLiteral("Orçamento 101 — ") + kFirm, "--body",
                           kShortQuoteMessage, "--attach", pdfOf(test::kShortQuote),
                           "ana.luiza@atelie.com.br"}));
    EXPECT_TRUE(isPdf(pdfOf(test::kShortQuote)));
    // The log names the quote with its code padded to ten digits. xdg-open must not have run,
    // because it is used only when the mail program fails.
    EXPECT_EQ(lastLog(), "Orçamento Enviado:0000000101");
    EXPECT_TRUE(texts().empty());
    EXPECT_TRUE(runs("xdg-open").empty());
}

TEST_F(QuoteSendingTest, EmailWithoutTheClientsAddressIsAddressedToNoOne) {
    logIn();
    fake("xdg-email");
    ASSERT_TRUE(send(test::kLongQuote, "E-mail"));
    ASSERT_TRUE(waitForRuns("xdg-email", 1));
    const QStringList arguments = runs("xdg-email")[0];
    // With no address, only seven arguments are left: 0 --utf8, 1 --subject, 2 the subject, 3
    // --body, 4 the body, 5 --attach, 6 the PDF. So the attachment comes last and index 4 is the
    // body.
    ASSERT_EQ(arguments.size(), 7);
    EXPECT_EQ(arguments.last(), pdfOf(test::kLongQuote));
    EXPECT_TRUE(arguments[4].startsWith(QStringLiteral("Olá, Sérgio Brandão!")));
    EXPECT_TRUE(isPdf(pdfOf(test::kLongQuote)));
}

// The PDF is kept and its folder opened for the user to attach it.
TEST_F(QuoteSendingTest, AMailProgramMissingOrFailingIsToldWithThePdfsPlace) {
    const struct {
        const char* name;
        bool present;
        int exitCode;
        const char* reason;
    } cases[] = {
        {"missing", false, 0, "xdg-email não foi encontrado"},
        {"failing for a known reason", true, 3,
         "nenhum programa do computador faz isso — xdg-email, código 3"},
        {"failing for another reason", true, 9,
         "xdg-email terminou com o código 9: xdg-email: no method available for opening mailto:"},
    };
    logIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fakes and their recorded runs are wiped for each case, so nothing carries over from
        // the previous one.
        QDir(bin).removeRecursively();
        QDir(calls).removeRecursively();
        QDir().mkpath(bin);
        QDir().mkpath(calls);
        boxes.shown.clear();
        fake("xdg-open");
        if (c.present)
            fake("xdg-email", c.exitCode, "grep: /usr/share/applications//: Is a directory\\n"
                                 "xdg-email: no method available for opening mailto:\\n");
        ASSERT_TRUE(send(test::kShortQuote, "E-mail"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.shown.empty(); }));
        EXPECT_EQ(texts(), std::vector<QString>{
                               QStringLiteral("Não foi possível abrir o programa de e-mail (%1).\n\n"
                                              "O orçamento foi salvo em\n%2\n"
                                              "Anexe esse arquivo a uma mensagem no seu programa de e-mail.")
                                   .arg(QString::fromUtf8(c.reason), pdfOf(test::kShortQuote))});
        EXPECT_TRUE(isPdf(pdfOf(test::kShortQuote)));
        ASSERT_TRUE(waitForRuns("xdg-open", 1));
        // xdg-open is given only the folder of the PDF.
        EXPECT_EQ(runs("xdg-open")[0], QStringList{pdfFolder()});
        list_.reset();
        station::workspace().closeAll();
    }
}

TEST_F(QuoteSendingTest, WhatsAppOpensThePdfsFolderAndTheChatWithTheMessage) {
    logIn();
    fake("xdg-open");
    ASSERT_TRUE(send(test::kShortQuote, "WhatsApp"));
    // Two runs are expected: the folder and the chat link. Their files come back in no order,
    // hence the sort.
    ASSERT_TRUE(waitForRuns("xdg-open", 2));
    std::vector<QStringList> opened = runs("xdg-open");
    ASSERT_EQ(opened.size(), 2u);
    // The folder sorts first: "/" before "h".
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened[0], QStringList{pdfFolder()});
    ASSERT_EQ(opened[1].size(), 1);
    // The link is parsed strictly. The number is compared without the query, and the text item
    // must fully decode back to the whole message.
    const QUrl link(opened[1][0], QUrl::StrictMode);
    EXPECT_EQ(link.toString(QUrl::RemoveQuery), QStringLiteral("https://wa.me/5548996123456"));
    EXPECT_EQ(QUrlQuery(link).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), kShortQuoteMessage);
    EXPECT_TRUE(isPdf(pdfOf(test::kShortQuote)));
    EXPECT_EQ(lastLog(), "Orçamento Enviado:0000000101");
    EXPECT_TRUE(texts().empty());
}

// A number that would make a wrong link is said instead, before anything
// is saved or opened.
TEST_F(QuoteSendingTest, WhatsAppRefusesAMobileThatIsMissingLacksTheDddOrIsNoMobile) {
    logIn();
    fake("xdg-open");
    const struct {
        const char* quote;
        const char* message;
    } cases[] = {
        {test::kNoMobileQuote, "O cliente não tem celular cadastrado.\n"
                               "Informe o celular com o DDD no cadastro do cliente para enviar pelo WhatsApp."},
        {test::kLongQuote, "O celular do cliente, 98877-6655, está sem o DDD.\n"
                           "Corrija-o no cadastro do cliente para enviar pelo WhatsApp."},
        {test::kLandlineQuote, "O número (31) 3456-7890 do cliente não é de celular (o DDD e nove dígitos "
                               "começando por 9).\nCorrija-o no cadastro do cliente para enviar pelo WhatsApp."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quote);
        boxes.shown.clear();
        ASSERT_TRUE(send(c.quote, "WhatsApp"));
        EXPECT_EQ(texts(), std::vector<QString>{QString::fromUtf8(c.message)});
        // No PDF is saved for a refused number; after all cases, xdg-open never ran and nothing
        // was logged.
        EXPECT_FALSE(QFile::exists(pdfOf(c.quote)));
        list_.reset();
        station::workspace().closeAll();
    }
    EXPECT_TRUE(runs("xdg-open").empty());
    EXPECT_EQ(lastLog(), "");
}

TEST_F(QuoteSendingTest, WhatsAppWithoutTheDesktopsOpenerNamesThePdf) {
    logIn();
    // Nothing is faked, so xdg-open is not on PATH. The PDF is still saved, but no log is written,
    // unlike the successful sends.
    ASSERT_TRUE(send(test::kShortQuote, "WhatsApp"));
    ASSERT_FALSE(texts().empty());
    EXPECT_EQ(texts().back(), QStringLiteral("Não foi possível abrir o WhatsApp (xdg-open não foi encontrado).\n\n"
                                             "O orçamento foi salvo em\n%1\n"
                                             "Envie esse arquivo ao cliente pelo WhatsApp.")
                                  .arg(pdfOf(test::kShortQuote)));
    EXPECT_TRUE(isPdf(pdfOf(test::kShortQuote)));
    EXPECT_EQ(lastLog(), "");
}

TEST_F(QuoteSendingTest, EnviarAsksThePermissionOfTheReceipt) {
    // Only permission "2.1.8" is refused.
    logIn({{"2.1.8", false}});
    EXPECT_FALSE(send(test::kShortQuote, "E-mail"));
    EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("Sem permissão para entrar neste módulo")});
}

// Each of the four ways gives the same box. This box's wording differs from the one the menu
// screen shows for a cancelled quote.
TEST_F(QuoteSendingTest, ACancelledQuoteIsRefusedAsTheReceiptRefusesIt) {
    logIn();
    fake("xdg-email");
    fake("xdg-open");
    for (const char* way : {"Visualizar", "Salvar PDF", "E-mail", "WhatsApp"}) {
        SCOPED_TRACE(way);
        ui::ScriptedFileDialogs dialogs;
        ASSERT_TRUE(send(test::kCancelledQuote, way));
        // The refusal comes before any file dialog is asked, even for "Salvar PDF".
        EXPECT_TRUE(dialogs.asked.empty());
        list_.reset();
        station::workspace().closeAll();
    }
    EXPECT_EQ(texts(), std::vector<QString>(4, QStringLiteral("Orçamento foi Cancelado não pode ser impresso")));
    EXPECT_FALSE(QFile::exists(pdfOf(test::kCancelledQuote)));
    EXPECT_TRUE(runs("xdg-email").empty());
    EXPECT_TRUE(runs("xdg-open").empty());
    EXPECT_EQ(lastLog(), "");
}

TEST_F(QuoteSendingTest, VisualizarShowsTheDocumentAndSalvarPdfProposesTheDefaultFile) {
    logIn();
    int pages = 0;
    // The preview's page count is taken and the preview closed as soon as it opens, so
    // "Visualizar" returns.
    corvane::test::whenOpen<TPrintPreview>([&pages](TPrintPreview* preview) {
        pages = preview->pageCount();
        preview->close();
    });
    ASSERT_TRUE(send(test::kLongQuote, "Visualizar"));
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(texts().empty());
    list_.reset();
    station::workspace().closeAll();

    // Cancelled, then a name without its extension.
    const QString chosen = QString::fromStdString(temp.file("meu orçamento"));
    // An empty answer cancels the save. The second answer is a name with a space and no extension,
    // which gets ".pdf" added.
    for (const QString& answer : {QString(), chosen}) {
        ui::ScriptedFileDialogs dialogs([&answer](const ui::FileDialogRequest&) { return answer; });
        ASSERT_TRUE(send(test::kShortQuote, "Salvar PDF"));
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].kind, ui::FileDialogKind::Save);
        // The dialog starts on the quote's default PDF path, but that file is never written here.
        EXPECT_EQ(dialogs.asked[0].folder, pdfOf(test::kShortQuote));
        EXPECT_EQ(dialogs.asked[0].filter, QStringLiteral("*.pdf"));
        list_.reset();
        station::workspace().closeAll();
    }
    EXPECT_FALSE(QFile::exists(pdfOf(test::kShortQuote)));
    EXPECT_TRUE(isPdf(chosen + QStringLiteral(".pdf")));
    // Only the saved case shows a box; the cancel says nothing, and neither case is logged.
    EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("Orçamento gravado em\n") + chosen + QStringLiteral(".pdf")});
    EXPECT_EQ(lastLog(), "");
}

}  // namespace
}  // namespace corvane::reports
