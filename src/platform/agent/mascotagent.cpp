/*
 * Runs the desktop mascot as a queue of requests (Play, Speak, MoveTo, Show, Hide). enqueue adds a
 * request and pump moves one at a time into current_, where startCurrent starts it. Each kind of
 * request ends by calling finishCurrent, which clears current_ and pumps again, while
 * cancelCurrent clears it without pumping. When nothing runs and nothing is being heard, rest
 * plays the rest animation and arms an idle timer that cycles through the idle animations. Events
 * meant for clients go through post, which runs them from a zero-delay scheduler timer, so they
 * fire outside the call that caused them. Speech and listening work run in thread pools, which the
 * destructor drains before anything else is torn down.
 */
#include "platform/agent/mascotagent.h"

#include "platform/agent/agentpropertysheet.h"
#include "platform/agent/balloonwidget.h"
#include "platform/agent/mascotwidget.h"
#include "platform/agent/mouthshapes.h"
#include "platform/audio/pcmoutput.h"
#include "platform/core/services.h"
#include "platform/drives/drives.h"
#include "platform/speech/synthesizer.h"

#include <QApplication>
#include <QMenu>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace platform {

namespace {

// A walk with no pace given goes at this many pixels a second, within bounds.
constexpr double kWalkPixelsPerSecond = 250.0;
// Bounds for a walk whose pace is worked out from its distance. For example, 500 px at 250 px/s
// gives 2000000 us, which is within the bounds. A 20 px walk gives 80000 us and is raised to
// 250000.
constexpr Micros kMinWalkUs = 250000, kMaxWalkUs = 3000000;
// Idle movements now and then while resting.
constexpr Micros kIdleDelaysUs[] = {9000000, 13000000, 17000000};

// scheduler_ is a reference set in the constructor's initializer list, so the service must already
// be installed when an agent is built. Otherwise the process stops with a fatal message.
Scheduler &installedScheduler()
{
    Scheduler *s = services().scheduler;
    if (!s)
        qFatal("MascotAgent: the scheduler service is not installed");
    return *s;
}

// Writes diagnostics to stderr. A failed load or a rejected setting is reported there and is not
// thrown back to the caller.
void complain(const QString &text) { std::fprintf(stderr, "Zorbelle: %s\n", qPrintable(text)); }

} // namespace

MascotAgent::MascotAgent(QWidget *screen, CommandRecognizer *recognizer, Microphone *microphone,
                         SettingsStore *store, std::unique_ptr<PcmOutput> voice, QObject *parent)
    : AgentService(parent), scheduler_(installedScheduler()), screen_(screen), recognizer_(recognizer),
      microphone_(microphone), store_(store), voice_(std::move(voice)),
      player_(scheduler_, [this](const CharacterFrame &f) {
          // The player can call this before widget_ is created further down in the constructor,
          // which is why it checks for null.
          if (widget_)
              widget_->showFrame(f);
      }),
      workersEnd_(EndStage::Workers, [this] { stopWorkers(); })
{
    setObjectName(QStringLiteral("Agent1"));
    // When no output is handed in, one is created on the same scheduler.
    if (!voice_)
        voice_ = createPcmOutput(scheduler_);
    connect(voice_.get(), &PcmOutput::finished, this, [this] {
        // A finished signal ends the current request only when that request is a Speak whose audio
        // has started. A signal that arrives while some other request runs is ignored.
        if (current_ && current_->kind == Request::Kind::Speak && speechStarted_)
            finishCurrent();
    });
    widget_ = new MascotWidget(screen);
    balloon_ = new BalloonWidget(screen, QStringLiteral("AgentBalloon"));
    tip_ = new BalloonWidget(screen, QStringLiteral("AgentListeningTip"));
    connectWidget();
    settings_ = AgentSettings::load(store_);
    speechPool_.setMaxThreadCount(2);
    // A negative expiry timeout keeps idle threads alive, so a later speech task finds a thread
    // ready instead of waiting for a new one to start.
    speechPool_.setExpiryTimeout(-1); // a Speak never waits for a thread to start
    listenPool_.setMaxThreadCount(1); // one recogniser, one utterance at a time
    // The agent filters events for the whole application until the destructor removes the filter
    // again.
    qApp->installEventFilter(this);
}

