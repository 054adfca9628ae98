// The user register on the shared screens: its checks and messages, the
// password kept exactly as typed and never shown, and the permission rows
// that come and go with each user, whole or not at all.
#include "business/access/permission_catalogue.h"
#include "station/this_station.h"
#include "registers/data_dialog.h"
#include "registers/maintenance_screen.h"
#include "registers/order_search.h"
#include "registers/users.h"
#include "support/error_recorder.h"
#include "support/modal_driver.h"
#include "support/station_fixture.h"
#include "support/temp_dir.h"
#include "ui/fields/choice_box.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "ui/message_box.h"

#include <QClipboard>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

namespace corvane::registers {
namespace {

using engine::WorkArea;

// Writes to one table's file fail, as on a full disk, once so many have
// gone through.
class FullDiskFor : public engine::PosixFileIo {
public:
    // Only writes to the file named fileName go through the counter; writes to any other file pass
    // to the POSIX writer unchanged.
    FullDiskFor(std::string fileName, int writesLeft)
        : fileName_(std::move(fileName)), writesLeft_(writesLeft) {}

    engine::IoResult writeAt(int fd, const void* buffer, std::size_t count,
                             std::int64_t offset) override {
        // The counter is tested only for the named file and decremented after the test: with
        // writesLeft 3 the first three writes see 3, 2 and 1 and go through, and every later one
        // sees 0 or less and fails, returning 0 bytes and ENOSPC.
        if (isTheFile(fd) && writesLeft_-- <= 0) return {0, ENOSPC};
        return engine::PosixFileIo::writeAt(fd, buffer, count, offset);
    }

private:
    // The descriptor is turned back into a path through /proc/self/fd; readlink does not end the
    // path with a NUL, so exactly n bytes are used, and a failed readlink (-1) matches nothing.
    bool isTheFile(int fd) const {
        char path[4096];
        const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path,
                                   sizeof path - 1);
        // Matching "/" plus the name keeps a file whose name merely ends the same way, such as
        // "XPER00.DBF", from counting.
        return n > 0 && std::string(path, std::size_t(n)).ends_with("/" + fileName_);
    }

