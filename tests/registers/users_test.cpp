// The user register on the shared screens: its checks and messages, the
// password kept exactly as typed and never shown, and the permission rows
// that come and go with each user, whole or not at all.
#include "access/permission_catalogue.h"
#include "app/global_settings.h"
#include "app/station.h"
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
    FullDiskFor(std::string fileName, int writesLeft)
        : fileName_(std::move(fileName)), writesLeft_(writesLeft) {}

    engine::IoResult writeAt(int fd, const void* buffer, std::size_t count,
                             std::int64_t offset) override {
        if (isTheFile(fd) && writesLeft_-- <= 0) return {0, ENOSPC};
        return engine::PosixFileIo::writeAt(fd, buffer, count, offset);
    }

private:
    bool isTheFile(int fd) const {
        char path[4096];
        const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path,
                                   sizeof path - 1);
        return n > 0 && std::string(path, std::size_t(n)).ends_with("/" + fileName_);
    }

    std::string fileName_;
    int writesLeft_;
    engine::ScopedFileIo install_{*this};
};

class UsersTest : public ::testing::Test {
protected:
    void SetUp() override { app::openFiles({"USU", "PER"}); }
    void TearDown() override {
        app::workspace().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    // The data dialog over the first user by code, shown.
    static std::unique_ptr<DataDialog> onFirstUser(Mode mode) {
        WorkArea& usu = *app::workspace().area("USU");
        usu.setOrder(1);
        usu.goTop();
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
        f->selectAll();
        QTest::keyClicks(f, text);
        QTest::keyClick(f, Qt::Key_Tab);
        test::settleFocus();
    }

    // A user added through the data dialog; the dialog's state is left for
    // the caller to look at through `check`.
    void add(const QString& name, const QString& login, const QString& password,
             const QString& again, const std::function<void(DataDialog&)>& check = {}) {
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
            out += code + " " + usu.text("USU_Nome") + ":" + std::to_string(rows[code]) + ";";
            rows.erase(code);
        }
        for (const auto& [code, count] : rows)
            out += "rows of nobody " + code + ":" + std::to_string(count) + ";";
        return out;
    }

    test::StationFixture station;
};

TEST_F(UsersTest, ANewUserIsStoredAsTypedWithTheWholeCatalogueGranted) {
    ui::ScriptedMessages boxes;
    add(QStringLiteral("Conceição Araújo"), "Ceca", "Ab c9", "Ab c9", [](DataDialog& dialog) {
        EXPECT_EQ(dialog.codeField()->text(), "0002");  // ready for the next one
        EXPECT_EQ(field(dialog, "USU_Nome")->text().trimmed(), "");
        EXPECT_EQ(field(dialog, "USU_Senha")->text().trimmed(), "");
        EXPECT_EQ(field(dialog, "USU_Senha2")->text().trimmed(), "");
        EXPECT_EQ(field(dialog, "USU_Senha")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(field(dialog, "USU_Senha2")->echoMode(), QLineEdit::Password);
        field(dialog, "USU_Nome")->setText(QString(50, QLatin1Char('N')));
        EXPECT_EQ(dialog.form().slotOf("USU_Nome")->text, QString(50, QLatin1Char('N')));
    });
    EXPECT_TRUE(boxes.shown.empty());
    WorkArea& usu = *app::workspace().area("USU");
    usu.setOrder(1);
    usu.goTop();
    EXPECT_EQ(usu.text("USU_Codigo"), "0001");
    EXPECT_EQ(usu.text("USU_Nome"), "Conceição Araújo");
    EXPECT_EQ(usu.stored("USU_Senha"), "Ab c9     ");
    EXPECT_EQ(usu.text("USU_AI"), "A");

    engine::Workspace other;
    other.use(station.dir.file("PER00"));
    WorkArea& per = *other.current();
    const auto& catalogue = access::permissionCatalogue();
    ASSERT_EQ(per.recCount(), catalogue.size());
    for (std::uint32_t i = 0; i < catalogue.size(); ++i) {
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
        EXPECT_EQ(field(dialog, "USU_Senha2")->text().trimmed(), "");
        EXPECT_EQ(dialog.codeField()->text(), "0001");  // nothing saved
        test::settleFocus();
        EXPECT_TRUE(field(dialog, "USU_Senha2")->hasFocus());

        // Leaving the repeated field compares too, and lets it go.
        type(dialog, "USU_Senha2", "abx");
        EXPECT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(field(dialog, "USU_Senha2")->text().trimmed(), "");
    });
    EXPECT_EQ(registered(), "");
    add("Ana", "ana", "abc", "");  // no confirmation, no question
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(registered(), "0001 Ana:47;");

    // Changing: both fields hold the stored password.
    const auto dialog = onFirstUser(Mode::Alterar);
    DataDialog& change = *dialog;
    EXPECT_EQ(change.form().slotOf("USU_Senha2")->text.trimmed(), "abc");
    EXPECT_EQ(field(change, "USU_Senha2")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(field(change, "USU_Nome")->hasFocus());
    field(change, "USU_Nome")->setText("Ana Maria");
    change.actionButton()->click();
    EXPECT_FALSE(change.isVisible());
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(registered(), "0001 Ana Maria:47;");  // the rows stay with the user
}

TEST_F(UsersTest, ASameNameOrLoginIsAskedAboutOnlyWhenAdding) {
    station.addUser("0001", "Ana", "ana", "x");
    int asked = 0;
    ui::Answer answer = ui::Answer::No;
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
        EXPECT_EQ(boxes.shown.back().text,
                  "Já Existe um Usuário com esse Nome, deseja cadastrar outro com a mesmo Nome ?");
        EXPECT_EQ(field(dialog, "USU_Nome")->text().trimmed(), "");  // "No" empties it
        test::settleFocus();
        EXPECT_TRUE(field(dialog, "USU_Nome")->hasFocus());
        type(dialog, "USU_Nome", "Ana M");  // only the whole name asks
        EXPECT_EQ(asked, 1);
        type(dialog, "USU_Login", "ana");
        EXPECT_EQ(
            boxes.shown.back().text,
            "Já Existe um Usuário com esse Login, deseja cadastrar outro com a mesmo Login ?");
        EXPECT_EQ(field(dialog, "USU_Login")->text().trimmed(), "");
        answer = ui::Answer::Yes;
        type(dialog, "USU_Login", "ana");
        EXPECT_EQ(asked, 3);
        EXPECT_EQ(field(dialog, "USU_Login")->text().trimmed(), "ana");  // a shared login
        dialog.close();
    }
    const auto dialog = onFirstUser(Mode::Alterar);
    DataDialog& change = *dialog;
    type(change, "USU_Nome", "Ana");
    type(change, "USU_Login", "ana");
    EXPECT_EQ(asked, 3);
    change.close();
}

