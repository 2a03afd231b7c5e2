#pragma once
// Loading the acoustic model takes a second or two: this recogniser loads
// its PocketSphinx decoder on a thread of its own as soon as it is made, so
// the program starts at once; the first recognition waits for the load if
// it is not finished yet.

#include "platform/recognition/recognizer.h"

#include <future>
#include <memory>

namespace platform {

class SphinxRecognizer;

class DeferredRecognizer final : public CommandRecognizer {
public:
    DeferredRecognizer();
    ~DeferredRecognizer() override;
    void setCommands(const QVector<VoiceCommand> &commands) override;
    QString recognize(const PcmBuffer &utterance) override;

private:
    SphinxRecognizer *ready();

    std::future<std::unique_ptr<SphinxRecognizer>> loading_;
    std::unique_ptr<SphinxRecognizer> recognizer_;
    std::mutex mutex_;
};

} // namespace platform