    std::string fileName_;
    int writesLeft_;
    // Declared last, so it is built from *this after the two fields hold their values and
    // destroyed before them.
    engine::ScopedFileIo install_{*this};
};

class UsersTest : public ::testing::Test {
protected:
    void SetUp() override { station::openFiles({"USU", "PER"}); }
    void TearDown() override {
        station::workspace().closeAll();
        // Widgets deleted with deleteLater are destroyed here, so only widgets really left open
        // fail the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    // The data dialog over the first user by code (or the user of that
    // code), shown.
    static std::unique_ptr<DataDialog> onFirstUser(Mode mode, const char* code = nullptr) {
        // The station's own USU area is put on the first user in code order, or on the given code;
        // a missing code fails the test but the dialog still opens.
        WorkArea& usu = *station::workspace().area("USU");
        usu.setOrder(1);
        usu.goTop();
        if (code) {
            EXPECT_TRUE(usu.seek(std::string(code))) << code;
        }
        // Returned in a unique_ptr so the caller decides how long the dialog lives; it goes when
        // the caller's pointer does.
        auto dialog = std::make_unique<DataDialog>(users(), mode, nullptr, nullptr);
        test::showActive(*dialog);
        return dialog;
    }
    static ui::VoTget* field(DataDialog& dialog, const std::string& name) {
        return qobject_cast<ui::VoTget*>(dialog.input(name));
    }
    static void type(DataDialog& dialog, const std::string& name, const QString& text) {
        ui::VoTget* f = field(dialog, name);
        f->setFocus();
        // Selecting everything first makes the typed keys replace what the field holds.
        f->selectAll();
        QTest::keyClicks(f, text);
        QTest::keyClick(f, Qt::Key_Tab);
        // Tab leaves the field and settleFocus lets the checks run on leaving finish before the
        // caller looks.
        test::settleFocus();
    }
    // Text the keyboard of the test cannot type (accents), put in and left.
    static void putAndLeave(DataDialog& dialog, const std::string& name, const QString& text) {
        ui::VoTget* f = field(dialog, name);
        f->setFocus();
        // setText stands in for keys QTest cannot type; the field is still left with Tab so its
        // leave check runs.
        f->setText(text);
        QTest::keyClick(f, Qt::Key_Tab);
        test::settleFocus();
    }

    // A user added through the data dialog; the dialog's state is left for
    // the caller to look at through `check`.
    void add(const QString& name, const QString& login, const QString& password,
             const QString& again, const std::function<void(DataDialog&)>& check = {}) {
        // The four fields are set without leaving them, so only the checks made on the action
        // press run; check() sees the dialog before it is closed.
        DataDialog dialog(users(), Mode::Incluir, nullptr, nullptr);
        test::showActive(dialog);
        field(dialog, "USU_Nome")->setText(name);
        field(dialog, "USU_Login")->setText(login);
        field(dialog, "USU_Senha")->setText(password);
        field(dialog, "USU_Senha2")->setText(again);
        dialog.actionButton()->click();
        if (check) check(dialog);
        dialog.close();
    }

    // The users and their visible permission rows, as another station reads
    // them through their code tags: "0001 Ana:47;" …
    std::string registered() {
        // Counts visible permission rows per PER_CodUSU, then walks users in code order as "code
        // name:count;", erasing each user's count; codes left over are rows of no visible user,
        // e.g. "0001 Ana:47;rows of nobody 0002:3;".
        engine::Workspace other;
        other.settings().deletedHidden = true;
        other.use(station.dir.file("USU00"));
        other.use(station.dir.file("PER00"));
        std::map<std::string, int> rows;
        WorkArea& per = *other.area("PER00");
        per.setOrder(1);
        for (per.goTop(); !per.eof(); per.skip()) ++rows[per.text("PER_CodUSU")];
        std::string out;
        WorkArea& usu = *other.area("USU00");
        usu.setOrder(1);
        for (usu.goTop(); !usu.eof(); usu.skip()) {
            const std::string code = usu.text("USU_Codigo");
            // A user with no rows gets 0 from operator[], as in "0003 Gil:0;", and the erase drops
            // that entry again.
            out += code + " " + usu.text("USU_Nome") + ":" + std::to_string(rows[code]) + ";";
            rows.erase(code);
        }
        // std::map gives the leftover codes in ascending order.
        for (const auto& [code, count] : rows)
            out += "rows of nobody " + code + ":" + std::to_string(count) + ";";
        return out;
    }

    test::StationFixture station;
};

TEST_F(UsersTest, ANewUserIsStoredAsTypedWithTheWholeCatalogueGranted) {
    ui::ScriptedMessages boxes;
    add(QStringLiteral("Conceição Araújo"), "Ceca", "Ab c9", "Ab c9", [](DataDialog& dialog) {
        // After a save the dialog stays open, blanked, with the next code proposed.
        EXPECT_EQ(dialog.codeField()->text(), "0002");  // ready for the next one
        EXPECT_EQ(field(dialog, "USU_Nome")->text().trimmed(), "");
        EXPECT_EQ(field(dialog, "USU_Senha")->text().trimmed(), "");
        EXPECT_EQ(field(dialog, "USU_Senha2")->text().trimmed(), "");
        EXPECT_EQ(field(dialog, "USU_Senha")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(field(dialog, "USU_Senha2")->echoMode(), QLineEdit::Password);
        // A name of 50 characters must reach the slot whole.
        field(dialog, "USU_Nome")->setText(QString(50, QLatin1Char('N')));
        EXPECT_EQ(dialog.form().slotOf("USU_Nome")->text, QString(50, QLatin1Char('N')));
    });
    EXPECT_TRUE(boxes.shown.empty());
    WorkArea& usu = *station::workspace().area("USU");
    usu.setOrder(1);
    usu.goTop();
    EXPECT_EQ(usu.text("USU_Codigo"), "0001");
    EXPECT_EQ(usu.text("USU_Nome"), "Conceição Araújo");
    // The password is stored exactly as typed, case and inner space kept, padded to ten: "Ab c9
    // ".
    EXPECT_EQ(usu.stored("USU_Senha"), "Ab c9     ");
    EXPECT_EQ(usu.text("USU_AI"), "A");

    engine::Workspace other;
    other.use(station.dir.file("PER00"));
    WorkArea& per = *other.current();
    const auto& catalogue = access::permissionCatalogue();
    ASSERT_EQ(per.recCount(), catalogue.size());
    for (std::uint32_t i = 0; i < catalogue.size(); ++i) {
        // Row i+1 holds catalogue entry i, so the rows are written in catalogue order, each with
        // its module code padded to 20 and active "S".
        per.goTo(i + 1);
        EXPECT_EQ(per.text("PER_CodUSU"), "0001");
        EXPECT_EQ(per.stored("PER_CodMOD"),
                  catalogue[i].code + std::string(20 - catalogue[i].code.size(), ' '));
        EXPECT_EQ(per.text("PER_Desc"), catalogue[i].description);
        EXPECT_EQ(per.text("PER_Ativo"), "S");
    }
}

TEST_F(UsersTest, ThePasswordsMustAgreeUnlessTheRepeatedOneIsLeftBlank) {
    ui::ScriptedMessages boxes;
    const QString differ =
        QStringLiteral("As Senhas não conferem digite novamente a senha de confirmação");
    add("Ana", "ana", "abc", "abd", [&](DataDialog& dialog) {
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, differ);
        EXPECT_EQ(boxes.shown[0].title, "Erro");
        EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::Warning);
        // A mismatch empties the repeated field only, and the focus goes back to it.
        EXPECT_EQ(field(dialog, "USU_Senha2")->text().trimmed(), "");
        EXPECT_EQ(dialog.codeField()->text(), "0001");  // nothing saved
        test::settleFocus();
        EXPECT_TRUE(field(dialog, "USU_Senha2")->hasFocus());

        // Leaving the repeated field compares too, and lets it go.
        type(dialog, "USU_Senha2", "abx");
        // Leaving the repeated field with "abx" against "abc" gives the second box and empties it
        // again.
        EXPECT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(field(dialog, "USU_Senha2")->text().trimmed(), "");
    });
    EXPECT_EQ(registered(), "");
    // A blank repeated password skips the comparison, and the user is saved with its 47 rows.
    add("Ana", "ana", "abc", "");  // no confirmation, no question
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(registered(), "0001 Ana:47;");

