#pragma once
// Loading the acoustic model takes a second or two: this recogniser loads
// its PocketSphinx decoder on a thread of its own as soon as it is made, so
// the program starts at once; the first recognition waits for the load if
// it is not finished yet.

#include "platform/core/runend.h"
#include "platform/recognition/recognizer.h"
#include "platform/recognition/sphinxrecognizer.h"

#include <future>
#include <memory>

namespace platform {

class DeferredRecognizer final : public CommandRecognizer {
public:
    DeferredRecognizer();
    explicit DeferredRecognizer(const SphinxRecognizer::Options &options);
    ~DeferredRecognizer() override;
    void setCommands(const QVector<VoiceCommand> &commands) override;
    QString recognize(const PcmBuffer &utterance) override;

private:
    SphinxRecognizer *ready();

    std::future<std::unique_ptr<SphinxRecognizer>> loading_;
    std::unique_ptr<SphinxRecognizer> recognizer_;
    std::mutex mutex_;
    // A run ended from outside waits for the model's load.
    EndStep loadEnd_;
};

} // namespace platform
