#include "platform/recognition/deferredrecognizer.h"

#include "platform/recognition/sphinxrecognizer.h"

#include "platform/core/missingpiece.h"

#include <malloc.h>

#include <utility>

namespace platform {

namespace {

// The model is tens of thousands of small blocks: once they are freed, the
// allocator gives the pages back to the system only when asked.
void returnFreedMemory() { malloc_trim(0); }

} // namespace

DeferredRecognizer::DeferredRecognizer() : DeferredRecognizer(SphinxRecognizer::Options()) {}

DeferredRecognizer::DeferredRecognizer(const SphinxRecognizer::Options &options)
    : options_(options), loadEnd_(EndStage::Workers, [this] {
          std::unique_lock<std::mutex> lock(mutex_);
          loaded_.wait(lock, [this] { return !loadingNow_; });
      })
{
}

DeferredRecognizer::~DeferredRecognizer()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wanted_ = false;
        if (work_)
            work_->callOff();
    }
    if (loading_.valid())
        loading_.wait();
}

void DeferredRecognizer::startLoadLocked()
{
    wanted_ = true;
    if (recognizer_ || loadingNow_)
        return;
    loadingNow_ = true;
    work_ = std::make_shared<StepWork>();
    loading_ = std::async(std::launch::async, [this, work = work_]() mutable {
        lowerThisThreadsPriority();
        for (;;) {
            auto model = std::make_shared<SphinxRecognizer>(options_, work.get());
            work->close(); // helpers return
            // (Called off after its last step began, the load is whole.)
            const bool calledOff = !model->isReady() && work->calledOff();
            if (calledOff) { // what was loaded goes
                model.reset();
                returnFreedMemory();
            }
            std::unique_lock<std::mutex> lock(mutex_);
            if (calledOff) {
                ++calledOff_;
                if (wanted_) { // wanted again since: load anew
                    work_ = work = std::make_shared<StepWork>();
                    loaded_.notify_all();
                    continue;
                }
            }
            loadingNow_ = false;
            work_.reset();
            if (wanted_)
                recognizer_ = std::move(model);
            loaded_.notify_all();
            lock.unlock();
            if (model) { // let go while it loaded
                model.reset();
                returnFreedMemory();
            }
            return;
        }
    });
}

void DeferredRecognizer::prepare()
{
    std::lock_guard<std::mutex> lock(mutex_);
    startLoadLocked();
}

void DeferredRecognizer::release()
{
    std::shared_ptr<SphinxRecognizer> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wanted_ = false;
        dropped = std::move(recognizer_);
        if (work_)
            work_->callOff(); // the steps begun end, the others are left
    }
    if (dropped.use_count() == 1) {
        dropped.reset();
        returnFreedMemory();
    }
}

QString DeferredRecognizer::lastHeard() const
{
    std::shared_ptr<SphinxRecognizer> r;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        r = recognizer_;
    }
    return r ? r->lastHeard() : QString();
}

bool DeferredRecognizer::loadStarted() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return wanted_;
}

bool DeferredRecognizer::holdsModel() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return recognizer_ != nullptr || loadingNow_;
}

int DeferredRecognizer::loadsCalledOff() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return calledOff_;
}

std::shared_ptr<SphinxRecognizer> DeferredRecognizer::ready()
{
    std::unique_lock<std::mutex> lock(mutex_);
    startLoadLocked();
    // The load runs at the lowest priority; whoever waits for it takes on
    // the steps left, at its own.
    while (loadingNow_) {
        const std::shared_ptr<StepWork> work = work_;
        lock.unlock();
        work->help();
        lock.lock();
        loaded_.wait(lock, [&] { return !loadingNow_ || work_ != work; });
    }
    if (!recognizer_)
        return nullptr;
    if (!recognizer_->isReady()) {
        reportMissing(MissingPiece::RecognitionModel, recognizer_->errorString());
        return nullptr;
    }
    return recognizer_;
}

void DeferredRecognizer::setCommands(const QVector<VoiceCommand> &commands)
{
    if (std::shared_ptr<SphinxRecognizer> r = ready())
        r->setCommands(commands);
}

QString DeferredRecognizer::recognize(const PcmBuffer &utterance)
{
    std::shared_ptr<SphinxRecognizer> r = ready();
    return r ? r->recognize(utterance) : QString();
}

namespace {

// An utterance that keeps the model it decodes with: a release while the
// key is held frees the model only when the utterance ends.
class HoldingUtterance final : public Utterance {
public:
    HoldingUtterance(std::shared_ptr<SphinxRecognizer> model, std::unique_ptr<Utterance> inner)
        : model_(std::move(model)), inner_(std::move(inner))
    {
    }
    ~HoldingUtterance() override
    {
        inner_.reset(); // before the model it decodes with
        if (model_.use_count() == 1) {
            model_.reset();
            returnFreedMemory();
        }
    }
    void feed(const PcmBuffer &piece) override { inner_->feed(piece); }
    QString finish(const QVector<VoiceCommand> &commands) override { return inner_->finish(commands); }

private:
    std::shared_ptr<SphinxRecognizer> model_;
    std::unique_ptr<Utterance> inner_;
};

} // namespace

std::unique_ptr<Utterance> DeferredRecognizer::begin(const QVector<VoiceCommand> &commands)
{
    std::shared_ptr<SphinxRecognizer> r = ready();
    if (!r)
        return CommandRecognizer::begin(commands);
    std::unique_ptr<Utterance> inner = r->begin(commands);
    return std::make_unique<HoldingUtterance>(std::move(r), std::move(inner));
}

} // namespace platform
