/*
 * Shows and saves the printer settings. current() copies the station settings and the port's
 * destination into a PrinterSettings, which the dialog's fields edit in place. save writes it back
 * to the TI section of config.ini and, when it has changed, the port's destination to [PORTAS].
 * Closing with Fechar writes nothing.
 */
#include "reports/printer_settings_screen.h"

#include "station/config/configuration.h"
#include "ui/fonts.h"
#include "station/this_station.h"
#include "reports/printer_ports.h"
#include "ui/fields/choice_box.h"
#include "ui/fields/template_dialog.h"
#include "ui/fields/vo_tget.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace corvane::reports {
namespace {

// The list texts of the two kinds; only their first letter, T or G, is stored.
const QString kTextKind = QStringLiteral("Texto(Matriciais)");
const QString kGraphicKind = QStringLiteral("Gráfica(Jato de Tinta/Laser)");
const QString kSizePicture = QStringLiteral("@E 999.99");

struct PrinterSettings {
    QString kind;  // as the list shows it
    QString port;
    QString destination;
    QString logo;  // "S" or "N"
    QString logoPath;
    double width = 0;
    double height = 0;
};

PrinterSettings current() {
    const station::Settings& s = station::settings();
    PrinterSettings p;
    // Any stored kind not starting with T is shown as graphic.
    p.kind = s.printer.kind.startsWith(u'T') ? kTextKind : kGraphicKind;
    // A blank port is shown as the first offered one, LPT1.
    p.port = s.printer.port.trimmed().isEmpty() ? offeredPorts().first() : s.printer.port.trimmed();
    p.destination = portDestination(p.port, station::workingFolder()).target;
    // Cut or padded to one character, so an empty setting shows as a blank.
    p.logo = s.printer.headerPicture.left(1).leftJustified(1, u' ');
    p.logoPath = s.printer.picturePath;
    p.width = s.printer.pictureWidth;
    p.height = s.printer.pictureHeight;
    return p;
}

// The sizes are written with a decimal point, which the reading of
// config.ini takes as one, so that 16,50 cm comes back as 16,50.
QString sizeText(double size) { return QString::number(size, 'f', 2); }

bool save(const PrinterSettings& p) {
    station::Settings& s = station::settings();
    const QString& folder = station::workingFolder();
    const QString kind = p.kind == kTextKind ? QStringLiteral("T") : QStringLiteral("G");
    QString width, height;
    // &= evaluates every write even after one has failed, so each key is attempted, and the result
    // is false if any of them failed.
    bool written = station::GRAVARINI(folder, QStringLiteral("TI"), QStringLiteral("TG"), kind, s.printer.kind);
    written &= station::GRAVARINI(folder, QStringLiteral("TI"), QStringLiteral("PORTA"), p.port, s.printer.port);
    written &= station::GRAVARINI(folder, QStringLiteral("TI"), QStringLiteral("IMPRIMIRI"), p.logo,
                              s.printer.headerPicture);
    written &= station::GRAVARINI(folder, QStringLiteral("TI"), QStringLiteral("PATHIMAGEM"), p.logoPath,
                              s.printer.picturePath);
    // The settings hold the sizes as numbers, so the text written for them goes to local strings
    // and the numbers are set directly below.
    written &= station::GRAVARINI(folder, QStringLiteral("TI"), QStringLiteral("LIMAGEM"),
                              sizeText(p.width), width);
    written &= station::GRAVARINI(folder, QStringLiteral("TI"), QStringLiteral("AIMAGEM"),
                              sizeText(p.height), height);
    s.printer.pictureWidth = p.width;
    s.printer.pictureHeight = p.height;
    // The destination is written only when it differs from what config.ini gives now, so a port
    // left at its default gets no explicit key.
    if (p.destination.trimmed() != portDestination(p.port, folder).target)
        written &= setPortDestination(p.port, p.destination, folder);
    return written;
}

}  // namespace