    // Changing: both fields hold the stored password.
    const auto dialog = onFirstUser(Mode::Alterar);
    DataDialog& change = *dialog;
    // In change mode both password fields start with the stored password, so saving without
    // retyping asks nothing.
    EXPECT_EQ(change.form().slotOf("USU_Senha2")->text.trimmed(), "abc");
    EXPECT_EQ(field(change, "USU_Senha2")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(field(change, "USU_Nome")->hasFocus());
    field(change, "USU_Nome")->setText("Ana Maria");
    change.actionButton()->click();
    EXPECT_FALSE(change.isVisible());
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(registered(), "0001 Ana Maria:47;");  // the rows stay with the user
}

TEST_F(UsersTest, ASameNameIsAskedAboutWhenAddingAndSomeoneElsesLoginWhenever) {
    station.addUser("0001", "Ana", "ana", "x");
    station.addUser("0002", "Bia", "bia", "y");
    int asked = 0;
    ui::Answer answer = ui::Answer::No;
    // Each question is checked, counted and answered with the current answer, which the test
    // changes in between.
    ui::ScriptedMessages boxes([&](const ui::ShownMessage& m) {
        EXPECT_EQ(m.kind, ui::MessageKind::QuestionNo);
        EXPECT_EQ(m.title, "Confirmação");
        ++asked;
        return answer;
    });
    {
        DataDialog dialog(users(), Mode::Incluir, nullptr, nullptr);
        test::showActive(dialog);
        type(dialog, "USU_Nome", "Ana");
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown.back().text,
                  "Já Existe um Usuário com esse Nome, deseja cadastrar outro com a mesmo Nome ?");
        // Answering No to the same-name question empties the name and sends the focus back to it.
        EXPECT_EQ(field(dialog, "USU_Nome")->text().trimmed(), "");  // "No" empties it
        test::settleFocus();
        EXPECT_TRUE(field(dialog, "USU_Nome")->hasFocus());
        type(dialog, "USU_Nome", "Ana M");  // only the whole name asks
        EXPECT_EQ(asked, 1);
        type(dialog, "USU_Login", "ana");
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(
            boxes.shown.back().text,
            "Já Existe um Usuário com esse Login, deseja cadastrar outro com a mesmo Login ?");
        EXPECT_EQ(field(dialog, "USU_Login")->text().trimmed(), "");
        answer = ui::Answer::Yes;
        type(dialog, "USU_Login", "ana");
        // Three questions so far: the name once and the login twice, the second answered Yes.
        EXPECT_EQ(asked, 3);
        EXPECT_EQ(field(dialog, "USU_Login")->text().trimmed(), "ana");  // a shared login
        dialog.close();
    }
    {
        // Ana's own login is no one else's.
        const auto dialog = onFirstUser(Mode::Alterar);
        DataDialog& change = *dialog;
        type(change, "USU_Nome", "Ana");
        type(change, "USU_Login", "ana");
        EXPECT_EQ(asked, 3);
        change.close();
    }
    // Bia's new login is Ana's: asked; her new name is not.
    const auto dialog = onFirstUser(Mode::Alterar, "0002");
    DataDialog& change = *dialog;
    answer = ui::Answer::No;
    type(change, "USU_Login", "ana");
    ASSERT_EQ(asked, 4);
    EXPECT_EQ(boxes.shown.back().text,
              "Já Existe um Usuário com esse Login, deseja cadastrar outro com a mesmo Login ?");
    EXPECT_EQ(field(change, "USU_Login")->text().trimmed(), "");
    // In change mode a name shared with another user asks nothing; only the login does.
    type(change, "USU_Nome", "Ana");
    EXPECT_EQ(asked, 4);
    change.close();
}

TEST_F(UsersTest, NoUserIsSavedWithoutALoginAndAPassword) {
    // Checked in order name, login, password; blank or spaces-only counts as empty, while " a"
    // with a leading space is a valid password.
    struct Case {
        const char* name;
        const char* login;
        const char* password;
        const char* said;  // nullptr: saved
        const char* focus;
    } cases[] = {
        {"", "", "", "O campo Nome precisa ser preenchido", "USU_Nome"},
        {"Ana", "", "abc", "O campo Login precisa ser preenchido", "USU_Login"},
        {"Ana", "  ", "", "O campo Login precisa ser preenchido", "USU_Login"},
        {"Ana", "ana", "", "O campo Senha precisa ser preenchido", "USU_Senha"},
        {"Ana", "ana", "   ", "O campo Senha precisa ser preenchido", "USU_Senha"},
        {"Ana", "ana", " a", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        ui::ScriptedMessages boxes;
        add(c.name, c.login, c.password, "", [&](DataDialog& dialog) {
            test::settleFocus();
            if (!c.said) {
                EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
                return;
            }
            ASSERT_EQ(boxes.shown.size(), 1u) << c.login << "/" << c.password;
            EXPECT_EQ(boxes.shown[0].text, c.said);
            EXPECT_EQ(boxes.shown[0].title, "Erro");
            EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::Warning);
            // Each refusal leaves the focus on the field it names.
            EXPECT_EQ(QApplication::focusWidget(), dialog.input(c.focus)) << c.said;
        });
        // Only the last case saves, and since nothing was saved before it, its user gets code
        // 0001.
        EXPECT_EQ(registered(), c.said ? "" : "0001 Ana:47;") << c.login << "/" << c.password;
    }

    // Users saved before without either: a change must give them both, and
    // deleting them needs neither.
    station.addUser("0002", "Edu", "", "");
    station.addUser("0003", "Gil", "gil", "");
    ui::ScriptedMessages boxes;
    for (const char* code : {"0002", "0003"}) {
        const auto dialog = onFirstUser(Mode::Alterar, code);
        field(*dialog, "USU_Nome")->setText("Outro");
        dialog->actionButton()->click();
        EXPECT_TRUE(dialog->isVisible());
        dialog->close();
    }
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "O campo Login precisa ser preenchido");
    EXPECT_EQ(boxes.shown[1].text, "O campo Senha precisa ser preenchido");
    const auto remove = onFirstUser(Mode::Excluir, "0002");
    // Deleting Edu raises no box even without login or password.
    remove->actionButton()->click();
    EXPECT_EQ(boxes.shown.size(), 2u);
    // Gil, added by the fixture, has no permission rows, hence ":0".
    EXPECT_EQ(registered(), "0001 Ana:47;0003 Gil:0;");
}

