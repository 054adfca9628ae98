#pragma once

#include <QMainWindow>

namespace corvane::app {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace corvane::app
