#pragma once
// The acoustic model and dictionaries take a second or two of processor time
// to load and some hundreds of MB once loaded: this recogniser loads its
// PocketSphinx decoders on a thread of its own only when listening is first
// near (prepare()), so a run that never listens never holds them. The thread
// runs at the lowest priority, so the windows a child opens meanwhile do not
// wait for it. A recognition asked for before that loads them first, and one
// asked for during the load helps with it at its own priority and waits for
// it. When no window listens any more (release()) the model is let go, and a
// load still under way is called off; both are loaded again the next time
// listening comes near.

#include "platform/core/runend.h"
#include "platform/listening/recognizer.h"
#include "platform/recognition/sphinxrecognizer.h"
#include "platform/recognition/stepwork.h"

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
    // Loads called off since this recogniser was made (for tests).
    int loadsCalledOff() const;

private:
    std::shared_ptr<SphinxRecognizer> ready();
    void startLoadLocked();

    const SphinxRecognizer::Options options_;
    // Someone listens or is about to: a model that arrives is kept.
    bool wanted_ = false;
    bool loadingNow_ = false;
    std::future<void> loading_;
    // The steps of the load under way, which a recognition that waits helps
    // with and a release calls off.
    std::shared_ptr<StepWork> work_;
    int calledOff_ = 0;
    // Shared with recognitions running on workers: a release while one runs
    // frees the model when it ends.
    std::shared_ptr<SphinxRecognizer> recognizer_;
    mutable std::mutex mutex_;
    std::condition_variable loaded_;
    // A run ended from outside waits for the model's load.
    EndStep loadEnd_;
};

} // namespace platform