TEST_F(UsersTest, AStoredPasswordShowsAsTheSameMarksWhateverItsLength) {
    station.addUser("0001", "Ana", "ana", "a");
    station.addUser("0002", "Bia", "bia", "abcdefghij");
    QString marks;
    for (const char* code : {"0001", "0002"}) {
        const auto dialog = onFirstUser(Mode::Alterar, code);
        for (const char* name : {"USU_Senha", "USU_Senha2"}) {
            ui::VoTget* f = field(*dialog, name);
            EXPECT_EQ(f->echoMode(), QLineEdit::Password);
            // The stored password's characters never appear in the field's text; both stored
            // passwords contain 'a'.
            EXPECT_FALSE(f->text().contains('a')) << code << name;
            // The first field's marks are kept and every other field, of either user, must show
            // the same.
            if (marks.isEmpty()) marks = f->displayText();
            EXPECT_EQ(f->displayText(), marks) << code << name;
        }
        dialog->close();
    }
    EXPECT_GE(marks.size(), 4);

    // Typing into the marks starts a new password; left alone they keep
    // the stored one.
    ui::ScriptedMessages boxes;
    {
        const auto dialog = onFirstUser(Mode::Alterar, "0002");
        type(*dialog, "USU_Senha", "novo");
        // After typing a new password and leaving, the field shows the same marks again rather
        // than the new text.
        EXPECT_EQ(field(*dialog, "USU_Senha")->displayText(), marks);  // left: marks again
        type(*dialog, "USU_Senha2", "novo");
        dialog->actionButton()->click();
        EXPECT_FALSE(dialog->isVisible());
    }
    {
        // Backspace over the marks empties the password.
        const auto dialog = onFirstUser(Mode::Alterar, "0001");
        ui::VoTget* password = field(*dialog, "USU_Senha");
        password->setFocus();
        QTest::keyClick(password, Qt::Key_End);
        // Backspace at the end of the marks clears the whole password, and the next key starts a
        // new one.
        QTest::keyClick(password, Qt::Key_Backspace);
        EXPECT_EQ(dialog->form().slotOf("USU_Senha")->text.trimmed(), "");
        QTest::keyClicks(password, "b");
        EXPECT_EQ(dialog->form().slotOf("USU_Senha")->text.trimmed(), "b");
        // Closed without saving, so 0001 keeps its stored "a".
        dialog->close();
    }
    {
        // A whole password pasted after the marks, not what room they leave.
        const auto dialog = onFirstUser(Mode::Alterar, "0002");
        ui::VoTget* password = field(*dialog, "USU_Senha");
        password->setFocus();
        QApplication::clipboard()->setText("0123456789");
        QTest::keyClick(password, Qt::Key_End);
        QTest::keyClick(password, Qt::Key_V, Qt::ControlModifier);
        // The whole ten characters pasted reach the slot, not only what the field had room for
        // after the marks.
        EXPECT_EQ(dialog->form().slotOf("USU_Senha")->text, "0123456789");
        dialog->close();
    }
    EXPECT_TRUE(boxes.shown.empty());
    WorkArea& usu = *station::workspace().area("USU");
    usu.setOrder(1);
    ASSERT_TRUE(usu.seek(std::string("0002")));
    // Only the "novo" change was saved, padded to ten.
    EXPECT_EQ(usu.stored("USU_Senha"), "novo      ");
    ASSERT_TRUE(usu.seek(std::string("0001")));
    EXPECT_EQ(usu.stored("USU_Senha"), "a         ");
}

