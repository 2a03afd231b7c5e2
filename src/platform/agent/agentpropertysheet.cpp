/*
 * Builds the sheet's controls once, in the constructor, and starts the sheet hidden. open() clamps
 * an AgentSettings, copies it into the controls with the key editor's signals blocked, then
 * centres and shows the sheet. settings() reads the controls back and clamps the result. Test
 * emits the current settings and leaves the sheet open; OK hides the sheet, then emits accepted;
 * Cancel only hides it. The listening key is held in listeningKey_ apart from the editor, so
 * takeSingleKey can reduce each edit to a single key.
 */
#include "platform/agent/agentpropertysheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace platform {

namespace {

// Sets the object name and the accessible name to the same string.
template <typename W>
W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    w->setAccessibleName(name);
    return w;
}

} // namespace

AgentPropertySheet::AgentPropertySheet(QWidget *screen, const QString &characterName) : QFrame(screen)
{
    named(this, QStringLiteral("PropertySheet"));
    setProperty("zorbelleOverlay", true);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);

    auto *title = named(new QLabel(tr("%1 Properties").arg(characterName), this), QStringLiteral("LblTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    auto *output = named(new QGroupBox(tr("Output"), this), QStringLiteral("FraOutput"));
    voice_ = named(new QComboBox(output), QStringLiteral("CboVoice"));
    // The first item's data is an empty string, which matches AgentSettings' empty voice ("the
    // character's own"). open() falls back to this item when the stored voice is not listed.
    voice_->addItem(tr("The character's own"), QString());
    for (const QString &v : Synthesizer::voices())
        voice_->addItem(v, v);
    speed_ = named(new QSlider(Qt::Horizontal, output), QStringLiteral("SldSpeed"));
    speed_->setRange(AgentSettings::kMinSpeed, AgentSettings::kMaxSpeed);
    speed_->setPageStep(10);
    pitch_ = named(new QSpinBox(output), QStringLiteral("SpnPitch"));
    // 0 is "the voice's own"; the spin box skips from there to the lowest pitch.
    pitch_->setRange(AgentSettings::kMinPitch - 10, AgentSettings::kMaxPitch);
    pitch_->setSingleStep(10);
    pitch_->setSuffix(tr(" Hz"));
    pitch_->setSpecialValueText(tr("The voice's own"));
    auto *outForm = new QFormLayout(output);
    outForm->addRow(tr("Voice"), voice_);
    outForm->addRow(tr("Speed"), speed_);
    outForm->addRow(tr("Pitch"), pitch_);

    auto *input = named(new QGroupBox(tr("Speech Input"), this), QStringLiteral("FraSpeechInput"));
    key_ = named(new QKeySequenceEdit(input), QStringLiteral("KeyListening"));
    tips_ = named(new QCheckBox(tr("Display listening tips"), input), QStringLiteral("ChkListeningTips"));
    auto *inForm = new QFormLayout(input);
    inForm->addRow(tr("When you press the key"), key_);
    inForm->addRow(tips_);
    // Every edit passes through takeSingleKey, which may rewrite the sequence.
    connect(key_, &QKeySequenceEdit::keySequenceChanged, this, &AgentPropertySheet::takeSingleKey);

    auto *test = named(new QPushButton(tr("Test"), this), QStringLiteral("CmdTest"));
    auto *ok = named(new QPushButton(tr("OK"), this), QStringLiteral("CmdOK"));
    auto *cancel = named(new QPushButton(tr("Cancel"), this), QStringLiteral("CmdCancel"));
    connect(test, &QPushButton::clicked, this, [this] { Q_EMIT testRequested(settings()); });
    connect(ok, &QPushButton::clicked, this, [this] {
        // Hiding first means the sheet is already hidden when the slots connected to accepted run.
        hide();
        Q_EMIT accepted(settings());
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(test);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(output);
    layout->addWidget(input);
    layout->addLayout(buttons);
    hide();
}

void AgentPropertySheet::takeSingleKey()
{
    // The listening key is one key held down: keep the first key pressed,
    // without modifiers.
    const QKeySequence seq = key_->keySequence();
    if (seq.isEmpty())
        return;
    const int k = seq[0].key();
    // Rewrites the editor only for a new key, extra keys or modifiers. For example, Ctrl+A becomes
    // plain "A". The signal blocker stops the rewrite from re-entering this slot.
    if (k != listeningKey_ || seq.count() > 1 || seq[0].keyboardModifiers() != Qt::NoModifier) {
        listeningKey_ = k;
        const QSignalBlocker block(key_);
        key_->setKeySequence(QKeySequence(k));
    }
}

void AgentPropertySheet::open(const AgentSettings &given)
{
    // Clamping first ensures out-of-range stored values appear within the controls' ranges.
    const AgentSettings s = given.clamped();
    const int v = voice_->findData(s.voice);
    voice_->setCurrentIndex(v < 0 ? 0 : v);
    speed_->setValue(s.speedPercent);
    // A pitch of 0 is shown as the spin box minimum, which displays "The voice's own".
    pitch_->setValue(s.pitchHz == 0 ? pitch_->minimum() : s.pitchHz);
    listeningKey_ = s.listeningKey;
    {
        // Blocked so that loading the key does not run takeSingleKey.
        const QSignalBlocker block(key_);
        key_->setKeySequence(QKeySequence(s.listeningKey));
    }
    tips_->setChecked(s.listeningTips);
    adjustSize();
    // Centres the sheet on its parent. Without a parent it keeps its current position.
    if (const QWidget *screen = parentWidget())
        move(screen->rect().center() - rect().center());
    show();
    raise();
}

AgentSettings AgentPropertySheet::settings() const
{
    AgentSettings s;
    s.voice = voice_->currentData().toString();
    s.speedPercent = speed_->value();
    s.pitchHz = pitch_->value() < AgentSettings::kMinPitch ? 0 : pitch_->value();
    s.listeningKey = listeningKey_;
    s.listeningTips = tips_->isChecked();
    return s.clamped();
}

} // namespace platform