void TIPOI() {
    PrinterSettings p = current();
    const ui::Fonts& fonts = ui::fonts();
    ui::TemplateDialog dialog(QStringLiteral("Configuração de Tipo de Impressão"), {330, 172},
                              fonts.OFONTEPADRAO, QApplication::activeWindow());
    dialog.addTitleLine(QStringLiteral("Configuração de Tipo de Impressão"), fonts.OFONTETITULO);

    dialog.addLabel(QStringLiteral("Tipo da Impressora"), {8, 26, 110, 10});
    auto* kind = dialog.place(new ui::ChoiceBox(&p.kind, {kTextKind, kGraphicKind}),
                              {120, 24, 140, 14});
    dialog.addLabel(QStringLiteral("Porta"), {8, 44, 110, 10});
    QStringList ports = offeredPorts();
    // A stored port that is not offered, such as COM1, is added so the box can show it.
    if (!ports.contains(p.port)) ports.append(p.port);
    auto* port = dialog.place(new ui::ChoiceBox(&p.port, ports), {120, 42, 50, 14});
    dialog.addLabel(QStringLiteral("Destino:"), {176, 44, 30, 10});
    auto* destination = dialog.place(new QComboBox, {208, 42, 114, 14});
    destination->setEditable(true);
    // Refills the destinations for the port now chosen and resets p.destination to that port's
    // configured target. The reset is needed because refilling the editable box can change its
    // text, which the handler below copies into p.destination. It runs again whenever the port
    // changes.
    const auto offerDestinations = [&p, destination] {
        destination->clear();
        destination->addItems(offeredDestinations(p.port, station::workingFolder()));
        p.destination = portDestination(p.port, station::workingFolder()).target;
        destination->setCurrentText(p.destination);
    };
    offerDestinations();
    QObject::connect(destination, &QComboBox::currentTextChanged,
                     [&p](const QString& text) { p.destination = text; });
    QObject::connect(port, &QComboBox::currentTextChanged, offerDestinations);
    // Port and destination apply only to text printers, so they are disabled for the graphic kind.
    const auto enablePort = [&p, port, destination] {
        port->setEnabled(p.kind == kTextKind);
        destination->setEnabled(p.kind == kTextKind);
    };
    enablePort();
    QObject::connect(kind, &QComboBox::currentTextChanged, enablePort);

    dialog.addLabel(QStringLiteral("No Cabeçalho da Impressão com Impressora Jato de Tinta/Laser "
                                   "deseja imprimir um logotipo (S/N):"),
                    {8, 60, 260, 20})
        ->setWordWrap(true);
    auto* logo = dialog.place(new ui::VoTget(&p.logo, QStringLiteral("@!")), {272, 64, 14, 12});
    // Only S or N passes the field's check.
    logo->setCheck([&p] { return p.logo == QStringLiteral("S") || p.logo == QStringLiteral("N"); });

    dialog.addLabel(QStringLiteral("Pasta e Nome do Logotipo:"), {8, 88, 110, 10});
    auto* path = dialog.place(new ui::VoTget(&p.logoPath), {120, 86, 180, 12});
    path->setDisabledLegible(true);
    dialog.addButton(QString(), ui::BMPBUSCAR, {304, 85, 18, 14}, [&p, path] {
        const QString chosen = ui::chooseFile(
            {ui::FileDialogKind::Open,
             QStringLiteral("Escolha o Arquivo que será usado no lugar do cabeçalho"),
             station::workingFolder(), QStringLiteral("*.bmp")});
        // A cancelled choice keeps the previous path.
        if (chosen.isEmpty()) return;
        path->setText(chosen);
        p.logoPath = chosen;
    });

    dialog.addLabel(QStringLiteral("Largura do Logotipo em CM:"), {8, 106, 110, 10});
    auto* width = dialog.place(new ui::VoTget(&p.width, kSizePicture), {120, 104, 40, 12});
    dialog.addLabel(QStringLiteral("Altura do Logotipo em CM:"), {8, 124, 110, 10});
    auto* height = dialog.place(new ui::VoTget(&p.height, kSizePicture), {120, 122, 40, 12});
    for (QWidget* field : {static_cast<QWidget*>(kind), static_cast<QWidget*>(port),
                           static_cast<QWidget*>(destination), static_cast<QWidget*>(logo),
                           static_cast<QWidget*>(path), static_cast<QWidget*>(width),
                           static_cast<QWidget*>(height)})
        field->setFont(fonts.OFONTEGETS);

    // A failed save names the path of config.ini and leaves the dialog open for another try; a
    // successful one confirms and closes it.
    dialog.addButton(QStringLiteral("Gravar"), ui::BMPGRAVAR, {90, 148, 70, 17}, [&] {
        if (!save(p)) {
            ui::warning(QStringLiteral("Não foi possível gravar as configurações em %1.")
                            .arg(station::configPath(station::workingFolder())),
                        QStringLiteral("Erro"));
            return;
        }
        ui::showMessage(ui::MessageKind::Information, QStringLiteral("Dados Alterados com Sucesso"),
                        QString());
        dialog.accept();
    });
    // Rejecting discards p, and nothing has been written.
    dialog.addButton(QStringLiteral("Fechar"), ui::BMPFECHAR, {170, 148, 70, 17},
                     [&dialog] { dialog.reject(); });
    dialog.exec();
}

}  // namespace corvane::reports