TEST_F(UsersTest, APasswordCharacterNoTableKeepsIsNeverNamed) {
    ui::ScriptedMessages boxes;
    const QString typed = QStringLiteral("p\u0151r");  // "pőr"
    {
        DataDialog dialog(users(), Mode::Incluir, nullptr, nullptr);
        test::showActive(dialog);
        type(dialog, "USU_Nome", "Dora");
        type(dialog, "USU_Login", "dora");
        // Each password field warns once when left, so two boxes for the two fields.
        putAndLeave(dialog, "USU_Senha", typed);
        putAndLeave(dialog, "USU_Senha2", typed);
        ASSERT_EQ(boxes.shown.size(), 2u);
        for (const ui::ShownMessage& m : boxes.shown) {
            EXPECT_EQ(m.text, "A Senha contém um caractere que as tabelas não guardam. Ela será "
                              "aceita no Login digitada da mesma forma.");
            EXPECT_EQ(m.title, "Aviso");
            EXPECT_FALSE(m.text.contains(QChar(0x0151)));
        }
        // The marks shown do not carry the character either.
        EXPECT_FALSE(field(dialog, "USU_Senha")->displayText().contains(QChar(0x0151)));
        dialog.actionButton()->click();
        // Stored, both fields hold the same text, so the press finds them equal and shows nothing
        // more.
        EXPECT_EQ(boxes.shown.size(), 2u);  // the two agree as stored
        dialog.close();
    }
    EXPECT_EQ(registered(), "0001 Dora:47;");
    WorkArea& usu = *station::workspace().area("USU");
    usu.setOrder(1);
    usu.goTop();
    // The character the table cannot keep is stored as "?", padded to ten.
    EXPECT_EQ(usu.stored("USU_Senha"), "p?r       ");
}

