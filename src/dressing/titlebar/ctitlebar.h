#pragma once
// The gradient caption bar the program's windows wear: narrow vertical bands
// from one colour to another, the window's icon at the left and the caption
// text over the bands. One instance per window, held by the window and
// attached while it loads; the window painted is chosen by the focus flags,
// not by the argument.
//
// Our windows are frameless Forms with a drawn caption bar: attaching turns
// the chosen window's bar on (when it is off) and takes over its caption
// painting and activation hooks; releasing hands them back, so the window
// shows its plain bar again. The form draws its caption buttons over the
// gradient. The bar paints cyan to red when its window has just become
// active, green to red on later repaints while active, and Color(4) to red
// while inactive.

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

class QPainter;

namespace platform {
class Form;
}

// A failure of the Picture property. number() is -2147220456 + code,
// source() the program's file name followed by ".cTitleBar", description()
// the message followed by ", [code]".
class cTitleBarError : public std::runtime_error {
public:
    enum Code { CreateDc = 1, SelectBitmap = 2, AllocatePicture = 3 };
    static constexpr long kBase = -2147220456L;
    explicit cTitleBarError(Code code);
    Code code() const { return code_; }
    long number() const { return kBase + long(code_); }
    QString source() const;
    QString description() const;

private:
    Code code_;
};

// Colours are &H00BBGGRR values; a value with the top bit set names a
// system colour.
class cTitleBar final : public QObject {
    Q_OBJECT
public:
    cTitleBar();
    ~cTitleBar() override;

    // Attaches to the window in front by the focus flags (detaching first);
    // "no focus" and the end of the program when no flag is set.
    void GradientForm(platform::Form *frm);
    void GradientReleaseForm();
    void RefreshTitleBar();
    bool attached() const;
    platform::Form *window() const;

    // eType 1 to 6; others read as 0 and are not stored.
    std::uint32_t Color(int eType) const;
    void setColor(int eType, std::uint32_t value);
    QPixmap Picture() const;
    // Throws cTitleBarError when the picture cannot be prepared for
    // painting (the previous picture is gone by then).
    void setPicture(const QPixmap &picture);
    bool TextTransparent() const;
    void setTextTransparent(bool on);
    bool CustomDraw() const;
    void setCustomDraw(bool on);

    // Raised before each drawing stage (0 bands, 1 icon and picture, 2 text)
    // while CustomDraw is True; the stage is drawn only if doDefault stays True.
    std::function<void(int stage, bool active, int height, int width, int left, int top, bool &doDefault)> onDraw;
    // The strip being painted, while onDraw runs (null otherwise): what a
    // holder draws there in place of a stage shows in the caption.
    QPainter *drawingSurface() const { return surface_; }

    // Paints the caption as a repaint of the window would, into `p` (the
    // window's caption bar), in the active or inactive colours.
    void paintCaption(QPainter &p, bool active);

private:
    void attachTo(platform::Form *form);
    void activationChanged(bool active);
    void paintGradient(QPainter &target, std::uint32_t from, std::uint32_t to, bool active);
    bool raiseDraw(int stage, bool active, int height, int width, int left, int top);

    QPointer<platform::Form> form_;
    bool attached_ = false;
    // Set when the window becomes active, cleared by the caption's next paint.
    bool justActivated_ = false;
    bool customDraw_ = true;
    bool textTransparent_ = true;
    std::uint32_t colors_[6];
    QPixmap picture_;
    QImage pictureDc_;
    QPainter *surface_ = nullptr;
};

// The gradient from colour a to colour b as n + 1 colours (&H00BBGGRR),
// index 0 being one step past a and index n - 1 being b. Channels are
// split with 255 and 65280 as divisors (so a full green or blue channel
// counts as 256), stepped by (b - a) / n, clamped to 0..255 and rounded
// halves to even. Empty when n is not positive.
std::vector<std::uint32_t> buildgradient(std::uint32_t a, std::uint32_t b, int n);
