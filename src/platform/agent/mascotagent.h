#pragma once
// The real mascot service: draws the character on the virtual screen, runs
// its requests one after the other on the scheduler's clock, speaks with
// flite (synthesised off the user-interface thread) with a word balloon and
// a moving mouth (mascotspeech.cpp), lets the child drag, click and right-click it, and listens
// for voice commands while the listening key is held.

#include "platform/agent/agentsettings.h"
#include "platform/agent/animationplayer.h"
#include "platform/agent/characterfile.h"
#include "platform/core/runend.h"
#include "platform/core/scheduler.h"
#include "platform/listening/recognizer.h"
#include "platform/mascotservice/agentservice.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QThreadPool>
#include <QVector>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QMenu;

namespace platform {

class AgentPropertySheet;
class BalloonWidget;
class MascotWidget;
class PcmOutput;
class SettingsStore;

class MascotAgent final : public AgentService {
    Q_OBJECT
public:
    // `screen`: the virtual screen the mascot, its balloon and its property
    // sheet live on (any widget in tests). `recognizer` and `microphone` may
    // be null: listening then recognises nothing. `store` may be null: the
    // settings then are the defaults and are not kept. `voice`: the audio
    // channel the mascot speaks on; null takes createPcmOutput(). Timing
    // comes from platform::services().scheduler, which must be installed.
    MascotAgent(QWidget *screen, CommandRecognizer *recognizer, Microphone *microphone, SettingsStore *store,
                std::unique_ptr<PcmOutput> voice = nullptr, QObject *parent = nullptr);
    ~MascotAgent() override;

    // Uses character data made in memory (tests, demonstrations).
    void loadCharacterData(const QString &characterId, CharacterData data);

    // Where a mascot the child drops may stand, in screen pixels: it is
    // kept wholly inside (the desktop less its taskbar). Unset, the screen
    // widget's whole rectangle.
    void setDropArea(std::function<QRect()> area) { dropArea_ = std::move(area); }

    bool charactersLoad(const QString &characterId, const QString &path) override;
    QString characterId() const override { return characterId_; }
    bool isLoaded() const override { return character_ != nullptr; }
    void setLanguageId(int id) override;
    int languageId() const override { return languageId_; }
    void setAutoPopupMenu(bool on) override { autoPopupMenu_ = on; }
    bool autoPopupMenu() const override { return autoPopupMenu_; }

    void play(const QString &animation) override;
    void speak(const QString &text) override;
    void moveTo(int x, int y, int speedMs = -1) override;
    void show(bool fast = false) override;
    void hide(bool fast = false) override;
    void stop() override;

    int left() const override { return pos_.x(); }
    void setLeft(int x) override { place(QPoint(x, pos_.y())); }
    int top() const override { return pos_.y(); }
    void setTop(int y) override { place(QPoint(pos_.x(), y)); }
    bool visible() const override { return visible_; }

    void commandsAdd(const QString &name, const QString &caption, const QString &voiceGrammar, bool enabled = true,
                     bool visible = true) override;
    void commandsRemoveAll() override;
    int commandCount() const override { return int(commands_.size()); }

    int audioOutputStatus() const override;

    void setPropertySheetVisible(bool on) override;
    bool propertySheetVisible() const override;

    void hideByUser() override;
    void showByUser() override;
    QImage dragIcon() const override;

    const AgentSettings &settings() const { return settings_; }
    // Applies and keeps new settings (the property sheet's OK).
    void applySettings(const AgentSettings &settings);

    // The state of this moment, for tests and diagnostics.
    QString runningRequest() const; // "Play(help)", "Speak(hello)", "MoveTo(10,20)", "Show", "Hide", "" when idle
    int queuedRequestCount() const { return int(queue_.size()); }
    QString currentAnimation() const; // the animation on show ("" when none)
    MouthShape mouth() const;
    QString balloonText() const;      // "" when no balloon shows
    bool listening() const { return listening_; }
    int synthesesInFlight() const { return synthesesInFlight_; }
    MascotWidget *mascotWidget() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Waits for the speech and recognition workers (queued jobs are dropped).
    void stopWorkers();
    struct SpeechJob;
    struct Request {
        enum class Kind { Play, Speak, MoveTo, Show, Hide } kind;
        QString text{};
        QPoint target{};
        int speedMs = -1;
        bool fast = false;
        HideCause cause = HideCause::Program;
        std::shared_ptr<SpeechJob> speech{};
    };
    struct Command {
        QString name, caption, grammar;
        bool enabled = true, visible = true;
    };

