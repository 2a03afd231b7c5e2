#pragma once
// Familiarise: the child browses the alphabet nine letters a page, each
// letter beside its card; a click on either plays the letter. A
// double-headed arrow under the letters is a scroll bar with a draggable
// thumb turning six pages: A-I, J-R, S-Z, a-i, j-r, s-z. Nothing is
// counted or judged. Opened from the main menu.

#include "activities/frame/activitywindow.h"

#include <QPointer>
#include <QVector>

namespace activities {

class FrmfamiliarForm final : public activities::ActivityWindow {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid{"Frmfamiliar"};

    FrmfamiliarForm();

    static constexpr int kItems = 9;
    static constexpr int kPages = 6;

    int scrollpage = 0;
    bool thumbheld = false;
    int thumbgrab = 0;
    int scrollclick = 0;

    void familiarhelp();
    void help() override { familiarhelp(); }
    // Turns to the page that `scrollclick` selects and fills the items.
    void scrollposition();

    // The page a click at `b` design twips from the scroll bar's left edge
    // turns to, from page `page`.
    static int pageat(int b, int page);
    // The thumb's design left on a page.
    static int thumbleft(int page);
    // The character code item i shows on a page; 0 when the item is hidden.
    static int itemletter(int page, int item);
    // The label colour of item i (&H00BBGGRR).
    static std::uint32_t itemcolour(int item);

protected:
    void createActivityControls() override;
    void setletterfonts(double s) override;
    void dealfirstquestion() override;
    void onactivated() override;
    activities::HomeSpot homeconstants(bool screen800) const override;

private:
    void createItems();
    void createScrollBar();
    void fillitems();
    void playitem(int item);
    void mascotreset();
    void thumbdown(double x);
    void thumbmove(double x);
    void thumbup(double x);

    QVector<QPointer<platform::Label>> labels_; // Label1(0..8)
    QVector<QPointer<platform::Image>> images_; // Image1(0..8)
    QPointer<platform::Image> Imgscroll, Imgmid;
};

FrmfamiliarForm &familiar();

} // namespace activities
