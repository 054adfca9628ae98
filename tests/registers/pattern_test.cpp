// What the pattern carries for the registers still to come, on two small
// declarations of this test: a users-like register (password and choice
// fields, a check on leaving, a check before saving, rows added and removed
// with the user, "Limpar") and a clients-like one (pages, date, mask, check
// box, a looked-up code, page jumps, extra keys, adding from outside).
#include "station/this_station.h"
#include "data/text_seek.h"
#include "registers/data_dialog.h"
#include "registers/definitions.h"
#include "business/registers/record_operations.h"
#include "support/gui_wait.h"
#include "support/station_fixture.h"
#include "ui/fields/button_bitmaps.h"
#include "ui/fields/check_field.h"
#include "ui/fields/choice_box.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace corvane::registers {
namespace {

using engine::WorkArea;

// Fills in kind, label, table field, width and page, where page 0 is the first tab. Every other
// member keeps its default.
FormField field(FormField::Kind kind, const char* label, const char* name, int width,
                int page = 0) {
    FormField f;
    f.kind = kind;
    f.label = QString::fromUtf8(label);
    f.field = name;
    f.width = width;
    f.page = page;
    return f;
}

std::vector<ModeDescription> modes(const char* name) {
    const QString n = QString::fromUtf8(name);
    // The add mode sets the list caption, bitmaps and window title ("Inclusão de " plus the name),
    // a Gravar action and a log text. It sends the focus to the code, steps the grid Top, Down and
    // Up when it closes, and shows a clear button.
    ModeDescription add{Mode::Incluir, QStringLiteral("    Novo"), ui::BMPNOVO, {},
                        QStringLiteral("Inclusão de ") + n, QStringLiteral("    Gravar"),
                        ui::BMPGRAVAR, QStringLiteral("Novo:"), {Focus::To::Code, {}},
                        {GridStep::Top, GridStep::Down, GridStep::Up}, true};
    // The outside mode is the add mode with no list caption and no grid steps on close. The dialog
    // is opened directly in the clients test.
    ModeDescription outside = add;
    outside.mode = Mode::NovoFora;
    outside.listCaption.clear();
    outside.onClose.clear();
    ModeDescription remove = add;
    remove.mode = Mode::Excluir;
    remove.actionCaption = QStringLiteral("    Excluir");
    remove.logText = QStringLiteral("Exclusão:");
    // The remove mode starts focused on Close and has no Limpar button, as the users test checks.
    remove.focus = {Focus::To::Close, {}};
    remove.clearButton = false;
    return {add, outside, remove};
}

RegisterDefinition usersLike() {
    RegisterDefinition d;
    d.alias = "USU";
    // Four digits wide, so the first new code reads "0001".
    d.code = {"USU_Codigo", 4, QStringLiteral("Código"), {}};
    // Order 1 is by code and order 2 by name. The name check below switches to order 2.
    d.orders = {{QStringLiteral("Código"), 1, QStringLiteral("Código:"), 4, 4, {}, {}},
                {QStringLiteral("Nome"), 2, QStringLiteral("Nome:"), 50, 0, {}, {}}};
    d.modes = modes("Usuários");
    d.dataSize = {446, 116};
    FormField name = field(FormField::Kind::Text, "Nome", "USU_Nome", 50);
    // The duplicate-name question: only an identical name asks.
    name.validate = [](DataDialog& dialog) {
        WorkArea& usu = *station::workspace().area("USU");
        const int order = usu.indexOrd();
        usu.setOrder(2);
        FormSlot& slot = *dialog.form().slotOf("USU_Nome");
        if (data::seekWhole(usu, slot.text.toStdString(), 50) &&
            !ui::askNo(QStringLiteral("Já Existe um Usuário com esse Nome"),
                       QStringLiteral("Confirmação"))) {
            slot.text = QString(50, QLatin1Char(' '));
            dialog.refreshInputs();
        }
        usu.setOrder(order);
        return true;
    };
    FormField again = field(FormField::Kind::Password, "Repita a Senha", "Senha2", 10);
    // Kept off the table: the repeated password lives only on the form, for the check before
    // saving.
    again.inTable = false;
    FormField active = field(FormField::Kind::Choice, "Ativo/Inativo", "USU_AI", 1);
    active.choices = {{QStringLiteral("Ativo"), QStringLiteral("A")},
                      {QStringLiteral("Inativo"), QStringLiteral("I")}};
    active.otherChoice = 1;
    d.fields = {name, field(FormField::Kind::Password, "Senha", "USU_Senha", 10), again, active};
    // Limpar puts the focus on the name.
    d.clearFocus = "USU_Nome";
    // Saving with a blank name is refused with this warning box.
    d.save.requiredField = "USU_Nome";
    d.save.required = {ui::MessageKind::Warning, QStringLiteral("O campo Nome precisa ser preenchido"),
                       QStringLiteral("Erro")};
    // A blank repeat skips the comparison altogether. A differing one warns and returns false, so
    // nothing is saved.
    d.save.beforeSave = [](DataDialog& dialog) {
        RecordForm& form = dialog.form();
        if (form.slotOf("Senha2")->text.trimmed().isEmpty() ||
            form.slotOf("Senha2")->text == form.slotOf("USU_Senha")->text)
            return true;
        ui::warning(QStringLiteral("As Senhas não conferem"), QStringLiteral("Erro"));
        return false;
    };
    // Each new user gets two PER rows, modules 1.1 and 1.2, active, under its code.
    d.save.afterAdd = [](engine::Workspace& ws, const QString& code) {
        for (const char* permission : {"1.1", "1.2"})
            appendRecord(*ws.area("PER"), [&](WorkArea& r) {
                return r.putText("PER_CodUSU", code.toStdString()) &&
                       r.putText("PER_CodMOD", permission) && r.putText("PER_Ativo", "S");
            });
    };
    // Deletes every PER row found under the code in order 1. The deleted rows then disappear from
    // permissionsOf.
    d.save.afterDelete = [](engine::Workspace& ws, const QString& code) {
        deleteEvery(*ws.area("PER"), 1, code);
    };
    return d;
}

// The F7 handler keeps a reference to the caller's counter, so that counter must outlive the
// returned definition.
RegisterDefinition clientsLike(int& f7Presses) {
    RegisterDefinition d;
    d.alias = "CLI";
    d.code = {"CLI_Codigo", 6, QStringLiteral("Código"), {8, 22, 40, 12}};
    d.orders = {{QStringLiteral("Código"), 1, QStringLiteral("Código:"), 6, 6, {}, {}},
                {QStringLiteral("Nome"), 2, QStringLiteral("Nome:"), 50, 0, {}, {}}};
    d.modes = modes("Clientes");
    d.dataSize = {526, 326};
    // Two tabs. Fields built with page 1 (CobM, TLimi, Limite) land on the second one.
    d.pages = {{QStringLiteral("Dados Cadastrais"), QStringLiteral("Dados Cadastrais")},
               {QStringLiteral("Dados Adicionais"), QStringLiteral("Dados Adicionais")}};
    FormField name = field(FormField::Kind::Text, "Nome/Razão Social", "CLI_Nome", 50);
    name.keys = {{Qt::Key_F7, [&f7Presses](DataDialog&) { ++f7Presses; }}};
    FormField since = field(FormField::Kind::Date, "D.Cadastramento", "CLI_DCad", 10);
    // The date field is filled with today's date when the dialog opens.
    since.today = true;
    FormField postCode = field(FormField::Kind::Mask, "CEP", "CLI_CEP", 10);
    // Digits typed as "12345678" are stored with the mask's characters, as "12.345-678".
    postCode.picture = QStringLiteral("99.999-999");
    FormField group = field(FormField::Kind::Code, "Grupo do Cliente", "CLI_CodGRU", 4);
    // The code is checked in GRC and its GRC_Desc kept as the looked-up text, here "5" finds
    // "Atacado". Failing that, the message is shown. The callback opens BUSCA_GRC to pick a group.
    group.lookup = Lookup{"GRC", "GRC_Desc",
                          QStringLiteral("Grupo de Cliente não Cadastrado, tente outro"),
                          [](ui::VoTget& target) { BUSCA_GRC(QStringLiteral("DadosCli"), target); }};
    // Leaving the group jumps to the check box, which turns the dialog to the second tab.
    group.leave = [](DataDialog& dialog) { dialog.goTo("CLI_CobM"); };
    FormField same = field(FormField::Kind::Check, "Mesmo Endereço dos Dados Cadastrais",
                           "CLI_CobM", 1, 1);
    FormField limit = field(FormField::Kind::Choice, "Tem Limite de Crédito", "CLI_TLimi", 1, 1);
    limit.choices = {{QStringLiteral("Não"), QStringLiteral("N")},
                     {QStringLiteral("Sim"), QStringLiteral("S")}};
    limit.otherChoice = 1;
    FormField amount = field(FormField::Kind::Number, "Limite (R$)", "CLI_Limite", 14, 1);
    // Under this picture, "1.500,00" is stored as 1500.
    amount.picture = QStringLiteral("@E 999,999,999.99");
    d.fields = {name, since, postCode, group, same, limit, amount};
    d.save.requiredField = "CLI_Nome";
    d.save.required = {ui::MessageKind::Warning,
                       QStringLiteral("O campo Nome/Razão Social precisa ser preenchido"),
                       QStringLiteral("Erro")};
    return d;
}

class PatternTest : public ::testing::Test {
protected:
    // Each test opens these four tables. TearDown closes them and expects no window left open.
    void SetUp() override { station::openFiles({"USU", "PER", "CLI", "GRC"}); }
    void TearDown() override {
        station::workspace().closeAll();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    static void show(DataDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(test::waitActive(&dialog));
        test::settleFocus();
    }
    static ui::VoTget* text(DataDialog& dialog, const std::string& name) {
        return qobject_cast<ui::VoTget*>(dialog.input(name));
    }
    static void leave(QWidget* input) {
        input->setFocus();
        QTest::keyClick(input, Qt::Key_Tab);
        test::settleFocus();
    }
    std::string permissionsOf(const char* user) {
        engine::Workspace other;
        // Deleted rows are hidden, so a user whose rows were all deleted reads as "".
        other.settings().deletedHidden = true;
        other.use(station.dir.file("PER00"));
        std::string out;
        for (other.current()->goTop(); !other.current()->eof(); other.current()->skip())
            if (other.current()->text("PER_CodUSU") == user)
                out += other.current()->text("PER_CodMOD") + ";";
        return out;
    }

    test::StationFixture station;
};

TEST_F(PatternTest, AUsersLikeRegisterChecksSavesAndKeepsItsRows) {
    const RegisterDefinition users = usersLike();
    // Every question put through a box is answered No.
    ui::ScriptedMessages boxes([](const ui::ShownMessage&) { return ui::Answer::No; });
    {
        DataDialog dialog(users, Mode::Incluir, nullptr, nullptr);
        show(dialog);
        EXPECT_EQ(dialog.codeField()->text(), "0001");
        EXPECT_EQ(text(dialog, "USU_Senha")->echoMode(), QLineEdit::Password);
        text(dialog, "USU_Nome")->setText(QStringLiteral("José Ação"));
        text(dialog, "USU_Senha")->setText("abc");
        text(dialog, "Senha2")->setText("abd");
        // The mismatch is refused before anything is written, so the next save still gets code
        // 0001.
        dialog.actionButton()->click();  // the passwords differ: nothing saved
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "As Senhas não conferem");
        text(dialog, "Senha2")->setText("abc");
        // Index 1 is Inativo, stored as "I".
        qobject_cast<ui::ChoiceBox*>(dialog.input("USU_AI"))->setCurrentIndex(1);
        dialog.actionButton()->click();
        test::settleFocus();
        // After saving, the form is ready for the next user: the code moves on and the choice is
        // back on its first entry.
        EXPECT_EQ(dialog.codeField()->text(), "0002");
        EXPECT_EQ(qobject_cast<ui::ChoiceBox*>(dialog.input("USU_AI"))->currentText(), "Ativo");

        // The same name, accents and all, asks; "No" empties it. Another
        // spelling does not ask.
        text(dialog, "USU_Nome")->setText(QStringLiteral("José Ação"));
        // Leaving runs the name check. The identical name is found, and the No answer blanks it.
        leave(text(dialog, "USU_Nome"));
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].title, "Confirmação");
        EXPECT_EQ(text(dialog, "USU_Nome")->text(), "");
        // Without the accents the bytes differ, so the whole-name seek misses and no question
        // comes.
        text(dialog, "USU_Nome")->setText(QStringLiteral("José Acao"));
        leave(text(dialog, "USU_Nome"));
        EXPECT_EQ(boxes.shown.size(), 2u);

