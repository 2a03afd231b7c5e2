#include "platform/recognition/deferredrecognizer.h"

#include "platform/recognition/sphinxrecognizer.h"

#include "platform/core/missingpiece.h"

#include <utility>

namespace platform {

DeferredRecognizer::DeferredRecognizer() : DeferredRecognizer(SphinxRecognizer::Options()) {}

DeferredRecognizer::DeferredRecognizer(const SphinxRecognizer::Options &options)
    : options_(options), loadEnd_(EndStage::Workers, [this] {
          std::lock_guard<std::mutex> lock(mutex_);
          if (loading_.valid())
              loading_.wait();
      })
{
}

DeferredRecognizer::~DeferredRecognizer()
{
    if (loading_.valid())
        loading_.wait();
}

void DeferredRecognizer::startLoadLocked()
{
    if (std::exchange(started_, true))
        return;
    loading_ = std::async(std::launch::async,
                          [options = options_] { return std::make_unique<SphinxRecognizer>(options); });
}

void DeferredRecognizer::prepare()
{
    std::lock_guard<std::mutex> lock(mutex_);
    startLoadLocked();
}

bool DeferredRecognizer::loadStarted() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
}

SphinxRecognizer *DeferredRecognizer::ready()
{
    std::lock_guard<std::mutex> lock(mutex_);
    startLoadLocked();
    if (loading_.valid()) {
        recognizer_ = loading_.get();
        if (recognizer_ && !recognizer_->isReady())
            reportMissing(MissingPiece::RecognitionModel, recognizer_->errorString());
    }
    return recognizer_ && recognizer_->isReady() ? recognizer_.get() : nullptr;
}

void DeferredRecognizer::setCommands(const QVector<VoiceCommand> &commands)
{
    if (SphinxRecognizer *r = ready())
        r->setCommands(commands);
}

QString DeferredRecognizer::recognize(const PcmBuffer &utterance)
{
    SphinxRecognizer *r = ready();
    return r ? r->recognize(utterance) : QString();
}

std::unique_ptr<Utterance> DeferredRecognizer::begin(const QVector<VoiceCommand> &commands)
{
    SphinxRecognizer *r = ready();
    return r ? r->begin(commands) : CommandRecognizer::begin(commands);
}

} // namespace platform
