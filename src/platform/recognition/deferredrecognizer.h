#pragma once
// The acoustic model and dictionaries take a second or two to load and some
// 80 MB once loaded: this recogniser loads its PocketSphinx decoder on a
// thread of its own only when listening is first near (prepare()), so a run
// that never listens never holds them; a recognition asked for before that
// loads them first, and one asked for during the load waits for it.

#include "platform/core/runend.h"
#include "platform/recognition/recognizer.h"
#include "platform/recognition/sphinxrecognizer.h"

#include <future>
#include <mutex>
#include <memory>

namespace platform {

class DeferredRecognizer final : public CommandRecognizer {
public:
    DeferredRecognizer();
    explicit DeferredRecognizer(const SphinxRecognizer::Options &options);
    ~DeferredRecognizer() override;
    void setCommands(const QVector<VoiceCommand> &commands) override;
    QString recognize(const PcmBuffer &utterance) override;
    // Waits for the model, then decodes as the utterance comes in.
    std::unique_ptr<Utterance> begin(const QVector<VoiceCommand> &commands) override;
    void prepare() override;
    // Whether the model's load has been started (for tests).
    bool loadStarted() const;

private:
    SphinxRecognizer *ready();
    void startLoadLocked();

    const SphinxRecognizer::Options options_;
    bool started_ = false;
    std::future<std::unique_ptr<SphinxRecognizer>> loading_;
    std::unique_ptr<SphinxRecognizer> recognizer_;
    mutable std::mutex mutex_;
    // A run ended from outside waits for the model's load.
    EndStep loadEnd_;
};

} // namespace platform
