#pragma once
// A fake mascot service for window tests. It records every request in order
// as text, runs its queue on the given (virtual) scheduler with simple
// durations, and lets a test raise each event and set the audio status.
//
// Request log format, one entry per call:
//   "Load(pemmick,D:\oxel files\pemmick\pemmick.acs)"  "LanguageID=1033"
//   "AutoPopupMenu=True"  "Play(help)"  "Speak(hello)"  "Stop"
//   "Show"  "Show(fast)"  "Hide"  "Hide(fast)"  "MoveTo(10,20)"  "MoveTo(10,20,500)"
//   "Left=10"  "Top=20"  "Commands.Add(name,caption,grammar,True,True)"
//   "Commands.RemoveAll"  "PropertySheet.Visible=True"  "HideByUser"  "ShowByUser"

#include "platform/core/scheduler.h"
#include "platform/mascotservice/agentservice.h"

#include <QHash>
#include <QPoint>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

namespace testing_support {

class FakeAgent final : public platform::AgentService {
    Q_OBJECT
public:
    explicit FakeAgent(platform::Scheduler &scheduler, QObject *parent = nullptr);
    ~FakeAgent() override;

    // ---- the service ----
    bool charactersLoad(const QString &characterId, const QString &path) override;
    QString characterId() const override { return characterId_; }
    bool isLoaded() const override { return loaded_; }
    void setLanguageId(int id) override;
    int languageId() const override { return languageId_; }
    void setAutoPopupMenu(bool on) override;
    bool autoPopupMenu() const override { return autoPopupMenu_; }
    void play(const QString &animation) override;
    void speak(const QString &text) override;
    void moveTo(int x, int y, int speedMs = -1) override;
    void show(bool fast = false) override;
    void hide(bool fast = false) override;
    void stop() override;
    int left() const override { return pos_.x(); }
    void setLeft(int x) override;
    int top() const override { return pos_.y(); }
    void setTop(int y) override;
    bool visible() const override { return visible_; }
    void commandsAdd(const QString &name, const QString &caption, const QString &voiceGrammar, bool enabled = true,
                     bool visible = true) override;
    void commandsRemoveAll() override;
    int commandCount() const override { return int(commands_.size()); }
    int audioOutputStatus() const override;
    void setPropertySheetVisible(bool on) override;
    bool propertySheetVisible() const override { return sheetVisible_; }
    void hideByUser() override;
    void showByUser() override;
    QImage dragIcon() const override;

    // ---- what the test looks at ----
    const QStringList &calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Only the entries that start with `prefix` ("Speak(", "Play(").
    QStringList callsStartingWith(const QString &prefix) const;
    QStringList spoken() const;  // texts of the Speak calls, in order
    QStringList played() const;  // animations of the Play calls, in order
    QString runningRequest() const; // as in the log, "" when idle
    int queuedRequestCount() const { return int(queue_.size()); }
    QStringList commandNames() const;

    // ---- how long requests take (virtual time) ----
    void setAnimationMs(const QString &animation, int ms) { animationMs_.insert(animation, ms); }
    void setDefaultAnimationMs(int ms) { defaultAnimationMs_ = ms; }
    // Speech takes `perCharMs` for each character plus `baseMs`.
    void setSpeechTiming(int baseMs, int perCharMs);
    void setLoadResult(bool ok) { loadResult_ = ok; }

    // ---- the audio status ----
    // Forces the status whatever the queue does, until cleared.
    void setAudioStatus(int status) { statusOverride_ = status; }
    void clearAudioStatus() { statusOverride_.reset(); }

    // ---- events, raised at once ----
    void fireClick(int button = platform::vbLeftButton, int shift = 0, int x = 0, int y = 0);
    void fireDblClick(int button = platform::vbLeftButton, int shift = 0, int x = 0, int y = 0);
    void fireDragStart(int x = 0, int y = 0);
    // Ends a drag that left the mascot at (left, top).
    void fireDragComplete(int left, int top);
    // The child hides the mascot: it becomes invisible and Hide comes with the user cause.
    void fireUserHide();
    void fireHide(int cause);
    void fireCommand(const QString &name);
    void fireListenComplete(int cause = int(platform::ListenCause::KeyReleased));
    // The child holds the listening key (status 3) and lets it go; on release
    // Command(heard) then ListenComplete are raised.
    void beginListening();
    void endListening(const QString &heard);

private:
    struct Pending {
        QString entry; // as logged
        enum class Kind { Play, Speak, MoveTo, Show, Hide } kind;
        int durationMs = 0;
        QPoint target{};
        bool fast = false;
    };
    void log(const QString &entry) { calls_.push_back(entry); }
    void enqueue(Pending p);
    void pump();
    void finish();

    platform::Scheduler &scheduler_;
    QStringList calls_;
    QString characterId_;
    bool loaded_ = false;
    bool loadResult_ = true;
    int languageId_ = 0;
    bool autoPopupMenu_ = true;
    QPoint pos_;
    bool visible_ = false;
    bool sheetVisible_ = false;
    bool listening_ = false;
    struct Command {
        QString name, caption, grammar;
    };
    QVector<Command> commands_;
    std::deque<Pending> queue_;
    std::optional<Pending> current_;
    platform::Scheduler::TimerId timer_ = 0;
    std::vector<platform::Scheduler::TimerId> eventTimers_; // stopped if the fake goes first
    QHash<QString, int> animationMs_;
    int defaultAnimationMs_ = 1000;
    int speechBaseMs_ = 300, speechPerCharMs_ = 60;
    std::optional<int> statusOverride_;
};

} // namespace testing_support
