/*
 * Lets the user pick where a report goes: screen, printer, text file or PDF, each running the
 * report and then closing the dialog. A fifth button opens the system printer dialog and remembers
 * the printer or PDF file chosen for later graphic reports, leaving this dialog open.
 */
#include "reports/print_job.h"
#include "reports/report_screens.h"

#include "ui/fonts.h"
#include "ui/fields/template_dialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace corvane::reports {
namespace {

// The system's printer dialog; the printer chosen (or the PDF file it
// prints to) takes every later graphic report.
void chooseGraphicPrinter(QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    const PrinterChoice& current = printerChoice();
    // Preselects the printer remembered earlier, if there is one.
    if (!current.printerName.isEmpty()) printer.setPrinterName(current.printerName);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Escolhe Impressora"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    // Cancelling leaves the remembered choice as it was.
    if (dialog.exec() != QDialog::Accepted) return;
    // An output file name means printing to a file, so the printer name is stored empty; otherwise
    // the file name is stored empty.
    if (!printer.outputFileName().isEmpty()) {
        setPrinterChoice({QString(), printer.outputFileName()});
    } else {
        setPrinterChoice({printer.printerName(), QString()});
    }
}

}  // namespace

void chooseOutput(const std::function<void(ReportOutput)>& run) {
    ui::TemplateDialog dialog(QStringLiteral("Escolha ?"), {130, 112},
                              ui::fonts().OFONTEPADRAO, QApplication::activeWindow());
    const auto output = [&](ReportOutput letter) {
        return [&dialog, &run, letter] {
            // The report runs before accept, while this dialog is still open.
            run(letter);
            dialog.accept();
        };
    };
    QWidget* screen = dialog.addButton(QStringLiteral("Tela"), ui::BMPTELA, {15, 6, 100, 17},
                                       output(ReportOutput::Screen));
    dialog.addButton(QStringLiteral("Impressora"), ui::BMPIMPRIMIR, {15, 27, 100, 17},
                     output(ReportOutput::Printer));
    dialog.addButton(QStringLiteral("Escolhe Impressora"), ui::BMPIMPRIMIR, {15, 48, 100, 17},
                     [&dialog] { chooseGraphicPrinter(&dialog); });
    dialog.addButton(QStringLiteral("Arquivo Texto"), QString(), {15, 69, 100, 17},
                     output(ReportOutput::TextFile));
    dialog.addButton(QStringLiteral("PDF"), ui::BMPPDF, {15, 90, 100, 17}, output(ReportOutput::Pdf));
    // Focus starts on the screen choice.
    screen->setFocus();
    dialog.exec();
}

}  // namespace corvane::reports
