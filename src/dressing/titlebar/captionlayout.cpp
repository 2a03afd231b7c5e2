#include "dressing/titlebar/captionlayout.h"

#include "platform/core/vb.h"

#include <array>

namespace dressing {

int buttonReserve(bool minBox, bool maxBox, bool controlBox, int buttonWidth)
{
    int r = 0;
    if (minBox || maxBox)
        r += 2 * buttonWidth;
    if (controlBox)
        r += buttonWidth;
    return r != 0 ? r + 1 : 0;
}

namespace {
// A box from left/top to right/bottom, both exclusive as the desktop's
// rectangles were; empty when right <= left.
QRect span(int left, int top, int right, int bottom)
{
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}
} // namespace

CaptionLayout layoutCaption(int windowWidth, const CaptionMetrics &m, int reserve, bool hasIcon, QSize pictureSize)
{
    CaptionLayout l;
    const int f = m.frame;
    const int bandBottom = f + m.captionHeight - 1;
    l.reserve = reserve;
    l.paintedWidth = windowWidth - 2 * f - reserve + 6;
    l.end = f + l.paintedWidth - 4;
    l.painted = span(f, f, l.end, bandBottom);

    const bool hasPicture = !pictureSize.isEmpty();
    // A picture as wide as a quarter of the window is too wide to keep the
    // bands clear of: the bands are then laid as without one.
    const bool pictureBands = hasPicture && pictureSize.width() * 4 < windowWidth;
    l.bandCount = pictureBands ? l.paintedWidth - pictureSize.width() - 16 : l.paintedWidth / 8;
    if (l.bandCount > 0) {
        l.bandWidth = l.paintedWidth / l.bandCount;
        int left = f;
        int right = f + (pictureBands ? pictureSize.width() + 16 : l.bandWidth);
        l.bands.push_back(span(left, f, right, bandBottom));
        for (int i = 1; i < l.bandCount; ++i) {
            left = right;
            right = left + l.bandWidth;
            if (i == l.bandCount - 1)
                right = l.end;
            l.bands.push_back(span(left, f, right, bandBottom));
        }
    }

    int textLeft = f;
    if (hasIcon) {
        l.icon = QRect(f + 1, f + 1, m.buttonWidth - 2, m.buttonHeight - 2);
        textLeft = f + m.buttonWidth + 2;
    }
    if (hasPicture) {
        l.picture = QRect(QPoint(textLeft, f + (m.captionHeight - pictureSize.height()) / 2 + 2), pictureSize);
        textLeft += pictureSize.width() + 2;
    } else {
        textLeft += 2;
    }
    l.text = span(textLeft, f, l.end - 10, bandBottom);
    return l;
}

std::uint32_t translateColor(std::uint32_t value)
{
    if ((value & 0xFF000000u) == 0)
        return value;
    // The system colours of this desktop: the classic grey scheme with a
    // navy active caption.
    static constexpr std::array<std::uint32_t, 25> system = {
        platform::vbRgb(192, 192, 192), // scroll bar
        platform::vbRgb(0, 128, 128),   // desktop
        platform::vbRgb(0, 0, 128),     // active caption
        platform::vbRgb(128, 128, 128), // inactive caption
        platform::vbRgb(192, 192, 192), // menu
        platform::vbRgb(255, 255, 255), // window background
        platform::vbRgb(0, 0, 0),       // window frame
        platform::vbRgb(0, 0, 0),       // menu text
        platform::vbRgb(0, 0, 0),       // window text
        platform::vbRgb(255, 255, 255), // caption text
        platform::vbRgb(192, 192, 192), // active border
        platform::vbRgb(192, 192, 192), // inactive border
        platform::vbRgb(128, 128, 128), // application workspace
        platform::vbRgb(0, 0, 128),     // highlight
        platform::vbRgb(255, 255, 255), // highlight text
        platform::vbRgb(192, 192, 192), // button face
        platform::vbRgb(128, 128, 128), // button shadow
        platform::vbRgb(128, 128, 128), // grey text
        platform::vbRgb(0, 0, 0),       // button text
        platform::vbRgb(192, 192, 192), // inactive caption text
        platform::vbRgb(255, 255, 255), // button highlight
        platform::vbRgb(0, 0, 0),       // 3-D dark shadow
        platform::vbRgb(223, 223, 223), // 3-D light
        platform::vbRgb(0, 0, 0),       // tooltip text
        platform::vbRgb(255, 255, 225), // tooltip background
    };
    if ((value & 0xFFFFFF00u) == 0x80000000u && (value & 0xFFu) < system.size())
        return system[value & 0xFFu];
    return 0xFFFFFFFFu;
}

QString captionText(const QString &caption)
{
    // Spaces only, as the caption is written; other blanks stay.
    QString s = caption.left(255);
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == QLatin1Char(' '))
        ++a;
    while (b > a && s.at(b - 1) == QLatin1Char(' '))
        --b;
    return s.mid(a, b - a);
}

} // namespace dressing