MascotAgent::~MascotAgent()
{
    qApp->removeEventFilter(this);
    // Workers post their results to this object: let them finish first.
    stopWorkers();
    // The queue is emptied before cancelCurrent so that no further request is started during
    // teardown.
    queue_.clear();
    cancelCurrent();
    stopIdle();
    player_.stop();
    // Stopping the event timer keeps posted events from running against an object that is being
    // destroyed.
    if (eventTimer_)
        scheduler_.stop(eventTimer_);
    if (listening_ && microphone_ && microphone_->isListening())
        microphone_->stop();
    delete menu_;
    delete sheet_;
    delete tip_;
    delete balloon_;
    delete widget_;
}

// ---- character ----------------------------------------------------------

bool MascotAgent::charactersLoad(const QString &characterId, const QString &path)
{
    // A path such as "C:\chars\x.acs" is turned into a host path through the drives service. Any
    // other path is used as it is.
    QString hostPath = path;
    static const QRegularExpression drivePath(QStringLiteral("^[A-Za-z]:\\\\"));
    if (drivePath.match(path).hasMatch()) {
        hostPath = services().drives ? services().drives->hostPath(path) : QString();
        if (hostPath.isEmpty()) {
            complain(QStringLiteral("cannot load the character \"%1\": no drive holds %2").arg(characterId, path));
            return false;
        }
    }
    CharacterReadResult r = readCharacterFile(hostPath);
    if (!r.data) {
        complain(QStringLiteral("cannot load the character \"%1\" from %2: %3").arg(characterId, path, r.error));
        return false;
    }
    // Problems are only reported, and the incomplete character is still loaded. Requests for
    // animations it lacks then finish at once in startCurrent.
    const QStringList problems = characterProblems(*r.data);
    if (!problems.isEmpty())
        complain(QStringLiteral("the character \"%1\" is incomplete: %2").arg(characterId, problems.join(QStringLiteral("; "))));
    loadCharacterData(characterId, std::move(*r.data));
    return true;
}

void MascotAgent::loadCharacterData(const QString &characterId, CharacterData data)
{
    // stop drops every queued and running request, which refers to the old character, before
    // character_ is replaced.
    stop();
    player_.stop();
    stopIdle();
    // Clearing holding_ lets rest() at the end replace the old character's held pose.
    holding_ = false;
    character_ = std::make_unique<CharacterData>(std::move(data));
    characterId_ = characterId;
    if (widget_) {
        widget_->setCharacter(character_.get());
        widget_->move(pos_);
        if (visible_) {
            widget_->show();
            widget_->raise();
        }
    }
    delete sheet_; // its title names the character
    // The voice is made ready now, off this thread, not on the first Speak.
    const QString voice = settings_.speechParams(character_->voice).voice;
    // The voice name is captured by value because the task runs on a pool thread. Warming it up
    // here keeps that delay out of the first Speak.
    speechPool_.start([voice] { Synthesizer::prepare(voice); });
    rest();
    Q_EMIT characterLoaded(characterId);
}

void MascotAgent::setLanguageId(int id)
{
    // Complains only when switching away from US English, not on each later change between other
    // languages.
    if (id != kLanguageUsEnglish && languageId_ == kLanguageUsEnglish)
        complain(QStringLiteral("the mascot speaks US English only (language %1 asked for)").arg(id));
    languageId_ = id;
}

const CharacterAnimation *MascotAgent::animation(const char *name) const
{
    return character_ ? character_->animation(QLatin1String(name)) : nullptr;
}

