// Voice commands: while the listening key is held anywhere in the program
// the microphone is on and the mascot listens; what is heard goes to the
// recogniser as it comes, so that on release only the tail is left to decode
// (with the registered commands as they are then).
#include "platform/agent/balloonwidget.h"
#include "platform/agent/mascotagent.h"
#include "platform/agent/mascotwidget.h"
#include "platform/agent/agentpropertysheet.h"
#include "platform/recognition/pcmconvert.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform {

bool MascotAgent::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ApplicationDeactivate && listening_) {
        // The key's release may never reach us once another program has it.
        endListening();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return AgentService::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!isListeningKey(*key))
        return false;
    // With Ctrl, Alt or Meta the key is a window's shortcut; once listening,
    // a modifier pressed meanwhile must not keep the mascot listening.
    if (!listening_ && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // The property sheet's key field must be able to take the key itself.
    if (sheet_ && sheet_->isVisible()) {
        const QWidget *focus = QApplication::focusWidget();
        if (focus && sheet_->isAncestorOf(focus))
            return false;
    }
    if (!key->isAutoRepeat()) {
        if (type == QEvent::KeyPress) {
            // X's key repeat sends release-press pairs that are not always
            // marked as repeats: a press right after a release goes on
            // listening.
            if (releasePending_) {
                scheduler_.stop(releasePending_);
                releasePending_ = 0;
            } else if (!listening_) {
                heldScanCode_ = key->nativeScanCode();
                startListening();
            }
        } else if (listening_ && !releasePending_) {
            releasePending_ = scheduler_.startOnce(kReleaseGraceUs, [this] {
                releasePending_ = 0;
                if (listening_)
                    endListening();
            });
        }
    }
    return true; // the listening key belongs to the mascot, never to a window
}

bool MascotAgent::isListeningKey(const QKeyEvent &key) const
{
    if (key.key() == settings_.listeningKey)
        return true;
    // Shift held since the press turns "1" into "!": the same physical key
    // still ends listening.
    return listening_ && heldScanCode_ != 0 && key.nativeScanCode() == heldScanCode_;
}

void MascotAgent::startListening()
{
    if (listening_)
        return;
    listening_ = true;
    deaf_ = !(microphone_ && microphone_->available() && recognizer_);
    if (deaf_) {
        if (!std::exchange(toldDeaf_, true)) {
            // Names what was looked at: a grown-up can then tell a missing
            // microphone from a monitor chosen as the default source.
            const QString input = recognizer_ && microphone_ ? microphone_->describeInput() : QString();
            std::fprintf(stderr, "Zorbelle: %s: voice commands are not heard%s\n",
                         recognizer_ ? "no microphone" : "no speech recogniser",
                         input.isEmpty() ? "" : qPrintable(QStringLiteral(" (%1)").arg(input)));
        }
        return;
    }
    // The running request ends (the mascot does not talk into the
    // microphone); queued ones wait until the key is let go.
    cancelCurrent();
    stopIdle();
    recognizer_->prepare(); // loads while the child speaks
    microphone_->start();
    fedBytes_ = 0;
    utterance_ = std::make_shared<std::unique_ptr<Utterance>>();
    listenPool_.start([recognizer = recognizer_, utterance = utterance_, grammar = voiceCommands()] {
        *utterance = recognizer->begin(grammar);
    });
    pieces_ = connect(microphone_, &Microphone::captured, this, &MascotAgent::feedUtterance);
    if (visible_)
        if (const CharacterAnimation *a = animation(anim::Listening)) {
            holding_ = false;
            player_.play(*a, true);
        }
    if (settings_.listeningTips)
        showListeningTip();
}

void MascotAgent::showListeningTip()
{
    if (!tip_ || !widget_ || !character_)
        return; // the tip belongs to a mascot on the screen
    const QString who = character_ && !character_->displayName.isEmpty() ? character_->displayName : tr("The mascot");
    QStringList words;
    for (const Command &c : std::as_const(commands_))
        if (c.enabled)
            words << (c.caption.isEmpty() ? c.name : c.caption);
    QString text = tr("%1 is listening").arg(who);
    if (!words.isEmpty())
        text += QLatin1Char('\n') + tr("Say: %1").arg(words.join(QStringLiteral(", ")));
    tip_->setText(text);
    tip_->show();
    tip_->raise();
    tip_->placeBy(QRect(pos_, widget_->size()));
}

void MascotAgent::endListening()
{
    if (releasePending_) {
        scheduler_.stop(releasePending_);
        releasePending_ = 0;
    }
    listening_ = false;
    heldScanCode_ = 0;
    if (std::exchange(deaf_, false)) {
        post([this] { deliverHeard(QString(), ListenCause::NoMicrophone); });
        return;
    }
    if (tip_)
        tip_->hide();
    player_.stop();
    disconnect(pieces_);
    // The tail: what the microphone held back from its pieces (all of it
    // from a microphone that sends none).
    PcmBuffer tail;
    if (microphone_ && microphone_->isListening()) {
        tail = microphone_->stopUnconverted();
        tail.samples.remove(0, std::min(fedBytes_, tail.samples.size()));
    }
    // Converting and decoding take a while: off the user-interface thread.
    listenPool_.start([this, utterance = std::move(utterance_), grammar = voiceCommands(), tail] {
        QString name;
        if (utterance && *utterance) {
            if (!tail.samples.isEmpty())
                (*utterance)->feed(toMono(tail));
            name = (*utterance)->finish(grammar);
            utterance->reset();
            // ZORBELLE_VOICE_DEBUG=1: a line for a teacher on what was heard
            // and how sure the recogniser was; the child's screen is as ever.
            static const bool noteHeard = qEnvironmentVariableIntValue("ZORBELLE_VOICE_DEBUG") > 0;
            if (noteHeard)
                std::fprintf(stderr, "Zorbelle: voice: %s\n", qPrintable(recognizer_->lastHeard()));
        }
        QMetaObject::invokeMethod(
            this, [this, name] { deliverHeard(name, ListenCause::KeyReleased); }, Qt::QueuedConnection);
    });
    pump();
}

QVector<VoiceCommand> MascotAgent::voiceCommands() const
{
    QVector<VoiceCommand> grammar;
    for (const Command &c : std::as_const(commands_))
        if (c.enabled)
            grammar.push_back({c.name, c.grammar});
    return grammar;
}

void MascotAgent::feedUtterance(const PcmBuffer &piece)
{
    if (!utterance_)
        return;
    fedBytes_ += piece.samples.size();
    listenPool_.start([utterance = utterance_, piece] {
        if (*utterance)
            (*utterance)->feed(toMono(piece));
    });
}

void MascotAgent::deliverHeard(const QString &name, ListenCause cause)
{
    Q_EMIT command(name);
    Q_EMIT listenComplete(characterId_, int(cause));
}

} // namespace platform
