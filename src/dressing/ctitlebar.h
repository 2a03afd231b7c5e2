#pragma once
// The gradient caption bar the program's windows wear: narrow vertical bands
// from one colour to another, the window's icon at the left and the caption
// text over the bands. One instance per window, held by the window and
// attached while it loads; the window painted is chosen by the focus flags,
// not by the argument.

#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {
class Form;
}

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

    std::uint32_t Color(int eType) const;
    void setColor(int eType, std::uint32_t value);
    QPixmap Picture() const;
    void setPicture(const QPixmap &picture);
    bool TextTransparent() const;
    void setTextTransparent(bool on);
    bool CustomDraw() const;
    void setCustomDraw(bool on);

    // Raised before each drawing stage (0 bands, 1 icon and picture, 2 text)
    // while CustomDraw is True; the stage is drawn only if doDefault stays True.
    std::function<void(int stage, bool active, int height, int width, int left, int top, bool &doDefault)> onDraw;
};

// The gradient from colour a to colour b as n + 1 colours (&H00BBGGRR),
// index 0 being one step past a.
std::vector<std::uint32_t> buildgradient(std::uint32_t a, std::uint32_t b, int n);
