// The main menu's background and border strips, and their copies on the
// other windows.
#include "shell/geometry.h"

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "shell/medianames.h"
#include "shell/mediaroot.h"
#include "shell/picture.h"

using namespace platform;

namespace shell {

namespace {

// A picture control of the window by name, whatever the case of its
// spelling (some windows name their bottom strip `imgbottom`).
Image *picturecontrol(const Form &window, const QString &name)
{
    for (QObject *object : window.controls()) {
        auto *image = qobject_cast<Image *>(object);
        if (image && image->index() < 0 && image->name().compare(name, Qt::CaseInsensitive) == 0)
            return image;
    }
    return nullptr;
}

QPixmap backgroundpicture(const QString &name) { return mediapicture(media::files::background(name)); }

// A strip stretches its picture over whatever place it is given.
void setstrip(Image *strip, const QString &pictureName)
{
    strip->setStretch(true);
    strip->setPicture(backgroundpicture(pictureName));
}

bool sidetaskbar(const ScreenGeometry &g, bool fullscreen)
{
    return fullscreen || g.myrelativeposition == QLatin1String("left")
           || g.myrelativeposition == QLatin1String("right");
}

// Full screen, or a taskbar other than the standard one: the plain
// background framed by the three strips.
void framedbackground(Form &menu, const ScreenGeometry &g, bool fullscreen)
{
    if (auto *head = picturecontrol(menu, QStringLiteral("Image1")))
        head->setBorderStyle(BorderStyle::FixedSingle);
    menu.setPicture(backgroundpicture(QStringLiteral("no border.bmp")));

    Image *left = picturecontrol(menu, QStringLiteral("Imgleft"));
    Image *right = picturecontrol(menu, QStringLiteral("Imgright"));
    Image *bottom = picturecontrol(menu, QStringLiteral("Imgbottom"));
    if (left) {
        setstrip(left, QStringLiteral("left.bmp"));
        left->setHeightTwips(menu.heightTwips());
    }
    if (right) {
        setstrip(right, QStringLiteral("right.bmp"));
        right->setHeightTwips(menu.heightTwips());
    }
    if (bottom) {
        setstrip(bottom, QStringLiteral("bottom.bmp"));
        bottom->setWidthTwips(menu.widthTwips() + 16);
    }

    const bool side = sidetaskbar(g, fullscreen);
    if (g.myscreen == vbTrue) {
        if (!bottom)
            return;
        if (side)
            bottom->setTopTwips(8440);
        else if (g.taskbarheight == 54)
            bottom->setTopTwips(7643);
        return;
    }
    if (!side) {
        if (bottom) {
            if (g.taskbarheight == 54)
                bottom->setTopTwips(5904);
            else if (g.taskbarheight == 76)
                bottom->setTopTwips(5585);
            else
                bottom->setTopTwips(6200 * g.myhi);
        }
        if (left)
            left->setLeftTwips(-23);
        return;
    }
    if (bottom)
        bottom->setTopTwips(6699);
    if (left)
        left->setLeftTwips(left->leftTwips() - 39 * g.mywid);
    if (right && g.taskbarwidth < 80)
        right->setLeftTwips(right->leftTwips() + 18 * g.mywid);
}

} // namespace

void choosebackground(Form &menu, const ScreenGeometry &g, bool fullscreen)
{
    if (fullscreen || g.mystandardtaskbar != vbTrue) {
        framedbackground(menu, g, fullscreen);
        return;
    }
    // The standard taskbar: a background with its frame drawn in, no strips.
    menu.setPicture(backgroundpicture(g.myscreen == vbTrue ? QStringLiteral("myscreenlrb.bmp")
                                                          : QStringLiteral("632 425.bmp")));
}

void copybackground(const Form &menu, Form &window)
{
    window.setPicture(menu.picture());
    const Image *menuLeft = picturecontrol(menu, QStringLiteral("Imgleft"));
    if (!menuLeft || menuLeft->picture().isNull())
        return;
    for (const char *name : {"Imgleft", "Imgright", "Imgbottom"}) {
        const Image *from = picturecontrol(menu, QLatin1String(name));
        Image *to = picturecontrol(window, QLatin1String(name));
        if (!from || !to)
            continue;
        // The side strips keep the window's own tops; the bottom one lies where the menu's does.
        const bool bottom = qstrcmp(name, "Imgbottom") == 0;
        to->setStretch(true);
        to->setPicture(from->picture());
        to->moveTwips(from->leftTwips(), bottom ? from->topTwips() : to->topTwips(), from->widthTwips(),
                      from->heightTwips());
    }
}

} // namespace shell
