#pragma once
// The acoustic model and dictionaries take a second or two to load and some
// 80 MB once loaded: this recogniser loads its PocketSphinx decoder on a
// thread of its own only when listening is first near (prepare()), so a run
// that never listens never holds them; a recognition asked for before that
// loads them first, and one asked for during the load waits for it. When no
// window listens any more (release()) the model is let go, and loaded again
// the next time listening comes near.

#include "platform/core/runend.h"
#include "platform/listening/recognizer.h"
#include "platform/recognition/sphinxrecognizer.h"

#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>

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
    void release() override;
    QString lastHeard() const override;
    // Whether a load has been started since the last release (for tests).
    bool loadStarted() const;
    // Whether a model is held now (for tests).
    bool holdsModel() const;

private:
    std::shared_ptr<SphinxRecognizer> ready();
    void startLoadLocked();

    const SphinxRecognizer::Options options_;
    // Someone listens or is about to: a model that arrives is kept.
    bool wanted_ = false;
    bool loadingNow_ = false;
    std::future<void> loading_;
    // Shared with recognitions running on workers: a release while one runs
    // frees the model when it ends.
    std::shared_ptr<SphinxRecognizer> recognizer_;
    mutable std::mutex mutex_;
    std::condition_variable loaded_;
    // A run ended from outside waits for the model's load.
    EndStep loadEnd_;
};

} // namespace platform