QImage MascotAgent::dragIcon() const
{
    // An out-of-range drag index gives a null image. A valid one is decoded on first use through
    // CharacterImages.
    if (!character_ || character_->dragIconImage < 0 || character_->dragIconImage >= character_->images.size())
        return {};
    return character_->images[character_->dragIconImage];
}

void MascotAgent::stopWorkers()
{
    // clear() drops tasks that have not started, and waitForDone() blocks until the running ones
    // return, so no result is posted to this object afterwards.
    speechPool_.clear();
    listenPool_.clear();
    speechPool_.waitForDone();
    listenPool_.waitForDone();
}

// ---- requests -----------------------------------------------------------

void MascotAgent::play(const QString &animationName)
{
    enqueue({Request::Kind::Play, animationName});
}

void MascotAgent::speak(const QString &text)
{
    // With no character loaded the speech parameters are derived from an empty voice name.
    enqueueSpeak(text, settings_.speechParams(character_ ? character_->voice : QString()));
}

void MascotAgent::moveTo(int x, int y, int speedMs)
{
    Request r{Request::Kind::MoveTo};
    r.target = QPoint(x, y);
    r.speedMs = speedMs;
    enqueue(std::move(r));
}

void MascotAgent::show(bool fast)
{
    Request r{Request::Kind::Show};
    r.fast = fast;
    enqueue(std::move(r));
}

void MascotAgent::hide(bool fast)
{
    Request r{Request::Kind::Hide};
    r.fast = fast;
    enqueue(std::move(r));
}

void MascotAgent::hideByUser()
{
    // The child's hide replaces whatever was asked, a program's hide too:
    // the Hide event then names the child.
    queue_.clear();
    cancelCurrent();
    Request r{Request::Kind::Hide};
    r.cause = HideCause::User;
    enqueue(std::move(r));
}

// stop() clears everything first, so the Show that follows runs at once and plays its showing
// animation.
void MascotAgent::showByUser()
{
    stop();
    show(false);
}

// A Hide that Stop ends (running or waiting, with no Show after it) ends
// with the mascot hidden: it never stays half gone where the window that
// asked for the hide no longer wants it.
void MascotAgent::stop()
{
    // The last Hide not undone by a Show after it.
    const Request *hideowed = nullptr;
    // Walks the running request and then the queue in order. For example, [Hide, Show] leaves
    // nothing owed, while [Show, Hide] leaves that Hide owed, and its cause is reported.
    auto note = [&hideowed](const Request &r) {
        if (r.kind == Request::Kind::Hide)
            hideowed = &r;
        else if (r.kind == Request::Kind::Show)
            hideowed = nullptr;
    };
    if (current_)
        note(*current_);
    for (const Request &r : queue_)
        note(r);
    const bool owed = hideowed != nullptr;
    const HideCause cause = owed ? hideowed->cause : HideCause::Program;
    queue_.clear();
    cancelCurrent();
    // The mascot is hidden at once here, without the hiding animation, and only when it is
    // currently shown.
    if (owed && visible_)
        completeHide(cause);
    if (!hearing())
        rest();
}

void MascotAgent::enqueue(Request request)
{
    queue_.push_back(std::move(request));
    pump();
}

void MascotAgent::pump()
{
    // startCurrent can finish synchronously and call finishCurrent, and through it pump, again.
    // The nested call returns at once, and this loop starts the next request.
    if (pumping_)
        return; // the loop below picks up what a synchronous finish left
    pumping_ = true;
    // Nothing is started while hearing() is true. The queue waits and keeps its order.
    while (!current_ && !queue_.empty() && !hearing()) {
        current_ = std::move(queue_.front());
        queue_.pop_front();
        stopIdle();
        startCurrent();
    }
    pumping_ = false;
    // Once the queue is empty and no animation is playing, the mascot goes back to resting.
    if (!current_ && !hearing() && !player_.running())
        rest();
}

