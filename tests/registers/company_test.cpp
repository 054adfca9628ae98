// The company's data as a user edits them: what is stored, what the
// settings then say, and the firm record held by another station, missing,
// or given text too long for it.
#include "station/this_station.h"
#include "data/engine/text.h"
#include "data/engine/workspace.h"
#include "registers/data_dialog.h"
#include "registers/definitions.h"
#include "support/gui_wait.h"
#include "support/station_fixture.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace corvane::registers {
namespace {

using engine::WorkArea;

class CompanyTest : public ::testing::Test {
protected:
    // Opening EMP in the station's own workspace before each test is what lets
    // LockedMissingOrTooLong reach it later through station::workspace().area("EMP").
    void SetUp() override { station::openFiles({"EMP"}); }
    // All areas are closed first, then the check fails if any top-level widget is left, so every
    // dialog a test opens must be closed by the test.
    void TearDown() override {
        station::workspace().closeAll();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    // The firm table's records as another station reads them, field by field.
    std::vector<std::map<std::string, std::string>> records() {
        // A separate Workspace stands in for another station, so the values come from what was
        // written to the file and not from the station's own open area.
        engine::Workspace other;
        // With deleted records hidden, goTop and skip pass over them, so the size checks count
        // only live records, including after the firm record is deleted and saved again.
        other.settings().deletedHidden = true;
        other.use(station.dir.file("EMP00"));
        WorkArea& a = *other.current();
        std::vector<std::map<std::string, std::string>> out;
        for (a.goTop(); !a.eof(); a.skip()) {
            std::map<std::string, std::string> record;
            // stored() gives the raw field text, so tests compare against fixed-width cp1252 bytes
            // built by padded() rather than against the typed UTF-8.
            for (const engine::FieldDescriptor& f : a.fields()) record[f.name] = a.stored(f.name);
            out.push_back(record);
        }
        return out;
    }

    // Opens the dialog, lets fill() type, presses "Gravar" (or not) and
    // answers the boxes; they are returned.
    std::vector<ui::ShownMessage> edit(const std::function<void(DataDialog&)>& fill,
                                       bool save = true, bool staysOpen = false) {
        // Every message box shown while this object lives is recorded in boxes.shown, which is
        // returned once the dialog is closed.
        ui::ScriptedMessages boxes;
        DataDialog dialog(company(), Mode::Alterar, nullptr, nullptr);
        dialog.show();
        dialog.activateWindow();
        // Waiting for activation and settling focus before fill runs lets the first test check
        // which input holds focus when the dialog opens.
        EXPECT_TRUE(test::waitActive(&dialog));
        test::settleFocus();
        fill(dialog);
        if (save) dialog.actionButton()->click();
        // A successful save hides the dialog. Without saving, or when the save fails and staysOpen
        // is passed, it must still be visible.
        EXPECT_EQ(dialog.isVisible(), !save || staysOpen);
        // Closed in every case so TearDown finds no top-level widget left.
        dialog.close();
        return boxes.shown;
    }

    static ui::VoTget* text(DataDialog& dialog, const char* field) {
        // qobject_cast yields null for inputs that are not a VoTget; EMP_OBS is a QPlainTextEdit
        // and is reached through input() instead.
        return qobject_cast<ui::VoTget*>(dialog.input(field));
    }

    test::StationFixture station;
};

// Converts to cp1252 and resizes to the field width, padding with spaces or cutting longer text.
// For example, "Maringá" is 7 cp1252 bytes and gets 23 spaces to reach 30.
std::string padded(const char* utf8, int width) {
    std::string bytes = engine::cp1252FromUtf8(utf8);
    bytes.resize(std::size_t(width), ' ');
    return bytes;
}

TEST_F(CompanyTest, SavedAsTypedAndAtOnceInTheSettings) {
    station.logIn(QStringLiteral("0001"));
    // Logging is switched on so the check against LOG00 further down shows that this save still
    // writes no log line.
    station::settings().access.log = QStringLiteral("S");  // logging on: still no line
    const std::vector<ui::ShownMessage> shown = edit([](DataDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Alteração dos Dados da Empresa");
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
        EXPECT_TRUE(labels.contains("Dados da Empresa"));
        // The company screen has no code field and no clear button.
        EXPECT_EQ(dialog.codeField(), nullptr);
        EXPECT_EQ(dialog.clearButton(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), dialog.input("EMP_Nome"));
        // The dialog opens on the stored default name.
        EXPECT_EQ(text(dialog, "EMP_Nome")->text(), "AQUI O NOME DE SUA EMPRESA");
        const std::pair<const char*, const char*> typed[] = {{"EMP_Nome", "Açougue São Jorge Ltda"},
                                                             {"EMP_CNPJ", "12.345.678/0001-90"},
                                                             {"EMP_Ender", "Rua Ceará, 45"},
                                                             {"EMP_Bairro", "Centro"},
                                                             {"EMP_Cid", "Maringá"},
                                                             {"EMP_UF", "PR"},
                                                             {"EMP_Fone", "(44) 3222-0000"},
                                                             {"EMP_Email", "acougue@sjorge.com.br"},
                                                             {"EMP_HomeP", "www.sjorge.com.br"}};
        for (const auto& [field, value] : typed)
            text(dialog, field)->setText(QString::fromUtf8(value));
        qobject_cast<QPlainTextEdit*>(dialog.input("EMP_OBS"))
            ->setPlainText(QStringLiteral("Aberto aos domingos."));
    });
    // A successful save shows exactly one box, an information message.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, ui::MessageKind::Information);
    EXPECT_EQ(shown[0].text, "Dados Atualizados com Sucesso");
    EXPECT_EQ(shown[0].title, "Informação");

    const auto stored = records();
    ASSERT_EQ(stored.size(), 1u);
    // The code stays "001"; the typed fields are stored padded to their widths of 80, 30 and 300.
    EXPECT_EQ(stored[0].at("EMP_CODIGO"), "001");
    EXPECT_EQ(stored[0].at("EMP_NOME"), padded("Açougue São Jorge Ltda", 80));
    EXPECT_EQ(stored[0].at("EMP_CID"), padded("Maringá", 30));
    EXPECT_EQ(stored[0].at("EMP_OBS"), padded("Aberto aos domingos.", 300));
    EXPECT_EQ(stored[0].at("EMP_VALID"), "20010101");  // no screen touches it
    // The settings hold the new values at once, as UTF-8 and without the padding.
    const station::Settings& s = station::settings();
    EXPECT_EQ(s.company.name, "Açougue São Jorge Ltda");
    EXPECT_EQ(s.company.address, "Rua Ceará, 45");
    EXPECT_EQ(s.company.homePage, "www.sjorge.com.br");
    EXPECT_EQ(s.company.remarks, "Aberto aos domingos.");
    {
        // Read through a separate workspace, the log file still has zero records even with logging
        // on.
        engine::Workspace other;
        other.use(station.dir.file("LOG00"));
        EXPECT_EQ(other.current()->recCount(), 0u);
    }

    // Every field cleared: blanks are stored, nothing is required.
    edit([](DataDialog& dialog) {
        for (const char* field : {"EMP_Nome", "EMP_CNPJ", "EMP_Ender", "EMP_Bairro", "EMP_Cid",
                                  "EMP_UF", "EMP_Fone", "EMP_Email", "EMP_HomeP"})
            text(dialog, field)->setText({});
        qobject_cast<QPlainTextEdit*>(dialog.input("EMP_OBS"))->clear();
    });
    // Clearing every field still saves, because edit() expects the dialog to close. It stores all
    // spaces, and the settings name becomes empty.
    EXPECT_EQ(records()[0].at("EMP_NOME"), std::string(80, ' '));
    EXPECT_EQ(records()[0].at("EMP_OBS"), std::string(300, ' '));
    EXPECT_EQ(station::settings().company.name, "");
}

// The rows as the screen lays them out: the name; CNPJ/CPF and address;
// district, city, UF and phone; e-mail; home page; the remarks. Nothing
// covers anything else and the Tab order follows the rows.
TEST_F(CompanyTest, TheRowsStandAsTheScreenLaysThemOut) {
    edit(
        [](DataDialog& dialog) {
            // Fields in screen order, one inner list per row, left to right.
            const std::vector<std::vector<const char*>> rows = {
                {"EMP_Nome"},
                {"EMP_CNPJ", "EMP_Ender"},
                {"EMP_Bairro", "EMP_Cid", "EMP_UF", "EMP_Fone"},
                {"EMP_Email"},
                {"EMP_HomeP"},
                {"EMP_OBS"}};
            // The next widget Tab reaches.
            const auto nextStop = [](QWidget* w) {
                // Follows the focus chain, skipping widgets that take no Tab focus or are
                // disabled, such as labels.
                do w = w->nextInFocusChain();
                while (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled());
                return w;
            };
            int above = -1;
            QWidget* previous = nullptr;
            for (const auto& row : rows) {
                // Each row's top is taken from its first field and must be strictly below the row
                // above.
                const int y = dialog.input(row.front())->geometry().top();
                EXPECT_GT(y, above) << row.front();
                above = y;
                for (const char* field : row) {
                    QWidget* input = dialog.input(field);
                    // Every field in a row shares its top and lies wholly inside the dialog. Tab
                    // from the previous field, across rows too, must land on it.
                    EXPECT_EQ(input->geometry().top(), y) << field;
                    EXPECT_TRUE(dialog.rect().contains(input->geometry())) << field;
                    if (previous) {
                        EXPECT_EQ(nextStop(previous), input) << field;
                    }
                    previous = input;
                }
            }
            // Only visible labels and single-line inputs are checked against each other for
            // overlap, pair by pair.
            QList<QWidget*> shown;
            for (QWidget* w : dialog.findChildren<QWidget*>())
                if ((qobject_cast<QLabel*>(w) || qobject_cast<ui::VoTget*>(w)) && w->isVisible())
                    shown << w;
            const auto named = [](QWidget* w) {
                auto* label = qobject_cast<QLabel*>(w);
                // In the failure message, a label shows its text and an input shows its content in
                // brackets.
                return label ? label->text().toStdString()
                             : "[" + qobject_cast<ui::VoTget*>(w)->text().toStdString() + "]";
            };
            for (qsizetype i = 0; i < shown.size(); ++i)
                for (qsizetype j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                        << named(shown[i]) << " over " << named(shown[j]);
        },
        false);
}

TEST_F(CompanyTest, ClosedWithoutSavingLeavesTheRecordAsItWas) {
    // The record is taken before the edit and compared after; the dialog is closed without
    // pressing the button, so no box appears.
    const auto before = records();
    const auto shown =
        edit([](DataDialog& dialog) { text(dialog, "EMP_Nome")->setText("Outra"); }, false);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(records(), before);
}

// Held elsewhere, missing, or given remarks longer than the field: the user
// is told, nothing is half written, and the dialog keeps what was typed.
TEST_F(CompanyTest, LockedMissingOrTooLong) {
    {
        // Another workspace locks the firm record, so the save must fail with a warning. The
        // dialog stays open and the name keeps its stored value.
        engine::Workspace other;
        other.use(station.dir.file("EMP00"));
        other.current()->goTop();
        ASSERT_TRUE(other.current()->rlock());
        const auto shown =
            edit([](DataDialog& dialog) { text(dialog, "EMP_Nome")->setText("Nova"); }, true, true);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, ui::MessageKind::Warning);
        EXPECT_EQ(shown[0].text, "Não Consegui Gravar, tente novamente");
        EXPECT_EQ(shown[0].title, "Erro !");
        EXPECT_EQ(records()[0].at("EMP_NOME"), padded("AQUI O NOME DE SUA EMPRESA", 80));
    }

    auto shown = edit(
        [](DataDialog& dialog) {
            // 301 characters is one more than EMP_OBS holds, which leads to two boxes: the field's
            // limit message and the refusal on save.
            qobject_cast<QPlainTextEdit*>(dialog.input("EMP_OBS"))->setPlainText(QString(301, 'x'));
        },
        true, true);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Nesse campo são aceitos apenas        300 Caracteres");
    EXPECT_EQ(shown[1].text,
              "O campo Observações aceita apenas 300 caracteres; encurte o texto para poder "
              "gravar.");
    // Nothing is written, so the remarks stay blank.
    EXPECT_EQ(records()[0].at("EMP_OBS"), std::string(300, ' '));

    {
        // The firm record is deleted through the station's own area: locked, deleted, committed
        // and unlocked in that order.
        WorkArea& emp = *station::workspace().area("EMP");
        emp.goTop();
        ASSERT_TRUE(emp.rlock());
        emp.deleteRecord();
        emp.commit();
        emp.unlock();
    }
    // With no record, the dialog opens with an empty name. Saving recreates the record with code
    // "001" and leaves one live record.
    shown = edit([](DataDialog& dialog) {
        EXPECT_EQ(text(dialog, "EMP_Nome")->text(), "");
        text(dialog, "EMP_Nome")->setText("Refeita");
    });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Dados Atualizados com Sucesso");
    const auto stored = records();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at("EMP_CODIGO"), "001");
    EXPECT_EQ(stored[0].at("EMP_NOME"), padded("Refeita", 80));
}

}  // namespace
}  // namespace corvane::registers
