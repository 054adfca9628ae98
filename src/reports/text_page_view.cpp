/*
 * Shows a formatted page. setPage rebuilds a QTextDocument from the runs, with one text block per
 * line in each run's font. The inner Sheet widget sizes itself to the document and paints the
 * desk, the sheet and the text, and the scroll area scrolls it. Unmodified paging keys on an
 * unzoomed page, double clicks and context menus are passed out as signals for the owner to act
 * on.
 */
#include "reports/text_page_view.h"

#include "reports/sheet_painting.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>

#include <cmath>

namespace corvane::reports {
namespace {

constexpr int kDeskMargin = 24;      // around the sheet
constexpr int kSheetPadding = 40;    // inside the sheet, around the text
// Height to width of a letter-size page, used for the sheet's least height.
constexpr double kLetterShape = 11.0 / 8.5;

}  // namespace

// The desk with the sheet and its text.
class TextPageView::Sheet : public QWidget {
public:
    explicit Sheet(const QTextDocument& document, QWidget* parent)
        : QWidget(parent), document_(document) {
        paintAsDesk(this);
    }

    void relayout() {
        const QSizeF text = document_.size();
        const int width = int(std::ceil(text.width())) + 2 * kSheetPadding;
        // The sheet is never shorter than a letter page of its width: text 520 pixels wide gives a
        // sheet 600 wide and at least 776 high.
        const int height = std::max(int(std::ceil(text.height())) + 2 * kSheetPadding,
                                    int(width * kLetterShape));
        sheet_ = QRect(kDeskMargin, kDeskMargin, width, height);
        // A fixed size lets the scroll area show scroll bars once the desk is bigger than its
        // viewport.
        setFixedSize(width + 2 * kDeskMargin, height + 2 * kDeskMargin);
        update();
    }

    // Centred when the window is wider than the desk.
    QRect sheetRect() const {
        const int dx = std::max(0, (width() - (sheet_.width() + 2 * kDeskMargin)) / 2);
        return sheet_.translated(dx, 0);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect sheet = sheetRect();
        drawSheet(painter, sheet);
        // The document has no margin of its own, so this offset alone places the text inside the
        // sheet's padding.
        painter.translate(sheet.topLeft() + QPoint(kSheetPadding, kSheetPadding));
        QAbstractTextDocumentLayout::PaintContext context;
        // The layout draws with the context's palette, so the text takes the widget's window-text
        // colour.
        context.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
        document_.documentLayout()->draw(&painter, context);
    }

private:
    const QTextDocument& document_;
    QRect sheet_;
};

TextPageView::TextPageView(QWidget* parent) : QScrollArea(parent) {
    sheet_ = new Sheet(document_, this);
    setWidget(sheet_);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    paintAsDesk(this);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // No margin and no wrapping keep each printer line on one row, with its columns intact.
    document_.setDocumentMargin(0);
    QTextOption option = document_.defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    document_.setDefaultTextOption(option);
}

void TextPageView::setPage(FormattedPage page) {
    page_ = std::move(page);
    document_.clear();
    QTextCursor cursor(&document_);
    for (const TextRun& run : page_.runs) {
        QTextCharFormat format;
        format.setFont(textPreviewFont(run.font));
        // A line's last character may sit in another run than its line end.
        const QStringList lines = run.text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Each piece after the first starts a new block, and the block gets the run's format
            // too, so an empty line keeps that font's height.
            if (i > 0) cursor.insertBlock(QTextBlockFormat(), format);
            cursor.insertText(lines[i], format);
        }
    }
    sheet_->relayout();
}

void TextPageView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool paging = key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp ||
                        key == Qt::Key_PageDown;
    // When zoomed, or with a modifier held, Home and End scroll to the top and bottom of the page,
    // and Page Up and Page Down scroll as a scroll area does.
    if (paging && !page_.zoomed && event->modifiers() == Qt::NoModifier) {
        emit pageKey(key);
        return;
    }
    if (key == Qt::Key_Home) {
        verticalScrollBar()->setValue(0);
        return;
    }
    if (key == Qt::Key_End) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        return;
    }
    QScrollArea::keyPressEvent(event);
}

void TextPageView::mouseDoubleClickEvent(QMouseEvent*) { emit zoomRequested(); }

void TextPageView::contextMenuEvent(QContextMenuEvent* event) {
    emit menuRequested(event->globalPos());
}

}  // namespace corvane::reports
