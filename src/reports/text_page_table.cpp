/*
 * Stores each report page as one record of a temporary table. The constructor creates the file and
 * opens it in a work area; load splits the report into records; page reads one back by record
 * number; remove closes and deletes everything. alias_ is set only when opening succeeded, and the
 * methods that touch the work area check it first or run only after load has checked it.
 */
#include "reports/text_page_table.h"

#include "reports/temp_names.h"

#include <QFile>

namespace corvane::reports {
namespace {

std::string freeAlias(engine::Workspace& workspace) {
    for (int n = 1;; ++n) {
        const std::string alias = "TXTP" + std::to_string(n);
        // The lowest number not already in use as an alias: TXTP1, else TXTP2, and so on.
        if (!workspace.find(alias)) return alias;
    }
}

}  // namespace

TextPageTable::TextPageTable(engine::Workspace& workspace, const QString& folder)
    : workspace_(workspace), tablePath_(CTMPNAME(folder, QStringLiteral(".dbf"))) {
    const std::string path = QFile::encodeName(tablePath_).toStdString();
    // When creation fails, alias_ stays empty, isOpen() is false and load refuses.
    if (!engine::createTable(path, {{"PAGINA", 'N', 5, 0}, {"TEXT", 'M', 10, 0}})) return;
    // Opening may change the current area, so its number is kept and selected again afterwards.
    const int current = workspace_.currentNumber();
    const std::string alias = freeAlias(workspace_);
    if (workspace_.use(path, {alias, false, false})) alias_ = alias;
    workspace_.select(current);
}

TextPageTable::~TextPageTable() { remove(); }

bool TextPageTable::load(const QString& textFile, bool wholeFile, char formFeed) {
    QFile file(textFile);
    if (!isOpen() || !file.open(QIODevice::ReadOnly)) return false;
    QByteArray collected;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Line ends are normalized, so every stored line ends in CR LF whatever the file had.
        if (line.endsWith("\r\n")) line.chop(2);
        else if (line.endsWith('\n')) line.chop(1);
        collected += line;
        collected += "\r\n";
        if (!wholeFile && line.contains(formFeed)) {
            append(++count_, collected);
            collected.clear();
        }
    }
    if (wholeFile) append(++count_, collected);
    if (engine::WorkArea* area = workspace_.find(*alias_)) area->goTop();
    return true;
}

void TextPageTable::append(int number, const QByteArray& text) {
    engine::WorkArea* area = workspace_.find(*alias_);
    if (!area || !area->append()) return;
    area->put("PAGINA", double(number));
    area->put("TEXT", text.toStdString());
}

QByteArray TextPageTable::page(int number) {
    engine::WorkArea* area = isOpen() ? workspace_.find(*alias_) : nullptr;
    if (!area || number < 1 || number > count_) return {};
    // Records are appended in page order, so page n is record n.
    area->goTo(std::uint32_t(number));
    const engine::Value text = area->get("TEXT");
    const std::string* bytes = std::get_if<std::string>(&text);
    return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
}

void TextPageTable::remove() {
    if (alias_) {
        workspace_.closeArea(*alias_);
        alias_.reset();
    }
    if (tablePath_.isEmpty()) return;
    // Strips the four-character ".DBF" extension so the memo file can be removed under both
    // spellings.
    const QString base = tablePath_.chopped(4);
    QFile::remove(tablePath_);
    QFile::remove(base + QStringLiteral(".fpt"));
    QFile::remove(base + QStringLiteral(".FPT"));
    // Clearing the path makes later calls, such as the destructor's, do nothing.
    tablePath_.clear();
}

}  // namespace corvane::reports
