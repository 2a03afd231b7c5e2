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
    virtual bool isListening() const = 0;
};

} // namespace platform
