// The company's own data (DADOS_EMP, GRAVA_EMP): one record without a code,
// changed in one dialog. A save reaches the settings that the main window
// and the report headers read at once.
#include "registers/definitions.h"

#include "station/this_station.h"
#include "registers/data_dialog.h"
#include "ui/fields/button_bitmaps.h"
#include "ui/message_box.h"

namespace corvane::registers {
namespace {

using Kind = FormField::Kind;

// Rows of labels and inputs, one every kStep from kTop: two columns, and
// the address's district, city, UF and phone on one row of four.
constexpr int kTop = 22, kStep = 16, kLeft = 74, kRight = 270, kLeftLabel = 64, kRightLabel = 44;

FormField placed(const char* label, const char* field, int width, int row, bool right = false) {
    return formField(Kind::Text, label, field, width, 0,
                     {right ? kRight : kLeft, kTop + row * kStep, 0, 12},
                     right ? kRightLabel : kLeftLabel);
}

// One of the row of four: input at x, `size` dialog units wide.
FormField inRow(const char* label, const char* field, int width, int row, int x, int size,
                int labelWidth) {
    return formField(Kind::Text, label, field, width, 0, {x, kTop + row * kStep, size, 12},
                     labelWidth);
}

RegisterDefinition build() {
    RegisterDefinition d;
    d.alias = "EMP";
    d.code = {"EMP_Codigo", 3, {}, {}};
    d.oneRecord = true;

    ModeDescription change;
    change.mode = Mode::Alterar;
    change.title = QStringLiteral("Alteração dos Dados da Empresa");
    change.actionCaption = QStringLiteral("      Gravar");
    change.actionBitmap = ui::BMPGRAVAR;
    change.focus = {Focus::To::Field, "EMP_Nome"};
    d.modes = {change};
    d.titleLine = QStringLiteral("Dados da Empresa");
    d.dataSize = {508, 278};

    FormField remarks = formField(Kind::Memo, "Observações", "EMP_OBS", 300, 0,
                                  {kLeft, kTop + 5 * kStep, 426, 126}, kLeftLabel);
    d.fields = {
        placed("Nome da Empresa", "EMP_Nome", 80, 0),
        placed("CNPJ/CPF", "EMP_CNPJ", 18, 1),
        placed("Endereço", "EMP_Ender", 50, 1, true),
        inRow("Bairro", "EMP_Bairro", 30, 2, kLeft, 110, kLeftLabel),
        inRow("Cidade", "EMP_Cid", 30, 2, 220, 110, 28),
        inRow("UF", "EMP_UF", 2, 2, 350, 16, 12),
        inRow("Telefone", "EMP_Fone", 15, 2, 408, 92, 34),
        placed("Email", "EMP_Email", 80, 3),
        placed("Home Page", "EMP_HomeP", 80, 4),
        remarks,
    };
    d.save.cannotSave = {ui::MessageKind::Warning,
                         QStringLiteral("Não Consegui Gravar, tente novamente"),
                         QStringLiteral("Erro !")};
    d.save.afterChange = [](engine::Workspace& ws, const QString&) {
        station::readCompany(*ws.area("EMP"), station::settings().company);
        ui::information(QStringLiteral("Dados Atualizados com Sucesso"));
    };
    return d;
}

}  // namespace

const RegisterDefinition& company() {
    static const RegisterDefinition d = build();
    return d;
}

void DADOS_EMP() {
    DADOS(company(), Mode::Alterar, nullptr);
    station::workspace().closeAll();
}

}  // namespace corvane::registers