void MascotAgent::startCurrent()
{
    // Every branch below must end with finishCurrent, either at once or from a callback or timer,
    // or the queue stalls.
    Request &r = *current_;
    switch (r.kind) {
    case Request::Kind::Play: {
        const CharacterAnimation *a = character_ ? character_->animation(r.text) : nullptr;
        if (!a || !visible_) {
            finishCurrent(); // a name the character lacks, or nobody to see it
            return;
        }
        // hold is copied before playing, and holding_ is set only when the animation ends, so a
        // held pose begins only after its last frame.
        const bool hold = a->holdLastFrame;
        holding_ = false;
        player_.play(*a, false, [this, hold] {
            holding_ = hold;
            finishCurrent();
        });
        return;
    }
    case Request::Kind::Speak:
        beginSpeech();
        return;
    case Request::Kind::MoveTo:
        startWalk(r.target, r.speedMs);
        return;
    case Request::Kind::Show:
        startShow(r.fast);
        return;
    case Request::Kind::Hide:
        startHide(r.fast, r.cause);
        return;
    }
}

void MascotAgent::finishCurrent()
{
    if (!current_)
        return;
    // cancelCurrent does the teardown, and pump then starts whatever is waiting.
    cancelCurrent();
    pump();
}

void MascotAgent::cancelCurrent()
{
    if (!current_)
        return;
    // Only a Speak has audio output to end. A MoveTo has its walk timer, which is stopped below.
    if (current_->kind == Request::Kind::Speak)
        endSpeechOutput();
    if (walkTimer_)
        scheduler_.stop(walkTimer_);
    walkTimer_ = 0;
    current_.reset();
    player_.stop(); // the frame on show stays until something else plays
}

// ---- show, hide, walk -----------------------------------------------------

void MascotAgent::startShow(bool fast)
{
    const bool wasVisible = visible_;
    visible_ = true;
    if (widget_ && character_) {
        widget_->move(pos_);
        widget_->show();
        widget_->raise();
    }
    // The request finishes at once when the mascot was already shown, when fast is set, or when
    // the character has no showing animation. Otherwise it finishes when that animation ends.
    if (wasVisible || fast || !playOnce(anim::Showing, [this] { finishCurrent(); }))
        finishCurrent();
}

void MascotAgent::startHide(bool fast, HideCause cause)
{
    if (!visible_) {
        finishCurrent();
        return;
    }
    // Hidden state and the Hide event come only after the hiding animation has played, or at once
    // when fast is set or the animation is missing.
    if (fast || !playOnce(anim::Hiding, [this, cause] {
            completeHide(cause);
            finishCurrent();
        })) {
        completeHide(cause);
        finishCurrent();
    }
}

void MascotAgent::completeHide(HideCause cause)
{
    visible_ = false;
    holding_ = false;
    player_.stop();
    stopIdle();
    if (widget_)
        widget_->hide();
    if (balloon_)
        balloon_->hide();
    // The event is posted rather than emitted, so listeners run after the current call has
    // returned, with the cause passed as an int.
    post([this, cause] { Q_EMIT hidden(characterId_, int(cause)); });
}

// Returns false when the character lacks the animation. Callers then do themselves what the done
// callback would have done.
bool MascotAgent::playOnce(const char *name, std::function<void()> done)
{
    const CharacterAnimation *a = animation(name);
    if (!a)
        return false;
    holding_ = false;
    player_.play(*a, false, std::move(done));
    return true;
}

