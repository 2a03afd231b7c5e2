/*
 * Paints a gradient caption into a window's drawn caption bar by taking over the Form's
 * caption-painting and activation hooks. GradientForm picks the first in-front window in title-bar
 * order and attaches to it. attachTo tags the window with an owner property, so
 * GradientReleaseForm hands back only hooks this bar set. Each paint fills the desktop caption
 * colour and works out the layout. It then draws bands, icon and picture, and text into an
 * off-screen strip, offering each stage to onDraw first, and copies the painted part across. The
 * colour and picture setters request a repaint.
 */
#include "dressing/titlebar/ctitlebar.h"

#include "dressing/titlebar/captionlayout.h"
#include "platform/core/appcontrol.h"
#include "platform/core/messagebox.h"
#include "platform/core/services.h"
#include "platform/core/vb.h"
#include "platform/forms/fonts.h"
#include "platform/forms/form.h"
#include "shell/windowtable.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QVariant>

#include <algorithm>
#include <array>
#include <new>

namespace {

// The fixed gradient ends and the text colour are in &H00BBGGRR order, so red is 0x0000FF and blue
// is 0xFF0000.
constexpr std::uint32_t kCyan = 0xFFFF00;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kSysActiveCaption = 0x80000002;
constexpr std::uint32_t kSysInactiveCaption = 0x80000003;
constexpr std::uint32_t kSysButtonFace = 0x8000000F;
// This is what translateColor returns for a top-bit value it cannot map.
constexpr std::uint32_t kInvalidColor = 0xFFFFFFFF;
// The memory strip the caption is painted in before it is copied.
constexpr int kStripHeight = 50;

// The property naming the bar that holds a window's caption hooks, so a
// bar releases only hooks it set itself.
const char *const kOwnerProperty = "cTitleBarOwner";

// Gives the message for each code; any other value gives an empty string.
QString errorMessage(cTitleBarError::Code code)
{
    switch (code) {
    case cTitleBarError::CreateDc: return QStringLiteral("Unable to create compatible DC");
    case cTitleBarError::SelectBitmap: return QStringLiteral("Unable to select bitmap into DC");
    case cTitleBarError::AllocatePicture: return QStringLiteral("Unable to allocate memory for picture object.");
    }
    return QString();
}

// Example: SelectBitmap gives "Unable to select bitmap into DC, [2]".
QString describe(cTitleBarError::Code code)
{
    return errorMessage(code) + QStringLiteral(", [") + QString::number(int(code)) + QLatin1Char(']');
}

} // namespace

// ---- Errors

cTitleBarError::cTitleBarError(Code code) : std::runtime_error(describe(code).toStdString()), code_(code) {}

QString cTitleBarError::source() const
{
    // completeBaseName drops only the last suffix of the program's file name; the fixed name is
    // used when that leaves nothing.
    QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (exe.isEmpty())
        exe = QStringLiteral("zorbelle");
    return exe + QStringLiteral(".cTitleBar");
}

QString cTitleBarError::description() const { return describe(code_); }

// ---- The gradient

std::vector<std::uint32_t> buildgradient(std::uint32_t a, std::uint32_t b, int n)
{
    // Zero or negative band counts give no colours, and layoutCaption gives no bands then either.
    if (n <= 0)
        return {};
    // 255 and 65280, not 256 and 65536: a full green or blue channel
    // counts as 256 and is clamped back on the way.
    const auto channels = [](std::uint32_t c) {
        return std::array<double, 3>{double(c & 0xFF), double(c & 0xFF00) / 255.0, double(c & 0xFF0000) / 65280.0};
    };
    std::array<double, 3> value = channels(a);
    const std::array<double, 3> target = channels(b);
    std::array<double, 3> step{};
    // Worked example for one channel going from 0 to 255 with n = 5: step 51, giving 51, 102, 153,
    // 204, 255, then 255 again, because the sixth step would reach 306 and is clamped.
    for (int k = 0; k < 3; ++k)
        step[k] = (target[k] - value[k]) / n;
    std::vector<std::uint32_t> out;
    out.reserve(std::size_t(n) + 1);
    // Each value is stepped before it is pushed, so index 0 is already one step past a, and a
    // itself never appears.
    for (int i = 0; i <= n; ++i) {
        for (int k = 0; k < 3; ++k)
            value[k] = std::clamp(value[k] + step[k], 0.0, 255.0);
        out.push_back(platform::vbRgb(platform::roundHalfEven(value[0]), platform::roundHalfEven(value[1]),
                                      platform::roundHalfEven(value[2])));
    }
    return out;
}

// ---- The bar

cTitleBar::cTitleBar()
    : colors_{0x000000, kSysActiveCaption, 0xFFFFFF, 0x000000, kSysInactiveCaption, 0xC0C0C0}
{
}

// Releasing here hands the hooks back, so the window keeps no lambdas that capture a destroyed
// bar.
cTitleBar::~cTitleBar() { GradientReleaseForm(); }

