#pragma once
// Voice commands: the words the mascot listens for, and the microphone that
// takes in the child's speech while the listening key is held.

#include "platform/audio/pcmoutput.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

namespace platform {

struct VoiceCommand {
    QString name;    // comes back in the Command event
    QString grammar; // the words; "..." before or after a word lets other words stand there
    bool operator==(const VoiceCommand &) const = default;
};

// One utterance, taken in while it is spoken: each piece is worked on as it
// arrives, so that when the speaker stops only the tail is left to decode.
// Calls come from one thread at a time, in order.
class Utterance {
public:
    virtual ~Utterance() = default;
    // More of the utterance, 16 kHz mono.
    virtual void feed(const PcmBuffer &piece) = 0;
    // The end of the utterance: the name of the command it matches among
    // `commands` (the list as it is now, which may have changed since the
    // start), or an empty text.
    virtual QString finish(const QVector<VoiceCommand> &commands) = 0;
};

class CommandRecognizer {
public:
    virtual ~CommandRecognizer() = default;
    virtual void setCommands(const QVector<VoiceCommand> &commands) = 0;
    // Listening is near (the listening key is down, or a window registered
    // commands): a recogniser that loads its model on demand starts now.
    virtual void prepare() {}
    // No window listens any more: a recogniser that loads its model on
    // demand may let it go (the next prepare() or recognition loads it again).
    virtual void release() {}
    // The name of the command `utterance` (16 kHz mono) matches, or an empty
    // text when it matches none (other speech, silence, noise).
    virtual QString recognize(const PcmBuffer &utterance) = 0;
    // Starts an utterance expected to hold one of `commands`. The recogniser
    // outlives it. By default the pieces are kept and recognised at the end.
    virtual std::unique_ptr<Utterance> begin(const QVector<VoiceCommand> &commands);
    // One line on what the last recognition heard (the words, the command,
    // the confidence), for a teacher wondering why a command was not taken;
    // empty when the recogniser keeps no such note.
    virtual QString lastHeard() const { return {}; }
};

// Takes in sound from the default input device while started.
class Microphone : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool available() const = 0;
    virtual void start() = 0;
    // Stops and returns what was heard, as 16 kHz mono.
    virtual PcmBuffer stop() = 0;
    // Stops and returns what was heard as the device gave it (16-bit, at the
    // device's rate and channels), for a caller that converts it to 16 kHz
    // mono on a worker thread; by default the same as stop().
    virtual PcmBuffer stopUnconverted() { return stop(); }
    // Which input was looked at and what it is, for the line that says
    // voice commands are not heard; empty when there is nothing to say.
    virtual QString describeInput() const { return {}; }
Q_SIGNALS:
    // A piece of what is being heard, as the device gives it (16-bit, at the
    // device's rate and channels), while listening; what stop() takes in
    // last is not sent. A microphone may send none and give it all at stop.
    void captured(const platform::PcmBuffer &piece);

public:
    virtual bool isListening() const = 0;
};

} // namespace platform
