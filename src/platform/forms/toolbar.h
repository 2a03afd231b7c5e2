#pragma once
// ImageList: pictures of one size (48 x 48 by default) by index (from 1)
// and key. Toolbar: buttons with keys showing pictures of its image list,
// laid out in rows that wrap at the toolbar's width (a narrow toolbar is a
// column) and growing the toolbar's height to fit; ButtonClick(key) and the
// Control's MouseDown with the pointer's position (relative to the toolbar).

#include "platform/forms/control.h"

#include <QObject>
#include <QPointer>
#include <QPixmap>
#include <QVector>

class QToolButton;

namespace platform {

class ImageList final : public QObject {
    Q_OBJECT
public:
    ImageList(QObject *owner, const QString &name, int index = -1);
    void setImageSize(QSize s) { size_ = s; }
    QSize imageSize() const { return size_; }
    // Adds a picture (scaled to the image size); returns its index (from 1).
    int add(const QPixmap &picture, const QString &key = QString());
    int count() const { return int(images_.size()); }
    QPixmap image(int index) const;
    QPixmap image(const QString &key) const;

private:
    struct Entry {
        QPixmap picture;
        QString key;
    };
    QVector<Entry> images_;
    QSize size_{48, 48};
};

class Toolbar : public Control {
    Q_OBJECT
public:
    Toolbar(QWidget *container, const QString &name, int index = -1);
    void setImageList(ImageList *list);
    // Adds a button showing picture `image` (index from 1) of the image list.
    void addButton(const QString &key, int image, const QString &toolTip = QString());
    int buttonCount() const { return int(buttons_.size()); }
    // Lays the buttons out again and takes the height they need (also while
    // hidden, when no resize event has come yet).
    void fitToButtons() { layoutButtons(); }
    QToolButton *button(const QString &key) const;
    void setButtonVisible(const QString &key, bool visible);
    void setButtonEnabled(const QString &key, bool enabled);

    std::function<void(const QString &key)> onButtonClick;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void layoutButtons();
    // A button passes on the presses it does not take (any but the left
    // one) to the toolbar; they were already reported through the button.
    bool overButton(QMouseEvent *e) const;
    QPointer<ImageList> images_;
    QVector<QToolButton *> buttons_;
    int laidOutWidth_ = -1;
    int laidOutHeight_ = -1;
};

} // namespace platform
