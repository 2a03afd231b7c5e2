#include "platform/recognition/deferredrecognizer.h"

#include "platform/recognition/sphinxrecognizer.h"

#include "platform/core/missingpiece.h"

namespace platform {

DeferredRecognizer::DeferredRecognizer() : DeferredRecognizer(SphinxRecognizer::Options()) {}

DeferredRecognizer::DeferredRecognizer(const SphinxRecognizer::Options &options)
    : loading_(std::async(std::launch::async, [options] { return std::make_unique<SphinxRecognizer>(options); })),
      loadEnd_(EndStage::Workers, [this] {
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

SphinxRecognizer *DeferredRecognizer::ready()
{
    std::lock_guard<std::mutex> lock(mutex_);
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

} // namespace platform
