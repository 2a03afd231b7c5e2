#pragma once
// Where the gradient caption bar puts its bands, icon, picture and text,
// worked out from the window's width and the caption metrics alone, so the
// arithmetic can be checked without painting. All values in window pixels.

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace dressing {

struct CaptionMetrics {
    int frame = 0;         // F: the window frame's width (our windows are frameless)
    int captionHeight = 18;
    int buttonWidth = 18;  // one caption button's cell
    int buttonHeight = 18;
};

struct CaptionLayout {
    int reserve = 0;     // R: room kept for the caption buttons
    int paintedWidth = 0; // W
    int end = 0;          // E: the painted area's right edge (exclusive)
    int bandCount = 0;    // N (no bands when not positive)
    int bandWidth = 0;
    std::vector<QRect> bands; // band i is filled with gradient colour i
    QRect painted;            // the whole painted strip, F..E by the band height
    QRect icon;               // empty without an icon
    QRect picture;            // empty without a picture
    QRect text;               // the caption text's box
};

// R: two button widths with a minimise or maximise box, one more with a
// control box (system menu), plus 1 when not zero.
int buttonReserve(bool minBox, bool maxBox, bool controlBox, int buttonWidth);

CaptionLayout layoutCaption(int windowWidth, const CaptionMetrics &m, int reserve, bool hasIcon,
                            QSize pictureSize = QSize());

// A colour value ready to paint: a system colour (top bit set) becomes its
// RGB value on this desktop; one that names no system colour is -1
// (0xFFFFFFFF). Plain colours pass through.
std::uint32_t translateColor(std::uint32_t value);

// The caption as drawn: at most 255 characters, without leading and
// trailing spaces.
QString captionText(const QString &caption);

} // namespace dressing