TEST_F(UsersTest, DeletingAUserTakesAllItsRowsAndNoOtherUsers) {
    ui::ScriptedMessages boxes;
    add("Ana", "ana", "a", "");
    add("Bia", "bia", "b", "");
    EXPECT_EQ(registered(), "0001 Ana:47;0002 Bia:47;");
    const auto dialog = onFirstUser(Mode::Excluir);
    DataDialog& remove = *dialog;
    EXPECT_EQ(remove.windowTitle(), "Exclusão de Usuários");
    // Delete mode has no clear button, opens with the focus on the close button, and disables the
    // status and repeated password inputs.
    EXPECT_EQ(remove.clearButton(), nullptr);
    EXPECT_TRUE(remove.closeButton()->hasFocus());
    EXPECT_FALSE(remove.input("USU_AI")->isEnabled());
    EXPECT_FALSE(field(remove, "USU_Senha2")->isEnabled());
    remove.actionButton()->click();
    EXPECT_TRUE(boxes.shown.empty());
    // Ana's 47 rows go with her and Bia keeps all of hers.
    EXPECT_EQ(registered(), "0002 Bia:47;");
}

TEST_F(UsersTest, RowsHeldByAnotherStationLeaveTheUserAsItWas) {
    ui::ScriptedMessages boxes;
    add("Ana", "ana", "a", "");
    engine::Workspace other;
    other.use(station.dir.file("PER00"));
    // Record 5 is one of Ana's 47 rows; a lock on it makes both adding Bia and deleting Ana fail
    // here.
    other.current()->goTo(5);
    ASSERT_TRUE(other.current()->rlock());  // a flip under way there

    add("Bia", "bia", "b", "", [&](DataDialog& dialog) {
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Não Consegui Gravar, tente novamente");
        EXPECT_EQ(boxes.shown[0].title, "Erro !");
        EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::Warning);
        // A failed save leaves what was typed in place for another try.
        EXPECT_EQ(field(dialog, "USU_Nome")->text().trimmed(), "Bia");  // kept for a retry
    });
    {
        const auto remove = onFirstUser(Mode::Excluir);
        remove->actionButton()->click();
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].text, "Não Consegui Excluir, tente novamente");
        // A failed delete leaves the dialog open.
        EXPECT_TRUE(remove->isVisible());
        remove->close();
    }
    EXPECT_EQ(registered(), "0001 Ana:47;");
    other.current()->unlock();
    // Once the row is unlocked the same add goes through.
    add("Bia", "bia", "b", "");
    EXPECT_EQ(registered(), "0001 Ana:47;0002 Bia:47;");
}

