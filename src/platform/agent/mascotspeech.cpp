// The mascot's speech: the words are synthesised on a worker as soon as
// they are asked for, play on the voice channel when their request's turn
// comes (from the first phrase on, while the rest is made), and the mouth
// follows the channel's clock through the phones until the sound ends.
#include "platform/agent/mascotagent.h"

#include "platform/agent/balloonwidget.h"
#include "platform/agent/mascotwidget.h"
#include "platform/agent/mouthshapes.h"
#include "platform/audio/pcmoutput.h"
#include "platform/sound/soundtrace.h"
#include "platform/speech/phrasedspeech.h"
#include "platform/speech/speechstream.h"
#include "platform/speech/synthesizer.h"

#include <algorithm>

namespace platform {

namespace {

// Speech ends on its channel's end, or this long after its length at the
// latest (a channel that never reports its end must not block the queue).
constexpr Micros kSpeechGraceUs = 1500000;

} // namespace

struct MascotAgent::SpeechJob {
    QString text;
    SpeechResult result; // the phones from the first piece on, the sound when done
    std::shared_ptr<SpeechStream> stream; // from the first piece on
    bool ready = false; // all made
};

void MascotAgent::enqueueSpeak(const QString &text, const SpeechParams &params)
{
    // Synthesis starts now, on a worker, so the words are usually ready by
    // the time the request's turn comes.
    auto job = std::make_shared<SpeechJob>();
    job->text = text;
    ++synthesesInFlight_;
    speechPool_.start([this, job, text, params] {
        // The first piece starts the speech while the rest is made; later
        // phrases bring their phones with their first piece.
        std::shared_ptr<SpeechStream> stream;
        SpeechResult result = speakInPhrases(text, params, [&](const SpeechPiece &piece) {
            if (stream) {
                stream->append(piece.pcm.samples);
                if (!piece.phones.isEmpty())
                    QMetaObject::invokeMethod(
                        this, [job, phones = piece.phones] { job->result.phones += phones; },
                        Qt::QueuedConnection);
            } else {
                stream = std::make_shared<SpeechStream>(piece.pcm.sampleRate, piece.pcm.channels);
                stream->append(piece.pcm.samples);
                QMetaObject::invokeMethod(
                    this,
                    [this, job, stream, phones = piece.phones] {
                        job->stream = stream;
                        job->result.phones = phones;
                        speechReady(job);
                    },
                    Qt::QueuedConnection);
            }
            return !stream->cancelled();
        });
        if (stream)
            stream->finish();
        QMetaObject::invokeMethod(
            this,
            [this, job, result = std::move(result)]() mutable {
                job->result = std::move(result);
                job->ready = true;
                --synthesesInFlight_;
                speechReady(job);
            },
            Qt::QueuedConnection);
    });
    Request r{Request::Kind::Speak, text};
    r.speech = std::move(job);
    enqueue(std::move(r));
}

void MascotAgent::beginSpeech()
{
    speechStarted_ = false;
    if (current_->speech->ready)
        startSpeech();
    // otherwise speechReady() starts it
}

void MascotAgent::speechReady(const std::shared_ptr<SpeechJob> &job)
{
    if (!current_ || current_->kind != Request::Kind::Speak || current_->speech != job)
        return;
    if (!speechStarted_)
        startSpeech();
    else if (job->ready)
        guardSpeechEnd();
}

void MascotAgent::guardSpeechEnd()
{
    // A channel that never reports the end must not hold the queue.
    if (speechGuard_)
        scheduler_.stop(speechGuard_);
    const Micros end = speechStartUs_ + current_->speech->result.pcm.durationUs() + kSpeechGraceUs;
    speechGuard_ = scheduler_.startOnce(std::max<Micros>(0, end - scheduler_.nowUs()), [this] {
        speechGuard_ = 0;
        finishCurrent();
    });
}

void MascotAgent::startSpeech()
{
    const SpeechJob &job = *current_->speech;
    const bool streaming = job.stream && !job.ready;
    if (!streaming && (!job.result.ok || job.result.pcm.samples.isEmpty())) {
        finishCurrent();
        return;
    }
    speechStarted_ = true;
    // The sound first: the balloon and the animation take the user-interface
    // thread for a while, the channel is fed on its own thread.
    speechStartUs_ = scheduler_.nowUs();
    traceSound("speech plays", job.text);
    if (streaming)
        voice_->playStream(std::make_unique<SpeechStreamReader>(job.stream));
    else
        voice_->play(job.result.pcm);
    if (visible_ && character_ && balloon_ && widget_) {
        balloon_->setText(job.text);
        balloon_->show();
        balloon_->raise();
        balloon_->placeBy(QRect(pos_, widget_->size()));
        // A held pose (e.g. shrunk) keeps its frame and only moves the mouth.
        if (!holding_) {
            const CharacterAnimation *a = animation(anim::Speaking);
            if (!a)
                a = animation(anim::Rest);
            if (a)
                player_.play(*a, true);
        }
    }
    mouthTick();
    mouthTimer_ = scheduler_.startRepeating(kStepUs, [this] { mouthTick(); });
    if (job.ready)
        guardSpeechEnd(); // otherwise when the last piece is made
}

void MascotAgent::mouthTick()
{
    if (!current_ || !current_->speech || !widget_)
        return;
    // Follow the channel's own clock so the lips keep up with the sound.
    const Micros t = voice_->isPlaying() ? voice_->playedUs() : scheduler_.nowUs() - speechStartUs_;
    widget_->setMouth(mouthShapeAt(current_->speech->result.phones, t / 1e6), true);
}

void MascotAgent::endSpeechOutput()
{
    if (current_ && current_->speech && current_->speech->stream)
        current_->speech->stream->cancel();
    if (speechStarted_) {
        traceSound("speech stops");
        voice_->stop();
    }
    speechStarted_ = false;
    if (mouthTimer_)
        scheduler_.stop(mouthTimer_);
    if (speechGuard_)
        scheduler_.stop(speechGuard_);
    mouthTimer_ = speechGuard_ = 0;
    if (balloon_)
        balloon_->hide();
    if (widget_)
        widget_->setMouth(MouthShape::Closed, false);
}

int MascotAgent::audioOutputStatus() const
{
    if (hearing())
        return kAudioListening;
    const auto isSpeak = [](const Request &r) { return r.kind == Request::Kind::Speak; };
    if ((current_ && isSpeak(*current_)) || std::any_of(queue_.begin(), queue_.end(), isSpeak))
        return kAudioSpeaking;
    return kAudioFree;
}

} // namespace platform
