/*
 * Supplies the default Utterance, which appends every piece into one buffer and passes the whole
 * buffer to recognize at finish.
 */
#include "platform/listening/recognizer.h"

namespace platform {

namespace {

// Keeps the pieces and hands the whole utterance over at the end.
class KeptUtterance final : public Utterance {
public:
    explicit KeptUtterance(CommandRecognizer &recognizer) : recognizer_(recognizer) {}
    void feed(const PcmBuffer &piece) override
    {
        // The rate and channel count come from the latest piece, so every piece is taken to share
        // one format.
        heard_.sampleRate = piece.sampleRate;
        heard_.channels = piece.channels;
        heard_.samples += piece.samples;
    }
    QString finish(const QVector<VoiceCommand> &commands) override
    {
        // The commands given at finish, not those given to begin, are set before recognizing.
        recognizer_.setCommands(commands);
        return recognizer_.recognize(heard_);
    }

private:
    CommandRecognizer &recognizer_;
    PcmBuffer heard_;
};

} // namespace

std::unique_ptr<Utterance> CommandRecognizer::begin(const QVector<VoiceCommand> &)
{
    return std::make_unique<KeptUtterance>(*this);
}

} // namespace platform
