// The modal dialog every screen is: a fixed size in dialog units of its
// font, controls placed at dialog-unit rectangles, centred over the window
// it belongs to. Its keys: Enter, Tab and Down go to the next field, Up and
// Shift+Tab to the previous one; Enter on a button presses it; Esc closes.
//
// A screen keeps its data apart and binds fields to it:
//
//     TemplateDialog dialog(QStringLiteral("Inclusão de Grupo de Itens"), {344, 82},
//                           fonts.standard, mainWindow);
//     dialog.addTitleLine(QStringLiteral("Inclusão de Grupo de Itens"), fonts.title);
//     dialog.addLabel(QStringLiteral("Código:"), {8, 26, 40, 10});
//     auto* code = dialog.place(new VoTget(&data.code), {50, 24, 30, 12});
//     code->setFont(fonts.fields);
//     code->setCheck([&] { return codeIsFree(data); });
//     dialog.addButton(QStringLiteral("    Gravar"), BMPGRAVAR, {200, 60, 60, 16},
//                      [&] { save(data); });
//     dialog.exec();
#pragma once

#include "ui/fields/bitmap_button.h"
#include "ui/fields/button_bitmaps.h"
#include "ui/fields/dialog_units.h"

#include <QDialog>

#include <functional>

class QLabel;

namespace corvane::ui {

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    // sizeInUnits is the inside of the dialog, in dialog units of font.
    // Shown, the dialog stands centred over parent's window.
    TemplateDialog(const QString& title, const QSize& sizeInUnits, const QFont& font,
                   QWidget* parent);

    const DialogUnits& units() const { return units_; }

    // Puts the widget into container (the dialog itself when none, else a
    // group's or a page's widget) at a rectangle of dialog units. The Tab
    // order is the order in which widgets are placed. A widget placed after
    // the dialog is shown needs show() like any new child.
    template <class Widget>
    Widget* place(Widget* widget, const QRect& units, QWidget* container = nullptr) {
        widget->setParent(container ? container : this);
        widget->setGeometry(units_.rect(units));
        return widget;
    }

    // The dialog's title line: centred across the dialog, in the title font.
    QLabel* addTitleLine(const QString& text, const QFont& font, int topUnits = 4);
    QLabel* addLabel(const QString& text, const QRect& units, QWidget* container = nullptr);
    BitmapButton* addButton(const QString& caption, const QString& bitmapName, const QRect& units,
                            std::function<void()> action, QWidget* container = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    DialogUnits units_;
};

// Moves the window so that its centre meets the centre of over's window.
void centreOver(QWidget* window, const QWidget* over);

}  // namespace corvane::ui
