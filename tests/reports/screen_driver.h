// Driving the report screens as a user does: the next screen by its title,
// a button by its caption, the input beside a label.
#pragma once

#include "ui/fields/template_dialog.h"
#include "ui/fields/vo_tget.h"

#include "support/modal_driver.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace corvane::reports::test {

// Runs the step on the next screen shown, which must be the one of this title.
inline void whenShown(const QString& title, std::function<void(QWidget*)> step) {
    corvane::test::whenShown<ui::TemplateDialog>([title, step](ui::TemplateDialog& screen) {
        EXPECT_EQ(screen.windowTitle(), title);
        step(&screen);
    });
}

inline QPushButton* button(QWidget* window, const QString& caption) {
    QPushButton* b = corvane::test::buttonCaptioned(*window, caption);
    if (!b) ADD_FAILURE() << "no button " << caption.toStdString();
    return b;
}

// The input on the row of the label, nearest to its right.
template <class Input>
Input* beside(QWidget* window, const QString& label) {
    for (auto* l : window->findChildren<QLabel*>()) {
        if (l->text() != label) continue;
        Input* nearest = nullptr;
        for (auto* f : window->findChildren<Input*>()) {
            const bool sameRow = qAbs(f->geometry().center().y() - l->geometry().center().y()) <
                                 l->height();
            if (sameRow && f->x() > l->x() && (!nearest || f->x() < nearest->x())) nearest = f;
        }
        if (nearest) return nearest;
    }
    ADD_FAILURE() << "nothing beside " << label.toStdString();
    return nullptr;
}

inline void retype(ui::VoTget* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

}  // namespace corvane::reports::test