TEST_F(UsersTest, DeletingAUserTakesAllItsRowsAndNoOtherUsers) {
    ui::ScriptedMessages boxes;
    add("Ana", "ana", "a", "");
    add("Bia", "bia", "b", "");
    EXPECT_EQ(registered(), "0001 Ana:47;0002 Bia:47;");
    const auto dialog = onFirstUser(Mode::Excluir);
    DataDialog& remove = *dialog;
    EXPECT_EQ(remove.windowTitle(), "Exclusão de Usuários");
    EXPECT_EQ(remove.clearButton(), nullptr);
    EXPECT_TRUE(remove.closeButton()->hasFocus());
    EXPECT_FALSE(remove.input("USU_AI")->isEnabled());
    EXPECT_FALSE(field(remove, "USU_Senha2")->isEnabled());
    remove.actionButton()->click();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(registered(), "0002 Bia:47;");
}

TEST_F(UsersTest, RowsHeldByAnotherStationLeaveTheUserAsItWas) {
    ui::ScriptedMessages boxes;
    add("Ana", "ana", "a", "");
    engine::Workspace other;
    other.use(station.dir.file("PER00"));
    other.current()->goTo(5);
    ASSERT_TRUE(other.current()->rlock());  // a flip under way there

    add("Bia", "bia", "b", "", [&](DataDialog& dialog) {
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Não Consegui Gravar, tente novamente");
        EXPECT_EQ(boxes.shown[0].title, "Erro !");
        EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::Warning);
        EXPECT_EQ(field(dialog, "USU_Nome")->text().trimmed(), "Bia");  // kept for a retry
    });
    {
        const auto remove = onFirstUser(Mode::Excluir);
        remove->actionButton()->click();
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].text, "Não Consegui Excluir, tente novamente");
        EXPECT_TRUE(remove->isVisible());
        remove->close();
    }
    EXPECT_EQ(registered(), "0001 Ana:47;");
    other.current()->unlock();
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
        EXPECT_EQ(now.substr(0, 21), "0001 Ana:47;rows of n") << writes << ": " << now;
    }
    add("Bia", "bia", "b", "");
    EXPECT_EQ(registered(), "0001 Ana:47;0002 Bia:47;");
    engine::Workspace other;
    other.settings().deletedHidden = true;
    other.use(station.dir.file("PER00"));
    other.current()->setOrder(1);
    for (other.current()->goTop(); !other.current()->eof(); other.current()->skip())
        EXPECT_EQ(other.current()->text("PER_Ativo"), "S") << other.current()->text("PER_CodUSU")
                                                          << other.current()->text("PER_CodMOD");
}

TEST_F(UsersTest, TheListShowsNoPasswordAndOrdersByCodeNameOrLogin) {
    station.addUser("0002", "Bruno", "zeca", "segredo");
    station.addUser("0001", "Carla", "abel", "segredo", "X");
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
        EXPECT_EQ(rowText(), "0002|Bruno|zeca|Ativo");  // by name
        screen.panel()->radio(3)->click();
        EXPECT_EQ(screen.panel()->state().label, "Login:");
        EXPECT_EQ(screen.panel()->state().text.size(), 10);
        screen.grid()->GoTop();
        EXPECT_EQ(rowText(), "0001|Carla|abel|Inativo");
        for (QLabel* label : screen.findChildren<QLabel*>())
            EXPECT_FALSE(label->text().contains("segredo"));
        test::buttonCaptioned(screen, "Fechar")->click();
    });
    MANUT(users());
    EXPECT_TRUE(app::workspace().areas().empty());
}

}  // namespace
}  // namespace corvane::registers
