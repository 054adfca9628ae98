// The text preview's viewer: the formatted page as text on a white sheet,
// scrolled when it is larger than the window.
#pragma once

#include "reports/text_page_format.h"

#include <QScrollArea>
#include <QTextDocument>

namespace corvane::reports {

class TextPageView : public QScrollArea {
    Q_OBJECT
public:
    explicit TextPageView(QWidget* parent = nullptr);

    void setPage(FormattedPage page);
    const FormattedPage& page() const { return page_; }
    // The page's text as laid out, for a look from outside.
    const QTextDocument& document() const { return document_; }

signals:
    // Home, End, Page Up or Page Down while not zoomed.
    void pageKey(int key);
    void zoomRequested();
    void menuRequested(const QPoint& globalPosition);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class Sheet;
    FormattedPage page_;
    QTextDocument document_;
    Sheet* sheet_;
};

}  // namespace corvane::reports