        // "Limpar" keeps the code only.
        text(dialog, "USU_Senha")->setText("x");
        // Clears the other inputs, keeps the code and puts the focus on the name field.
        dialog.clearButton()->click();
        test::settleFocus();
        EXPECT_EQ(text(dialog, "USU_Nome")->text(), "");
        EXPECT_EQ(text(dialog, "USU_Senha")->text(), "");
        EXPECT_EQ(dialog.codeField()->text(), "0002");
        EXPECT_TRUE(text(dialog, "USU_Nome")->hasFocus());
        dialog.close();
    }
    WorkArea& usu = *station::workspace().area("USU");
    usu.setOrder(1);
    usu.goTop();
    EXPECT_EQ(usu.text("USU_Nome"), "José Ação");
    EXPECT_EQ(usu.text("USU_Senha"), "abc");
    EXPECT_EQ(usu.text("USU_AI"), "I");
    EXPECT_EQ(permissionsOf("0001"), "1.1;1.2;");

    {
        // Opens on the current record, user 0001 at the top of order 1. The action deletes it, and
        // afterDelete removes its permissions.
        DataDialog dialog(users, Mode::Excluir, nullptr, nullptr);
        show(dialog);
        EXPECT_EQ(dialog.clearButton(), nullptr);
        EXPECT_TRUE(dialog.closeButton()->hasFocus());
        EXPECT_EQ(qobject_cast<ui::ChoiceBox*>(dialog.input("USU_AI"))->currentText(), "Inativo");
        dialog.actionButton()->click();
    }
    EXPECT_EQ(permissionsOf("0001"), "");
}

