// The main window: the company's data on its face, the menu, and the message
// bar with the maker's line, clock, date and keyboard state.
#pragma once

#include "ui/fonts.h"
#include "station/settings.h"

#include <QMainWindow>

class QLabel;
class QMenuBar;

namespace corvane::app {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const station::Settings& settings, const ui::Fonts& fonts, QWidget* parent = nullptr);

    // Shows the window maximised. Un-maximised, it comes back at its own
    // size, centred on its screen with its title bar in sight.
    void openMaximised();

    // The six labels of the client area, top to bottom.
    QStringList labelTexts() const;
    // The labels again from the company settings, after the company's data
    // changed.
    void showCompany(const station::Settings& settings);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addCompanyLabels(const station::Settings& settings, const QFont& font);
    void addMessageBar(const station::Settings& settings);
    // 100 columns by 40 rows of the window's font below the menu bar,
    // within the screen's free area.
    QRect normalPlace() const;

    QList<QLabel*> labels_;
};

// The program's icon, drawn (no picture files needed).
QIcon applicationIcon();

}  // namespace corvane::app
