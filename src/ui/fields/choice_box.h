// A drop-down list bound to a text buffer of the screen that holds the
// shown text of the chosen item ("Sim", "Ativo"); choosing changes the
// buffer, and refresh() shows the buffer again after code changed it.
#pragma once

#include <QComboBox>
#include <QStringList>

namespace corvane::ui {

class ChoiceBox : public QComboBox {
    Q_OBJECT
public:
    ChoiceBox(QString* shown, const QStringList& items, QWidget* parent = nullptr);

    void refresh();

private:
    QString* shown_;
};

}  // namespace corvane::ui