void cTitleBar::GradientForm(platform::Form *frm)
{
    (void)frm; // whichever window asks, the bar goes to the window in front by the flags
    // Detaching first returns the previous window's hooks before another window's are taken.
    if (attached_)
        GradientReleaseForm();
    // The first window in front by the title bar's order; one that keeps
    // its plain caption is left alone.
    for (shell::WindowId id : shell::windoworder(shell::WindowOrder::TitleBar)) {
        // The return ends the search at the first in-front window even when it is left plain, so
        // later windows in the order are not tried.
        if (!shell::infront(id))
            continue;
        if (!shell::windowrow(id)->plaincaption)
            attachTo(shell::existingwindow(id));
        return;
    }
    // This is reached only when no window is in front; the message and the program's end each
    // happen only if that service is installed.
    platform::Services &s = platform::services();
    if (s.messageBox)
        s.messageBox->show(QStringLiteral("no focus"), QString::fromLatin1(platform::kShortTitle),
                           platform::MsgButtons::Ok);
    if (s.app)
        s.app->end();
}

void cTitleBar::attachTo(platform::Form *form)
{
    // A null form leaves the bar detached, since the release above has already cleared attached_.
    if (!form)
        return;
    form_ = form;
    attached_ = true;
    // A fresh attach starts with no pending activation, so active paints use green until an
    // activation is reported.
    justActivated_ = false;
    if (!form->hasCaptionBar())
        form->setCaptionBar(true);
    // GradientReleaseForm checks this tag before clearing the hooks; if another bar attaches later
    // and overwrites it, this bar leaves the hooks alone.
    form->setProperty(kOwnerProperty, QVariant::fromValue<QObject *>(this));
    form->onCaptionActivation = [this](bool active) { activationChanged(active); };
    form->captionPainter = [this](QPainter &p, const QRect &, bool active) { paintCaption(p, active); };
    RefreshTitleBar();
}

void cTitleBar::GradientReleaseForm()
{
    if (!attached_)
        return;
    // form_ is a QPointer, so a destroyed window reads as null here and only the flags are reset.
    if (form_ && form_->property(kOwnerProperty).value<QObject *>() == this) {
        form_->captionPainter = nullptr;
        form_->onCaptionActivation = nullptr;
        form_->setProperty(kOwnerProperty, QVariant());
        // The repaint lets the plain bar replace the gradient.
        form_->update(form_->captionRect());
    }
    form_ = nullptr;
    attached_ = false;
    justActivated_ = false;
}

void cTitleBar::RefreshTitleBar()
{
    if (attached_ && form_)
        form_->update(form_->captionRect());
}

// A QPointer to a destroyed window makes this false even while attached_ is still set.
bool cTitleBar::attached() const { return attached_ && form_; }
platform::Form *cTitleBar::window() const { return attached_ ? form_.data() : nullptr; }

std::uint32_t cTitleBar::Color(int eType) const
{
    // eType 1 to 6 maps onto colors_[0..5], which start as black, active caption, white, black,
    // inactive caption and light grey.
    return eType >= 1 && eType <= 6 ? colors_[eType - 1] : 0;
}

void cTitleBar::setColor(int eType, std::uint32_t value)
{
    // An unchanged value returns before the repaint.
    if (eType < 1 || eType > 6 || colors_[eType - 1] == value)
        return;
    colors_[eType - 1] = value;
    RefreshTitleBar();
}

QPixmap cTitleBar::Picture() const { return picture_; }

void cTitleBar::setPicture(const QPixmap &picture)
{
    // The previous picture's drawing surface goes first, whatever follows.
    picture_ = QPixmap();
    // Both are cleared before the new picture is tried, so a throw below leaves no picture at all.
    pictureDc_ = QImage();
    if (!picture.isNull()) {
        try {
            QImage dc(picture.size(), QImage::Format_ARGB32_Premultiplied);
            // A null image here means it could not be allocated, which is reported as CreateDc.
            if (dc.isNull())
                throw cTitleBarError(cTitleBarError::CreateDc);
            dc.fill(Qt::transparent);
            QPainter p(&dc);
            // A painter that cannot start on the image is reported as SelectBitmap.
            if (!p.isActive())
                throw cTitleBarError(cTitleBarError::SelectBitmap);
            p.drawPixmap(0, 0, picture);
            p.end();
            // The members are set only after the copy has been drawn.
            picture_ = picture;
            pictureDc_ = std::move(dc);
        } catch (const std::bad_alloc &) {
            throw cTitleBarError(cTitleBarError::AllocatePicture);
        }
    }
    // Setting a null picture also repaints; a throw skips the repaint.
    RefreshTitleBar();
}

bool cTitleBar::TextTransparent() const { return textTransparent_; }
// Unlike setColor and setPicture, these setters do not repaint, so the change shows on the
// caption's next paint.
void cTitleBar::setTextTransparent(bool on) { textTransparent_ = on; }
bool cTitleBar::CustomDraw() const { return customDraw_; }
void cTitleBar::setCustomDraw(bool on) { customDraw_ = on; }

void cTitleBar::activationChanged(bool active)
{
    // The caption's next paint is the activation's own: cyan instead of green.
    justActivated_ = active;
}

