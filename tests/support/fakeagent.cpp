/*
 * Stands in for the mascot service in tests: each call is logged as text, and requests that take
 * time wait in a queue played out on the virtual scheduler. pump moves the front request into
 * current_ and arms a one-shot timer for its duration. finish applies the request's effect on
 * position or visibility, and the timer's callback pumps the next. stop and hideByUser drop the
 * queue and timer, the fire methods raise the service's events on demand, and spoken, played and
 * callsStartingWith read the log back.
 */
#include "support/fakeagent.h"

namespace testing_support {

using namespace platform;

namespace {
QString vbBoolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
} // namespace

FakeAgent::FakeAgent(Scheduler &scheduler, QObject *parent) : AgentService(parent), scheduler_(scheduler) {}

FakeAgent::~FakeAgent()
{
    // Stops timers still armed, so no callback runs on a destroyed fake.
    if (timer_)
        scheduler_.stop(timer_);
    for (auto id : eventTimers_)
        scheduler_.stop(id);
}

bool FakeAgent::charactersLoad(const QString &characterId, const QString &path)
{
    log(QStringLiteral("Load(%1,%2)").arg(characterId, path));
    // A failing load is still logged but leaves the character and loaded state as they were.
    if (loadResult_) {
        characterId_ = characterId;
        loaded_ = true;
    }
    return loadResult_;
}

void FakeAgent::setLanguageId(int id)
{
    log(QStringLiteral("LanguageID=%1").arg(id));
    languageId_ = id;
}

void FakeAgent::setAutoPopupMenu(bool on)
{
    log(QStringLiteral("AutoPopupMenu=%1").arg(vbBoolText(on)));
    autoPopupMenu_ = on;
}

void FakeAgent::play(const QString &animation)
{
    const QString e = QStringLiteral("Play(%1)").arg(animation);
    log(e);
    // Uses the animation's own duration if one is set, else the default.
    enqueue({e, Pending::Kind::Play, animationMs_.value(animation, defaultAnimationMs_)});
}

void FakeAgent::speak(const QString &text)
{
    const QString e = QStringLiteral("Speak(%1)").arg(text);
    log(e);
    // Duration grows with the text: with a base of 100 and 10 per character, "hello" takes 150 ms.
    enqueue({e, Pending::Kind::Speak, speechBaseMs_ + speechPerCharMs_ * int(text.size())});
}

void FakeAgent::setSpeechTiming(int baseMs, int perCharMs)
{
    speechBaseMs_ = baseMs;
    speechPerCharMs_ = perCharMs;
}

void FakeAgent::moveTo(int x, int y, int speedMs)
{
    const QString e = speedMs < 0 ? QStringLiteral("MoveTo(%1,%2)").arg(x).arg(y)
                                  : QStringLiteral("MoveTo(%1,%2,%3)").arg(x).arg(y).arg(speedMs);
    log(e);
    // Without a speed, the move is logged without one and lasts 500 ms.
    Pending p{e, Pending::Kind::MoveTo, speedMs < 0 ? 500 : speedMs};
    p.target = QPoint(x, y);
    enqueue(p);
}

void FakeAgent::show(bool fast)
{
    const QString e = fast ? QStringLiteral("Show(fast)") : QStringLiteral("Show");
    log(e);
    // A fast show has no duration, so pump finishes it before returning.
    Pending p{e, Pending::Kind::Show, fast ? 0 : 300};
    p.fast = fast;
    enqueue(p);
}

void FakeAgent::hide(bool fast)
{
    const QString e = fast ? QStringLiteral("Hide(fast)") : QStringLiteral("Hide");
    log(e);
    Pending p{e, Pending::Kind::Hide, fast ? 0 : 300};
    p.fast = fast;
    enqueue(p);
}

// As the real service: a Hide that Stop ends (running or waiting, with no
// Show after it) ends with the mascot hidden.
void FakeAgent::stop()
{
    log(QStringLiteral("Stop"));
    bool hideowed = false;
    // The last Hide or Show decides, checking the running request first and then the queue. Hide
    // then Show owes nothing; Show then Hide owes a hide.
    auto note = [&hideowed](const Pending &p) {
        if (p.kind == Pending::Kind::Hide)
            hideowed = true;
        else if (p.kind == Pending::Kind::Show)
            hideowed = false;
    };
    if (current_)
        note(*current_);
    for (const Pending &p : queue_)
        note(p);
    queue_.clear();
    current_.reset();
    if (timer_)
        scheduler_.stop(timer_);
    timer_ = 0;
    // The owed hide is finished at once as a fast Hide, which sets visible_ false and posts the
    // hidden event; nothing happens if the mascot is already hidden.
    if (hideowed && visible_) {
        current_ = Pending{QStringLiteral("Hide(fast)"), Pending::Kind::Hide, 0, QPoint(), true};
        finish();
    }
}

void FakeAgent::setLeft(int x)
{
    log(QStringLiteral("Left=%1").arg(x));
    pos_.setX(x);
}

void FakeAgent::setTop(int y)
{
    log(QStringLiteral("Top=%1").arg(y));
    pos_.setY(y);
}

void FakeAgent::commandsAdd(const QString &name, const QString &caption, const QString &voiceGrammar, bool enabled,
                            bool visible)
{
    log(QStringLiteral("Commands.Add(%1,%2,%3,%4,%5)")
            .arg(name, caption, voiceGrammar, vbBoolText(enabled), vbBoolText(visible)));
    // Names match case-insensitively. A repeat replaces its entry in place with the new spelling,
    // keeping the list's order.
    for (Command &c : commands_)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) {
            c = {name, caption, voiceGrammar};
            return;
        }
    commands_.push_back({name, caption, voiceGrammar});
}

