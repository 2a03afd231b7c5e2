#pragma once
// Message boxes drawn inside the virtual screen, modal to the whole
// program: show() returns only once the user has answered, while a nested
// event loop keeps timers and painting going and input to every other
// window is refused. The buttons are named "OK", "Cancel", "Yes", "No"
// (objectName and accessibleName); Enter answers the default (first)
// button, Escape answers Cancel where there is one.
// Without a shown desktop (command-line tools) the text goes to stderr and
// the answer is the default button.

#include "platform/core/messagebox.h"

#include <QWidget>

namespace platform {

class DesktopMessageBox final : public MessageBoxService {
public:
    MsgResult show(const QString &text, const QString &caption = QString::fromLatin1(kShortTitle),
                   MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None) override;
};

// The box itself (exposed for tests that look at an open box).
class MessageBoxWidget final : public QWidget {
    Q_OBJECT
public:
    MessageBoxWidget(QWidget *screen, const QString &text, const QString &caption, MsgButtons buttons,
                     MsgIcon icon);
    MsgResult answer() const { return answer_; }
    bool answered() const { return answered_; }
    void answerWith(MsgResult r);

Q_SIGNALS:
    void done();

protected:
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QString caption_;
    MsgIcon icon_;
    MsgButtons buttons_;
    MsgResult answer_ = MsgResult::Ok;
    bool answered_ = false;
    bool moving_ = false;
    QPoint grab_;
};

// The default answer of a set of buttons (the first button).
MsgResult defaultAnswer(MsgButtons buttons);

} // namespace platform