    // Queue.
    void enqueue(Request request);
    void enqueueSpeak(const QString &text, const SpeechParams &params);
    void pump();
    void startCurrent();
    void finishCurrent();
    void cancelCurrent();
    void startShow(bool fast);
    void startHide(bool fast, HideCause cause);
    void completeHide(HideCause cause);
    void startWalk(QPoint target, int speedMs);
    void walkTick();
    // Speech (mascotspeech.cpp).
    void beginSpeech();
    void startSpeech();
    void speechReady(const std::shared_ptr<SpeechJob> &job);
    void guardSpeechEnd();
    void endSpeechOutput();
    void mouthTick();

    // Display.
    const CharacterAnimation *animation(const char *name) const;
    bool playOnce(const char *name, std::function<void()> done);
    void rest();
    void idleTick();
    void stopIdle();
    // Where a mascot dropped with its corner at `corner` comes to stand.
    QPoint droppedAt(QPoint corner) const;
    void place(QPoint p);
    void followWithBalloons();

    // Mouse.
    void connectWidget();
    void onClicked(int button, int shift, QPoint at);
    void openPopupMenu(QPoint at);

    // Listening (mascotlistening.cpp).
    bool isListeningKey(const QKeyEvent &key) const;
    void startListening();
    void endListening();
    void showListeningTip();
    void deliverHeard(const QString &name, ListenCause cause);

    // Events reach the windows through the event loop, never inside the call
    // that caused them.
    void post(std::function<void()> event);

    Scheduler &scheduler_;
    QPointer<QWidget> screen_;
    std::function<QRect()> dropArea_;
    CommandRecognizer *recognizer_;
    Microphone *microphone_;
    SettingsStore *store_;
    std::unique_ptr<PcmOutput> voice_;

    std::unique_ptr<CharacterData> character_;
    QString characterId_;
    QPointer<MascotWidget> widget_;
    QPointer<BalloonWidget> balloon_;
    QPointer<BalloonWidget> tip_;
    QPointer<AgentPropertySheet> sheet_;
    QPointer<QMenu> menu_;
    AnimationPlayer player_;
    AgentSettings settings_;

    int languageId_ = kLanguageUsEnglish;
    bool autoPopupMenu_ = true; // the control's default; the program turns it off after loading
    QPoint pos_;
    bool visible_ = false;
    bool holding_ = false; // a held last frame stays until the next animation

    std::deque<Request> queue_;
    std::optional<Request> current_;
    bool pumping_ = false;

    Scheduler::TimerId walkTimer_ = 0;
    QPoint walkFrom_, walkTo_;
    Micros walkStartUs_ = 0, walkDurationUs_ = 0;

    int synthesesInFlight_ = 0;
    bool speechStarted_ = false;
    Micros speechStartUs_ = 0;
    Scheduler::TimerId mouthTimer_ = 0;
    Scheduler::TimerId speechGuard_ = 0;

    Scheduler::TimerId idleTimer_ = 0;
    int idleTurn_ = 0;

    bool listening_ = false; // the listening key is held
    // Held without a microphone or recogniser: nothing is taken in, so the
    // mascot goes on talking and the status never says it listens.
    bool deaf_ = false;
    bool hearing() const { return listening_ && !deaf_; }
    bool toldDeaf_ = false; // the line on stderr, once a run
    // A release of the listening key ends listening only when no press
    // follows within this time (see the event filter).
    static constexpr Micros kReleaseGraceUs = 50000;
    // Position and mouth follow the clock at 32 steps a second.
    static constexpr Micros kStepUs = 2 * kTimerFloorUs;
    Scheduler::TimerId releasePending_ = 0;
    quint32 heldScanCode_ = 0; // the physical key that started listening
    QVector<Command> commands_;
    // The utterance being heard: made, fed and finished on the listening
    // worker as the microphone's pieces come; `fedBytes_` of the sound went
    // to it as pieces.
    std::shared_ptr<std::unique_ptr<Utterance>> utterance_;
    qsizetype fedBytes_ = 0;
    QMetaObject::Connection pieces_;
    QVector<VoiceCommand> voiceCommands() const;
    void feedUtterance(const PcmBuffer &piece);

    std::deque<std::function<void()>> events_;
    Scheduler::TimerId eventTimer_ = 0;

    QThreadPool speechPool_;
    QThreadPool listenPool_;
    // The workers finish before a run ended from outside goes on.
    EndStep workersEnd_;
};

} // namespace platform