void MascotAgent::startWalk(QPoint target, int speedMs)
{
    const QPoint delta = target - pos_;
    // When the mascot is hidden, no character is loaded, speedMs is 0 or the target equals the
    // current position, it jumps there and the request ends.
    if (!visible_ || !character_ || speedMs == 0 || delta.isNull()) {
        place(target); // nothing to watch: arrive at once
        finishCurrent();
        return;
    }
    const double distance = std::hypot(double(delta.x()), double(delta.y()));
    // A positive speedMs is the walk's length in ms, so 500 gives 500000 us. A negative value uses
    // the distance-based pace and its bounds.
    walkDurationUs_ = speedMs > 0 ? Micros(speedMs) * 1000
                                  : std::clamp(Micros(distance / kWalkPixelsPerSecond * 1e6), kMinWalkUs, kMaxWalkUs);
    walkFrom_ = pos_;
    walkTo_ = target;
    walkStartUs_ = scheduler_.nowUs();
    // The larger component picks the direction, and a tie goes to the horizontal. A delta of (-30,
    // 10) plays walkleft, and (0, 25) plays walkdown.
    const char *walk = std::abs(delta.x()) >= std::abs(delta.y()) ? (delta.x() < 0 ? anim::WalkLeft : anim::WalkRight)
                                                                  : (delta.y() < 0 ? anim::WalkUp : anim::WalkDown);
    if (const CharacterAnimation *a = animation(walk)) {
        holding_ = false;
        player_.play(*a, true);
    }
    walkTimer_ = scheduler_.startRepeating(kStepUs, [this] { walkTick(); });
}

void MascotAgent::walkTick()
{
    // Position is interpolated from elapsed time, so a late tick does not slow the walk. For
    // example, with 1000000 us total and 250000 elapsed, f is 0.25, and a walk from (0,0) to
    // (100,40) is placed at (25,10).
    const double f = std::min(1.0, double(scheduler_.nowUs() - walkStartUs_) / double(walkDurationUs_));
    const QPointF p = QPointF(walkFrom_) + QPointF(walkTo_ - walkFrom_) * f;
    // The last tick snaps to walkTo_ exactly, so rounding can never stop the mascot one pixel
    // short.
    place(f >= 1.0 ? walkTo_ : p.toPoint());
    if (f >= 1.0)
        finishCurrent();
}

void MascotAgent::place(QPoint p)
{
    pos_ = p;
    if (widget_)
        widget_->move(p);
    followWithBalloons();
}

void MascotAgent::followWithBalloons()
{
    if (!widget_)
        return;
    // The box uses pos_ with the widget's size, so the balloons follow moves made through place
    // and through drags. Hidden balloons are not moved.
    const QRect box(pos_, widget_->size());
    if (balloon_ && balloon_->isVisible())
        balloon_->placeBy(box);
    if (tip_ && tip_->isVisible())
        tip_->placeBy(box);
}

// ---- resting --------------------------------------------------------------

void MascotAgent::rest()
{
    stopIdle();
    // rest() does nothing while a request runs, while listening, or while a held pose stays up.
    // Any idle timer was already stopped above.
    if (!visible_ || !character_ || current_ || hearing() || holding_)
        return; // a held pose stays until the next animation
    if (const CharacterAnimation *a = animation(anim::Rest))
        player_.play(*a, true);
    // The delay and the next idle animation both come from idleTurn_, which idleTick advances. The
    // cycle runs 9 s then idle1, 13 s then idle2, 17 s then idle3, and wraps around.
    const Micros delay = kIdleDelaysUs[idleTurn_ % 3];
    idleTimer_ = scheduler_.startOnce(delay, [this] {
        idleTimer_ = 0;
        idleTick();
    });
}

void MascotAgent::idleTick()
{
    if (current_ || hearing() || !visible_ || holding_)
        return;
    static const char *const idles[] = {anim::Idle1, anim::Idle2, anim::Idle3};
    const char *name = idles[idleTurn_ % 3];
    idleTurn_ = (idleTurn_ + 1) % 3;
    // rest() runs after the idle animation ends, or at once if it is missing, which arms the next
    // delay.
    if (!playOnce(name, [this] { rest(); }))
        rest();
}

void MascotAgent::stopIdle()
{
    if (idleTimer_)
        scheduler_.stop(idleTimer_);
    idleTimer_ = 0;
}

