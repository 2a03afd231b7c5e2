#include "platform/recognition/deferredrecognizer.h"

#include "platform/recognition/sphinxrecognizer.h"

#include <cstdio>

namespace platform {

DeferredRecognizer::DeferredRecognizer()
    : loading_(std::async(std::launch::async, [] { return std::make_unique<SphinxRecognizer>(); }))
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
            std::fprintf(stderr, "zorbelle: speech recogniser unavailable: %s\n",
                         qPrintable(recognizer_->errorString()));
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