void FakeAgent::commandsRemoveAll()
{
    log(QStringLiteral("Commands.RemoveAll"));
    commands_.clear();
}

QStringList FakeAgent::commandNames() const
{
    QStringList names;
    for (const Command &c : commands_)
        names << c.name;
    return names;
}

int FakeAgent::audioOutputStatus() const
{
    // Precedence: an override, then listening, then a Speak running or waiting, else free.
    if (statusOverride_)
        return *statusOverride_;
    if (listening_)
        return kAudioListening;
    if (current_ && current_->kind == Pending::Kind::Speak)
        return kAudioSpeaking;
    for (const Pending &p : queue_)
        if (p.kind == Pending::Kind::Speak)
            return kAudioSpeaking;
    return kAudioFree;
}

void FakeAgent::setPropertySheetVisible(bool on)
{
    log(QStringLiteral("PropertySheet.Visible=%1").arg(vbBoolText(on)));
    sheetVisible_ = on;
}

void FakeAgent::hideByUser()
{
    log(QStringLiteral("HideByUser"));
    // Unlike stop, queued effects are dropped unapplied, and the hidden event with the User cause
    // is emitted at once rather than through the loop.
    queue_.clear();
    current_.reset();
    if (timer_)
        scheduler_.stop(timer_);
    timer_ = 0;
    fireUserHide();
}

void FakeAgent::showByUser()
{
    log(QStringLiteral("ShowByUser"));
    visible_ = true;
}

QImage FakeAgent::dragIcon() const
{
    QImage head(16, 16, QImage::Format_ARGB32_Premultiplied);
    head.fill(Qt::darkGreen);
    return head;
}

QStringList FakeAgent::callsStartingWith(const QString &prefix) const
{
    QStringList out;
    for (const QString &c : calls_)
        if (c.startsWith(prefix))
            out << c;
    return out;
}

QStringList FakeAgent::spoken() const
{
    QStringList out;
    for (const QString &c : callsStartingWith(QStringLiteral("Speak(")))
        out << c.mid(6, c.size() - 7);
    return out;
}

QStringList FakeAgent::played() const
{
    QStringList out;
    for (const QString &c : callsStartingWith(QStringLiteral("Play(")))
        out << c.mid(5, c.size() - 6);
    return out;
}

QString FakeAgent::runningRequest() const { return current_ ? current_->entry : QString(); }

void FakeAgent::enqueue(Pending p)
{
    queue_.push_back(std::move(p));
    pump();
}

void FakeAgent::pump()
{
    // Requests with no duration, and a Hide while already hidden, finish inside the loop and the
    // next is taken. A timed request stops the loop until its timer fires.
    while (!current_ && !queue_.empty()) {
        current_ = std::move(queue_.front());
        queue_.pop_front();
        // Show makes the mascot visible when it starts; Hide hides it only when it finishes.
        if (current_->kind == Pending::Kind::Show)
            visible_ = true;
        if (current_->durationMs <= 0 || (current_->kind == Pending::Kind::Hide && !visible_)) {
            finish();
            continue;
        }
        // durationMs is in milliseconds; Micros counts microseconds.
        timer_ = scheduler_.startOnce(Micros(current_->durationMs) * 1000, [this] {
            timer_ = 0;
            finish();
            pump();
        });
    }
}

void FakeAgent::finish()
{
    if (!current_)
        return;
    // current_ is cleared before the effect is applied, so a pump after finish can take the next
    // request.
    const Pending done = std::move(*current_);
    current_.reset();
    if (done.kind == Pending::Kind::MoveTo)
        pos_ = done.target;
    if (done.kind == Pending::Kind::Hide && visible_) {
        // Only a Hide that finds the mascot visible changes it and emits, on a zero-delay timer.
        visible_ = false;
        // As the real service, the Hide event comes through the loop.
        eventTimers_.push_back(
            scheduler_.startOnce(0, [this] { Q_EMIT hidden(characterId_, int(HideCause::Program)); }));
    }
}

void FakeAgent::fireClick(int button, int shift, int x, int y) { Q_EMIT click(characterId_, button, shift, x, y); }

void FakeAgent::fireDblClick(int button, int shift, int x, int y)
{
    Q_EMIT dblClick(characterId_, button, shift, x, y);
}

void FakeAgent::fireDragStart(int x, int y) { Q_EMIT dragStart(characterId_, vbLeftButton, 0, x, y); }

void FakeAgent::fireDragComplete(int left, int top)
{
    // A drag sets the position directly, with no queued move.
    pos_ = QPoint(left, top);
    Q_EMIT dragComplete(characterId_, vbLeftButton, 0, left, top);
}

void FakeAgent::fireUserHide()
{
    visible_ = false;
    Q_EMIT hidden(characterId_, int(HideCause::User));
}

void FakeAgent::fireHide(int cause) { Q_EMIT hidden(characterId_, cause); }

void FakeAgent::fireCommand(const QString &name) { Q_EMIT command(name); }

void FakeAgent::fireListenComplete(int cause) { Q_EMIT listenComplete(characterId_, cause); }

void FakeAgent::beginListening() { listening_ = true; }

// Ends listening by emitting the heard text as a command, then the listen-complete event with the
// key-released cause, in that order.
void FakeAgent::endListening(const QString &heard)
{
    listening_ = false;
    Q_EMIT command(heard);
    Q_EMIT listenComplete(characterId_, int(ListenCause::KeyReleased));
}

} // namespace testing_support
