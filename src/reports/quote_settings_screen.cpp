/*
 * CONFIG_ORC shows the quote configuration dialog over a local QuoteSettings copy of the station's
 * receipt settings. Only "Gravar" writes the values, through save, to the CONFIGORC section of
 * config.ini and into the station settings. The field checks accept columns of 40, 48 or 80, item
 * lines of 1 or 2, and an observation of S or N.
 */
#include "reports/quote_screens.h"

#include "station/config/configuration.h"
#include "ui/fonts.h"
#include "station/this_station.h"
#include "ui/fields/template_dialog.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QLabel>

namespace corvane::reports {
namespace {

const QString kSection = QStringLiteral("CONFIGORC");

// Three values are kept as the text typed into their fields. feedLines is the only number.
struct QuoteSettings {
    QString columns;  // "40", "48", "80"
    double feedLines = 0;
    QString itemLines;    // "1", "2"
    QString observation;  // "S", "N"
};

// GRAVA_CORC: each value to config.ini and to its setting.
bool save(const QuoteSettings& q) {
    station::Settings& s = station::settings();
    const QString& folder = station::workingFolder();
    QString feedLines;
    bool written = station::GRAVARINI(folder, kSection, QStringLiteral("COLORC"), q.columns, s.receipt.columns);
    written &= station::GRAVARINI(folder, kSection, QStringLiteral("LINORC"),
                              QString::number(long(q.feedLines)), feedLines);
    written &= station::GRAVARINI(folder, kSection, QStringLiteral("CORC12"), q.itemLines, s.receipt.linesPerItem);
    written &= station::GRAVARINI(folder, kSection, QStringLiteral("OBSORC"), q.observation, s.receipt.printRemarks);
    s.receipt.feedLines = feedLines.toLong();
    return written;
}

}  // namespace

void CONFIG_ORC() {
    const station::Settings& s = station::settings();
    // The current values are trimmed and fitted to their fields: columns take 2 characters and the
    // others 1, with longer values cut. For example, " 80 " becomes "80".
    QuoteSettings q{s.receipt.columns.trimmed().leftJustified(2, u' ', true), double(s.receipt.feedLines),
                    s.receipt.linesPerItem.trimmed().leftJustified(1, u' ', true),
                    s.receipt.printRemarks.trimmed().leftJustified(1, u' ', true)};
    const ui::Fonts& fonts = ui::fonts();
    ui::TemplateDialog dialog(QStringLiteral("Configuração de Orçamentos"), {330, 146},
                              fonts.OFONTEPADRAO, QApplication::activeWindow());
    dialog.addTitleLine(QStringLiteral("Configuração de Orçamentos"), fonts.OFONTETITULO);
    // top is the y of the next row. Each row places its label and field, then moves down 24.
    int top = 24;
    const auto row = [&](const QString& label, ui::VoTget* field, int width) {
        dialog.addLabel(label, {8, top, 270, 20})->setWordWrap(true);
        dialog.place(field, {284, top + 4, width, 12});
        field->setFont(fonts.OFONTEGETS);
        top += 24;
        return field;
    };
    row(QStringLiteral("Imprimir o Orçamento em quantas colunas (40/48/80):"),
        new ui::VoTget(&q.columns, QStringLiteral("99")), 20)
        ->setCheck([&q] {
            return q.columns == QStringLiteral("40") || q.columns == QStringLiteral("48") ||
                   q.columns == QStringLiteral("80");
        });
    row(QStringLiteral("Quantas linhas pular depois da impressão do Orçamento de 40 ou 48 colunas:"),
        new ui::VoTget(&q.feedLines, QStringLiteral("99")), 20);
    row(QStringLiteral("Na Impressão do Orçamento, imprimir os produtos em 1 ou 2 linhas (1/2):"),
        new ui::VoTget(&q.itemLines), 14)
        ->setCheck([&q] { return q.itemLines == QStringLiteral("1") || q.itemLines == QStringLiteral("2"); });
    row(QStringLiteral("Deseja Imprimir a Observação na Impressão do Orçamento(S/N):"),
        new ui::VoTget(&q.observation, QStringLiteral("@!")), 14)
        ->setCheck([&q] {
            return q.observation == QStringLiteral("S") || q.observation == QStringLiteral("N");
        });
    // When the save fails, the dialog stays open with the typed values. Only a successful save
    // closes it.
    dialog.addButton(QStringLiteral("Gravar"), ui::BMPGRAVAR, {90, top + 4, 70, 17}, [&] {
        if (!save(q)) {
            ui::warning(QStringLiteral("Não foi possível gravar as configurações em %1.")
                            .arg(station::configPath(station::workingFolder())),
                        QStringLiteral("Erro"));
            return;
        }
        ui::information(QStringLiteral("Configurações Gravadas com Sucesso !"),
                        QStringLiteral("Informação"));
        dialog.accept();
    });
    dialog.addButton(QStringLiteral("Fechar"), ui::BMPFECHAR, {170, top + 4, 70, 17},
                     [&dialog] { dialog.reject(); });
    dialog.exec();
}

}  // namespace corvane::reports
