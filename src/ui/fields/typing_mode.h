// Insert or overwrite: one mode for every input field of the program, which
// the Insert key switches wherever the focus is, and which the message bar
// shows as "INS" or "OVR".
#pragma once

#include <QObject>

namespace corvane::ui {

class TypingMode : public QObject {
    Q_OBJECT
public:
    // The program's mode; it watches the Insert key from the first call on.
    static TypingMode& instance();

    bool overwrite() const { return overwrite_; }
    void setOverwrite(bool overwrite);

signals:
    void changed(bool overwrite);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TypingMode(QObject* parent);
    bool overwrite_ = false;
};

}  // namespace corvane::ui