// ---- commands, property sheet -------------------------------------------------

void MascotAgent::commandsAdd(const QString &name, const QString &caption, const QString &voiceGrammar,
                              bool enabled, bool visible)
{
    const Command c{name, caption, voiceGrammar, enabled, visible};
    // Only a command with a voice grammar makes the recognizer prepare.
    if (recognizer_ && !voiceGrammar.isEmpty())
        recognizer_->prepare(); // a window that listens is in front
    // Names match regardless of case, so adding "Help" after "help" replaces that entry in place,
    // keeping its menu position.
    for (Command &existing : commands_)
        if (existing.name.compare(name, Qt::CaseInsensitive) == 0) {
            existing = c;
            return;
        }
    commands_.push_back(c);
}

void MascotAgent::commandsRemoveAll()
{
    commands_.clear();
    if (recognizer_)
        recognizer_->release(); // no window listens now
}

void MascotAgent::setPropertySheetVisible(bool on)
{
    if (!on) {
        if (sheet_)
            sheet_->hide();
        return;
    }
    if (!sheet_) {
        const QString name = character_ && !character_->displayName.isEmpty() ? character_->displayName
                                                                              : QStringLiteral("Character");
        sheet_ = new AgentPropertySheet(screen_, name);
        connect(sheet_, &AgentPropertySheet::accepted, this, &MascotAgent::applySettings);
        // The test speaks with the settings shown in the sheet, which are not yet applied or
        // saved, after stop() has cleared the queue.
        connect(sheet_, &AgentPropertySheet::testRequested, this, [this](const AgentSettings &s) {
            stop();
            const QString name = character_ ? character_->displayName : QString();
            enqueueSpeak(tr("Hello, I am %1.").arg(name.isEmpty() ? tr("your friend") : name),
                         s.speechParams(character_ ? character_->voice : QString()));
        });
    }
    sheet_->open(settings_);
}

bool MascotAgent::propertySheetVisible() const { return sheet_ && sheet_->isVisible(); }

void MascotAgent::applySettings(const AgentSettings &settings)
{
    // The clamped settings are kept even when saving them fails, and the failure is only reported.
    settings_ = settings.clamped();
    if (store_ && !settings_.save(store_))
        complain(QStringLiteral("the mascot's settings could not be kept"));
}

// ---- mouse ------------------------------------------------------------------

void MascotAgent::connectWidget()
{
    connect(widget_, &MascotWidget::clicked, this, &MascotAgent::onClicked);
    connect(widget_, &MascotWidget::doubleClicked, this, [this](int button, int shift, QPoint at) {
        Q_EMIT dblClick(characterId_, button, shift, at.x(), at.y());
    });
    connect(widget_, &MascotWidget::dragStarted, this, [this](int button, int shift, QPoint at) {
        // The child's hand wins over a walk in progress.
        if (current_ && current_->kind == Request::Kind::MoveTo)
            finishCurrent();
        Q_EMIT dragStart(characterId_, button, shift, at.x(), at.y());
    });
    connect(widget_, &MascotWidget::dragMoved, this, [this] {
        pos_ = widget_->pos();
        followWithBalloons();
    });
    connect(widget_, &MascotWidget::dragFinished, this, [this](int button, int shift, QPoint at) {
        // The drop is brought into the allowed area before pos_ is taken from the widget, so pos_
        // always matches where the mascot ends up.
        widget_->move(droppedAt(widget_->pos()));
        pos_ = widget_->pos();
        followWithBalloons();
        Q_EMIT dragComplete(characterId_, button, shift, at.x(), at.y());
    });
}