void cTitleBar::paintCaption(QPainter &p, bool active)
{
    if (!attached())
        return;
    // No MDI windows here: the active state is the window's own.
    if (active) {
        // Reading and clearing the flag here gives cyan to exactly one paint after each
        // activation.
        const std::uint32_t from = justActivated_ ? kCyan : kGreen;
        justActivated_ = false;
        paintGradient(p, from, kRed, true);
    } else {
        // An inactive paint also drops any pending activation.
        justActivated_ = false;
        paintGradient(p, colors_[3], kRed, false);
    }
}

bool cTitleBar::raiseDraw(int stage, bool active, int height, int width, int left, int top)
{
    // With CustomDraw off or no handler set, every stage draws.
    if (!customDraw_ || !onDraw)
        return true;
    bool doDefault = true;
    // Calling a copy keeps the running function alive if the handler replaces or clears onDraw.
    auto handler = onDraw;
    handler(stage, active, height, width, left, top, doDefault);
    return doDefault;
}

void cTitleBar::paintGradient(QPainter &target, std::uint32_t from, std::uint32_t to, bool active)
{
    using dressing::translateColor;
    platform::Form &form = *form_;
    const QRect bar = form.captionRect();
    dressing::CaptionMetrics m;
    m.frame = 0;
    m.captionHeight = form.captionHeight();
    m.buttonWidth = form.captionButtonWidth();
    m.buttonHeight = form.captionButtonHeight();
    const int f = m.frame;

    // What lies outside the painted strip is the desktop's own caption: its
    // caption colour behind the buttons and a button-face line below.
    target.fillRect(bar, platform::vbColor(translateColor(active ? kSysActiveCaption : kSysInactiveCaption)));
    target.fillRect(QRect(0, bar.height() - 1, bar.width(), 1), platform::vbColor(translateColor(kSysButtonFace)));

    const QPixmap icon = form.icon();
    const int reserve = dressing::buttonReserve(form.minButton(), form.maxButton(), form.controlBox(), m.buttonWidth);
    // pictureDc_ has an empty size when no picture is set, and layoutCaption then lays out no
    // picture.
    const dressing::CaptionLayout l = dressing::layoutCaption(form.width(), m, reserve, !icon.isNull(),
                                                              pictureDc_.size());
    // A window too narrow for a painted strip keeps only the two plain fills above.
    if (l.painted.isEmpty())
        return;

    // The strip is at least 1 px wide and 50 px tall, so a zero-width window or a short caption
    // still gives a valid image.
    QImage strip(std::max(1, form.width()), std::max(kStripHeight, m.captionHeight), QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter p(&strip);
    // drawingSurface hands out this painter only until painting ends below, for onDraw handlers.
    surface_ = &p;
    // Handlers get the band height and the width up to E; the text stage gets 10 less, matching
    // the text box, which ends at E - 10.
    const int height = m.captionHeight - 1;
    const int width = l.end - f;

    if (raiseDraw(0, active, height, width, f, f)) {
        const std::vector<std::uint32_t> colours =
            buildgradient(translateColor(from), translateColor(to), l.bandCount);
        // bandCount + 1 colours are built for bandCount bands, so the last colour is not used and
        // band n - 1 gets b.
        for (std::size_t i = 0; i < l.bands.size() && i < colours.size(); ++i)
            p.fillRect(l.bands[i], platform::vbColor(colours[i]));
    }
    if (raiseDraw(1, active, height, width, f, f)) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!icon.isNull() && !l.icon.isEmpty())
            p.drawPixmap(l.icon, icon);
        if (!pictureDc_.isNull())
            p.drawImage(l.picture.topLeft(), pictureDc_);
    }
    if (raiseDraw(2, active, height, width - 10, f, f)) {
        QFont font = platform::programFont(QStringLiteral("MS Sans Serif"), 8, true);
        p.setFont(font);
        // Active text is always blue; inactive text uses Color(6).
        const std::uint32_t textColour = active ? kBlue : translateColor(colors_[5]);
        // A colour that names nothing leaves the pen as it was.
        p.setPen(textColour != kInvalidColor ? platform::vbColor(textColour) : QColor(Qt::black));
        // In opaque mode each glyph is backed by Color(1) when active or Color(4) when inactive;
        // transparent text leaves the bands showing.
        if (!textTransparent_) {
            p.setBackgroundMode(Qt::OpaqueMode);
            p.setBackground(platform::vbColor(translateColor(active ? colors_[0] : colors_[3])));
        }
        const QString text = dressing::captionText(form.caption());
        // A caption wider than the text box is cut at the right with an ellipsis.
        const QString shown = p.fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, l.text.width()));
        p.drawText(l.text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
    // surface_ is cleared before the painter ends, so drawingSurface does not hand out a finished
    // painter.
    surface_ = nullptr;
    p.end();
    // Only the painted rectangle is copied, in place, so the desktop fill stays to the right of E
    // and the button-face line stays below the bands.
    target.drawImage(l.painted.topLeft(), strip, l.painted);
}
