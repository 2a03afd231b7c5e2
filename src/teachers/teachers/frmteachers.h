#pragma once
// The teachers' window: option rectangles that toggle a stored setting and
// their own text, the letter font frame with its preview, the changers of
// the listen and speak window's command words, and the mascot's property
// sheet. Opened from the settings window, which it shows again on leaving.

#include "dressing/titlebar/ctitlebar.h"
#include "shell/windowtable.h"

#include <QPointer>

namespace platform {
class ComboBox;
class Frame;
class Image;
class Label;
class Slider;
class TextBox;
} // namespace platform

namespace teachers {

struct Toggle;

class FrmteachersForm final : public shell::ProgramWindow {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid{"Frmteachers"};

    FrmteachersForm();
    ~FrmteachersForm() override;

    // The stored text of a letter size factor: a point as decimal
    // separator, a leading space before a non-negative number (" 1.090909").
    static QString fontmeantext(float fontmean);
    // The slider position nearest to a size factor (halves to even).
    static int sliderposition(float fontmean);

    QString editedinput;

protected:
    void createControls() override;
    void onLoad() override;
    void onResize() override;
    void onUnload(bool &cancel) override;

private:
    platform::Label *option(const char *name, int left, int top, int width, int height, const QString &text,
                            QWidget *container = nullptr);
    void rescale();
    void setfonts();
    void showstate();
    // Swaps the rectangle's text; returns whether it showed its first text.
    bool toggle(platform::Label *label, const teachers::Toggle &texts);
    void fontchosen();
    void boldclick();
    void sliderreleased();
    void openchanger(int which);
    void closechanger(bool usedefault);
    void destroyclick();

    QPointer<platform::Label> Lblproperties, Lblrecognition, Lblhuman, Lblscreen, Lblstartmessage, Lbldestroy, Lblinput,
        Lblchange, Lbldefault, Lblbold, Lblletter, Lblgrading;
    QVector<QPointer<platform::Label>> changers_;
    QPointer<platform::TextBox> Txtinput;
    QPointer<platform::Frame> Frame1;
    QPointer<platform::ComboBox> Combo1;
    QPointer<platform::Slider> Slider1;
    QPointer<platform::Image> Imgback, Imgleft, Imgright, Imgbottom;
    cTitleBar titlebar_;
    bool filling_ = false;
};

} // namespace teachers