QPoint MascotAgent::droppedAt(QPoint corner) const
{
    // dropArea_, when set, takes precedence over the screen's rect. When there is no valid area
    // the corner is kept as it is.
    const QRect area = dropArea_ ? dropArea_() : screen_ ? screen_->rect() : QRect();
    if (!area.isValid() || !widget_)
        return corner;
    const QSize size = widget_->size();
    // A mascot larger than the area keeps its top left corner inside.
    const int x = std::max(area.left(), std::min(corner.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - size.height()));
    return QPoint(x, y);
}

void MascotAgent::onClicked(int button, int shift, QPoint at)
{
    Q_EMIT click(characterId_, button, shift, at.x(), at.y());
    // A right click opens the menu only when autoPopupMenu_ is set and the mascot is shown. The
    // click event is emitted in every case.
    if (button == vbRightButton && autoPopupMenu_ && widget_ && widget_->isVisible())
        openPopupMenu(at);
}

void MascotAgent::openPopupMenu(QPoint at)
{
    // The menu is built again on each opening from commands_, so it lists the current captions and
    // enabled states. Commands that are not visible are left out.
    delete menu_;
    menu_ = new QMenu(widget_);
    menu_->setObjectName(QStringLiteral("AgentPopupMenu"));
    menu_->setAccessibleName(QStringLiteral("AgentPopupMenu"));
    for (const Command &c : std::as_const(commands_)) {
        if (!c.visible)
            continue;
        QAction *a = menu_->addAction(c.caption.isEmpty() ? c.name : c.caption);
        a->setObjectName(c.name);
        a->setEnabled(c.enabled);
        const QString name = c.name;
        // The command event is posted, so it is delivered after the menu's triggered handler has
        // returned.
        connect(a, &QAction::triggered, this, [this, name] { post([this, name] { Q_EMIT command(name); }); });
    }
    menu_->addSeparator();
    QAction *hideAction = menu_->addAction(tr("Hide"));
    hideAction->setObjectName(QStringLiteral("Hide"));
    connect(hideAction, &QAction::triggered, this, [this] { hideByUser(); });
    const QWidget *origin = screen_ ? screen_.data() : widget_->parentWidget();
    // at is taken in the screen widget's coordinates, or else the mascot's parent's, and is mapped
    // to global coordinates for the popup.
    menu_->popup(origin ? origin->mapToGlobal(at) : at);
}

// ---- events -------------------------------------------------------------------

void MascotAgent::post(std::function<void()> event)
{
    // Events posted before the timer fires are batched and run in the order they were posted.
    events_.push_back(std::move(event));
    if (eventTimer_)
        return;
    eventTimer_ = scheduler_.startOnce(0, [this] {
        // eventTimer_ is cleared and the list moved out before running, so an event posted during
        // dispatch arms a new timer and is not lost or run twice.
        eventTimer_ = 0;
        auto due = std::move(events_);
        events_.clear();
        for (auto &e : due)
            e();
    });
}

QString MascotAgent::runningRequest() const
{
    if (!current_)
        return {};
    switch (current_->kind) {
    case Request::Kind::Play:
        return QStringLiteral("Play(%1)").arg(current_->text);
    case Request::Kind::Speak:
        return QStringLiteral("Speak(%1)").arg(current_->text);
    case Request::Kind::MoveTo:
        return QStringLiteral("MoveTo(%1,%2)").arg(current_->target.x()).arg(current_->target.y());
    case Request::Kind::Show:
        return QStringLiteral("Show");
    case Request::Kind::Hide:
        return QStringLiteral("Hide");
    }
    return {};
}

QString MascotAgent::currentAnimation() const
{
    // Empty while the mascot is hidden or no character is loaded, even if the player still names
    // an animation.
    return visible_ && character_ ? player_.name() : QString();
}

MascotWidget *MascotAgent::mascotWidget() const { return widget_; }

MouthShape MascotAgent::mouth() const { return widget_ ? widget_->mouth() : MouthShape::Closed; }

QString MascotAgent::balloonText() const { return balloon_ && balloon_->isVisible() ? balloon_->text() : QString(); }

} // namespace platform