TEST_F(PatternTest, AClientsLikeRegisterRunsOverPages) {
    int f7Presses = 0;
    const RegisterDefinition clients = clientsLike(f7Presses);
    {
        // The group is written from another workspace before the dialog opens, so the lookup must
        // find it in the shared file.
        engine::Workspace other;
        other.use(station.dir.file("GRC00"));
        other.current()->append();
        other.current()->putText("GRC_Codigo", "0005");
        other.current()->putText("GRC_Desc", "Atacado");
        other.current()->commit();
    }
    ui::ScriptedMessages boxes;
    {
        DataDialog dialog(clients, Mode::NovoFora, nullptr, nullptr);
        show(dialog);
        EXPECT_EQ(dialog.windowTitle(), "Inclusão de Clientes");
        EXPECT_EQ(dialog.codeField()->text(), "000001");
        EXPECT_EQ(dialog.pages()->count(), 2);
        EXPECT_EQ(text(dialog, "CLI_DCad")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        text(dialog, "CLI_Nome")->setFocus();
        QTest::keyClick(text(dialog, "CLI_Nome"), Qt::Key_F7);
        EXPECT_EQ(f7Presses, 1);
        text(dialog, "CLI_Nome")->setText(QStringLiteral("Padaria Pão Quente"));
        text(dialog, "CLI_CEP")->setText("12345678");
        ui::VoTget* group = text(dialog, "CLI_CodGRU");
        group->setText("5");
        // The lookup runs and the leave step moves to the second tab.
        leave(group);  // looked up, and off the page
        EXPECT_EQ(dialog.form().slotOf("CLI_CodGRU")->lookedUp.trimmed(), "Atacado");
        // The focus moves on a short timer, late on a busy machine.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::focusWidget() == dialog.input("CLI_CobM"); }));
        EXPECT_EQ(dialog.pages()->currentIndex(), 1);
        qobject_cast<ui::CheckField*>(dialog.input("CLI_CobM"))->setChecked(true);
        qobject_cast<ui::ChoiceBox*>(dialog.input("CLI_TLimi"))->setCurrentIndex(1);
        text(dialog, "CLI_Limite")->setText("1.500,00");
        // After saving, the dialog goes back to the first tab with the next code, 000002.
        dialog.actionButton()->click();
        EXPECT_EQ(dialog.pages()->currentIndex(), 0);  // ready for the next client
        EXPECT_EQ(dialog.codeField()->text(), "000002");
        dialog.close();
    }
    // Nothing along the way raised a box.
    EXPECT_TRUE(boxes.shown.empty());
    WorkArea& cli = *station::workspace().area("CLI");
    cli.setOrder(1);
    cli.goTop();
    EXPECT_EQ(cli.text("CLI_Nome"), "Padaria Pão Quente");
    EXPECT_EQ(cli.stored("CLI_CEP"), "12.345-678");
    EXPECT_EQ(cli.text("CLI_CodGRU"), "0005");
    EXPECT_TRUE(cli.logical("CLI_CobM"));
    EXPECT_EQ(cli.text("CLI_TLimi"), "S");
    EXPECT_EQ(cli.number("CLI_Limite"), 1500.0);
    EXPECT_EQ(cli.date("CLI_DCad"), engine::Date::today());

    // A blank credit-limit flag shows as "Sim"; viewing keeps every input shut.
    ASSERT_TRUE(cli.rlock());
    cli.putText("CLI_TLimi", " ");
    cli.commit();
    cli.unlock();
    // Opened in the remove mode only to look: the action is never pressed, so the record stays.
    DataDialog view(clients, Mode::Excluir, nullptr, nullptr);
    show(view);
    EXPECT_EQ(qobject_cast<ui::ChoiceBox*>(view.input("CLI_TLimi"))->currentText(), "Sim");
    EXPECT_FALSE(view.input("CLI_TLimi")->isEnabled());
    EXPECT_FALSE(view.input("CLI_CobM")->isEnabled());
    EXPECT_FALSE(view.pickButton("CLI_CodGRU")->isEnabled());
    EXPECT_EQ(view.form().slotOf("CLI_CodGRU")->lookedUp.trimmed(), "Atacado");
    view.close();
}

}  // namespace
}  // namespace corvane::registers
