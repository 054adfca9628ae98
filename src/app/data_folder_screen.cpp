/*
 * Edits and tests this station's data folder prefix. CAMINHO_DADOS edits a copy of the running
 * prefix, cut and padded to 80 characters. Gravar writes the copy through GRAVARINI and only on
 * success puts the saved value into the running settings. Testar checks the typed text with
 * TESTA_PATH, and Fechar leaves everything as it was. TESTA_PATH looks for GRC00.DBF in the folder
 * that tablePrefix makes of the text, or in the working folder when that folder comes out empty.
 */
#include "app/data_folder_screen.h"

#include "station/config/configuration.h"
#include "ui/fonts.h"
#include "station/this_station.h"
#include "data/catalogue_files.h"
#include "data/engine/file_names.h"
#include "ui/fields/template_dialog.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include <QApplication>

namespace corvane::app {
namespace {

// Width of the entry in characters; a longer prefix is cut to it when the screen opens.
constexpr int kWidth = 80;

}  // namespace

void TESTA_PATH(const QString& prefix) {
    // tablePrefix turns the text into the folder the way tables are opened, so the test looks
    // where the program would.
    const std::string folder = data::tablePrefix(prefix.toStdString());
    // An empty folder stands for the working folder, joined with a slash.
    const std::string table = (folder.empty() ? station::workingFolder().toStdString() + "/" : folder) +
                              "GRC00.DBF";
    // Resolved without regard to case, so a file stored under a different case still counts as
    // found.
    if (engine::fileExists(engine::resolveCaseInsensitive(table)))
        ui::information(QStringLiteral("Caminho Encontrado !"), QStringLiteral("Aviso"));
    else
        ui::warning(QStringLiteral("Caminho Não Encontrado, Verifique se o Caminho para a Base de "
                                   "Dados está correto !"),
                    QStringLiteral("Aviso"));
}

void CAMINHO_DADOS() {
    // A copy: the running setting changes only in the Gravar handler, after the file is written.
    QString typed = station::settings().paths.dataPrefix.left(kWidth).leftJustified(kWidth);
    const ui::Fonts& fonts = ui::fonts();
    ui::TemplateDialog dialog(QStringLiteral("Caminho da Base de Dados"), {400, 112},
                              fonts.OFONTEPADRAO, QApplication::activeWindow());
    dialog.addTitleLine(QStringLiteral("Configuração do Caminho para a Base de Dados"),
                        fonts.OFONTETITULO);
    dialog.addLabel(QStringLiteral("Digite o Caminho do Banco de Dados, se esta máquina for o "
                                   "Servidor deixe em Branco"),
                    {8, 24, 384, 10});
    auto* entry = dialog.place(new ui::VoTget(&typed), {8, 36, 384, 12});
    entry->setFont(fonts.OFONTEGETS);
    dialog.addLabel(QStringLiteral("Ex.: \\\\nomedoservidor\\nomedocompartilhamento\\"
                                   "pastaondestainstaladooprograma\\"),
                    {8, 52, 384, 10});
    dialog.addLabel(QStringLiteral("Ex.: /mnt/nomedoservidor/nomedocompartilhamento/"
                                   "pastaondestainstaladooprograma/"),
                    {8, 64, 384, 10});
    dialog.addButton(QStringLiteral("    Gravar"), ui::BMPGRAVAR, {87, 90, 70, 17}, [&] {
        // The run follows the folder only once the next start will too: a
        // setting that did not reach config.ini would send this run's
        // tables, backups and restores to one folder and the next run's to
        // another.
        QString saved;
        // GRAVARINI returns in saved the value it wrote, and that value becomes the running prefix
        // rather than the 80-character text typed.
        if (station::GRAVARINI(station::workingFolder(), QStringLiteral("DADOS"), QStringLiteral("PATH"), typed,
                      saved)) {
            station::settings().paths.dataPrefix = saved;
            ui::information(QStringLiteral("Dados Alterados com Sucesso"), QString());
            dialog.accept();
            return;
        }
        // Open still, with the folder typed, for the try again it asks for.
        ui::warning(QStringLiteral("Não Consegui Gravar, tente novamente"), QStringLiteral("Erro !"));
    });
    dialog.addButton(QStringLiteral("    Testar"), ui::BMPTESTAR, {165, 90, 70, 17},
                     [&] { TESTA_PATH(typed); });
    dialog.addButton(QStringLiteral("      Fechar"), ui::BMPFECHAR, {243, 90, 70, 17},
                     [&] { dialog.reject(); });
    dialog.exec();
}

}  // namespace corvane::app
