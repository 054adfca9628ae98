/*
 * Builds a read-only dialog that shows a whole text file in a fixed-width, unwrapped view titled
 * with the file's path. A file that cannot be opened shows an explanatory line instead of its
 * text.
 */
#include "app/error_report/log_viewer.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::app {
namespace {

// Reads the file whole as UTF-8. If it cannot be opened, it returns a message naming the path and
// Qt's error text, so the dialog still opens.
QString contentsOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString());
    }
    return QString::fromUtf8(file.readAll());
}

}  // namespace

LogViewer::LogViewer(const QString& path, QWidget* parent) : QDialog(parent) {
    setWindowTitle(path);
    auto* text = new QPlainTextEdit(contentsOf(path));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    resize(760, 520);
}

}  // namespace corvane::app