TEST_F(UsersTest, AFailureHalfWayThroughTheRowsLeavesNoUser) {
    ui::ScriptedMessages boxes;
    add("Ana", "ana", "a", "");
    // Rows that an older program left behind for code 0002 ("4.1" granted,
    // "1" refused) would decide before the new user's own.
    {
        engine::Workspace other;
        other.use(station.dir.file("PER00"));
        for (const char* code : {"1", "4.1"}) {
            // Two rows for code 0002 with active "N" are left in place before any user 0002
            // exists.
            other.current()->append();
            other.current()->putText("PER_CodUSU", "0002");
            other.current()->putText("PER_CodMOD", code);
            other.current()->putText("PER_Ativo", "N");
        }
        other.current()->commit();
    }
    // The disk fills at the 3rd, 25th and 60th write into the rows: some new
    // rows are in, and a full disk cannot take them back either. They stay
    // rows of nobody until the code is taken again; the user is not written.
    for (const int writes : {3, 25, 60}) {
        test::ErrorRecorder errors;
        FullDiskFor full("PER00.DBF", writes);
        add("Bia", "bia", "b", "");
        EXPECT_FALSE(errors.errors.empty()) << writes;
        const std::string now = registered();
        // The first 21 characters are "0001 Ana:47;" plus "rows of n": Bia is not stored and rows
        // under 0002 remain.
        EXPECT_EQ(now.substr(0, 21), "0001 Ana:47;rows of n") << writes << ": " << now;
    }
    add("Bia", "bia", "b", "");
    // The final add takes code 0002 again and ends with exactly its 47 rows.
    EXPECT_EQ(registered(), "0001 Ana:47;0002 Bia:47;");
    engine::Workspace other;
    other.settings().deletedHidden = true;
    other.use(station.dir.file("PER00"));
    other.current()->setOrder(1);
    // Every visible row is active "S", so the older "N" rows for 0002 are no longer among them.
    for (other.current()->goTop(); !other.current()->eof(); other.current()->skip())
        EXPECT_EQ(other.current()->text("PER_Ativo"), "S") << other.current()->text("PER_CodUSU")
                                                          << other.current()->text("PER_CodMOD");
}

TEST_F(UsersTest, TheListShowsNoPasswordAndOrdersByCodeNameOrLogin) {
    station.addUser("0002", "Bruno", "zeca", "segredo");
    // The fifth argument "X" is what leaves Carla shown as "Inativo" in the list.
    station.addUser("0001", "Carla", "abel", "segredo", "X");
    // The callback drives the screen once it is shown and ends by pressing "Fechar", after which
    // MANUT returns.
    test::whenShown<MaintenanceScreen>([](MaintenanceScreen& screen) {
        EXPECT_EQ(screen.windowTitle(), "Manutenção de Usuários");
        EXPECT_TRUE(screen.panel()->searchBox()->hasFocus());
        QStringList headers;
        for (const auto& c : screen.grid()->columns()) headers << c->header;
        EXPECT_EQ(headers, QStringList({"Código", "Nome", "Login", "Ativo/Inativo"}));
        const auto rowText = [&] {
            QStringList cells;
            for (const auto& c : screen.grid()->columns()) cells << c->text().trimmed();
            return cells.join("|");
        };
        // The list opens in name order, so Bruno comes first though his code is higher.
        EXPECT_EQ(rowText(), "0002|Bruno|zeca|Ativo");  // by name
        screen.panel()->radio(3)->click();
        EXPECT_EQ(screen.panel()->state().label, "Login:");
        // The login order's search text is ten characters wide.
        EXPECT_EQ(screen.panel()->state().text.size(), 10);
        screen.grid()->GoTop();
        // By login, "abel" comes before "zeca", so Carla is first.
        EXPECT_EQ(rowText(), "0001|Carla|abel|Inativo");
        for (QLabel* label : screen.findChildren<QLabel*>())
            EXPECT_FALSE(label->text().contains("segredo"));
        test::buttonCaptioned(screen, "Fechar")->click();
    });
    MANUT(users());
    // Once the screen has closed, the station's workspace holds no area.
    EXPECT_TRUE(station::workspace().areas().empty());
}

}  // namespace
}  // namespace corvane::registers
