#pragma once
// The word balloon: shows what the mascot says (or a listening tip) next to
// it on the virtual screen, above it when there is room, else below.

#include <QString>
#include <QWidget>

namespace platform {

class BalloonWidget final : public QWidget {
    Q_OBJECT
public:
    BalloonWidget(QWidget *screen, const QString &name);

    void setText(const QString &text);
    const QString &text() const { return text_; }
    // Places the balloon next to the mascot's box (screen pixels), inside the screen.
    void placeBy(const QRect &mascot);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;
    bool tailDown_ = true; // the tail points down to a mascot below
    int tailX_ = 0;
};

} // namespace platform
