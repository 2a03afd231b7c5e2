#include "platform/recognition/qtmicrophone.h"

#include "platform/recognition/pcmconvert.h"
#include "platform/recognition/soundsource.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>

namespace platform {

namespace {

// The encoding of `format`; Int16 for an unknown one, which the device then
// does not deliver (formats come from the device's own preferred list).
SampleEncoding encodingOf(const QAudioFormat &format)
{
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8:
        return SampleEncoding::UInt8;
    case QAudioFormat::Int32:
        return SampleEncoding::Int32;
    case QAudioFormat::Float:
        return SampleEncoding::Float32;
    default:
        return SampleEncoding::Int16;
    }
}

// The sound server's default source as Qt knows it, asked afresh each time:
// none when it is the monitor of an output (the sound going out, not a
// microphone), even though Qt may then offer another input; Qt's own default
// when the server says nothing.
QAudioDevice defaultInput()
{
    const SoundSource wanted = defaultSoundSource();
    if (!wanted.monitorOf.isEmpty())
        return {};
    if (!wanted.name.isEmpty())
        for (const QAudioDevice &d : QMediaDevices::audioInputs())
            if (QString::fromUtf8(d.id()) == wanted.name)
                return d;
    return QMediaDevices::defaultAudioInput();
}

} // namespace

struct QtMicrophone::Impl {
    std::unique_ptr<QAudioSource> source;
    QIODevice *input = nullptr; // owned by the source
    QByteArray captured;
    qsizetype sent = 0; // bytes of `captured` already sent as pieces
    QAudioFormat format;
    QString device;

    void take()
    {
        if (input)
            captured += input->readAll();
    }

    // The whole frames taken in since the last piece, as 16-bit samples.
    PcmBuffer nextPiece()
    {
        PcmBuffer piece;
        piece.sampleRate = format.sampleRate();
        piece.channels = format.channelCount();
        const int frame = format.bytesPerFrame();
        if (frame <= 0)
            return piece;
        const qsizetype end = captured.size() / frame * frame;
        if (end > sent)
            piece.samples = toInt16(captured.mid(sent, end - sent), encodingOf(format));
        sent = std::max(sent, end);
        return piece;
    }
};

QtMicrophone::QtMicrophone(QObject *parent) : Microphone(parent), d_(std::make_unique<Impl>()) {}

QtMicrophone::~QtMicrophone()
{
    if (d_->source)
        d_->source->stop();
}

bool QtMicrophone::available() const { return !defaultInput().isNull(); }

void QtMicrophone::start()
{
    if (d_->source)
        return;
    // Looked up at each start: a microphone plugged in, or another default
    // chosen, since the last one is used.
    const QAudioDevice device = defaultInput();
    if (device.isNull())
        return;
    d_->device = QString::fromUtf8(device.id());
    QAudioFormat wanted;
    wanted.setSampleRate(kRecognitionRate);
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::Int16);
    d_->format = device.isFormatSupported(wanted) ? wanted : device.preferredFormat();
    d_->source = std::make_unique<QAudioSource>(device, d_->format);
    d_->captured.clear();
    d_->sent = 0;
    // Pull mode, so that what the device still holds can be taken at stop.
    d_->input = d_->source->start();
    if (d_->input)
        connect(d_->input, &QIODevice::readyRead, this, [this] {
            d_->take();
            const PcmBuffer piece = d_->nextPiece();
            if (!piece.samples.isEmpty())
                Q_EMIT captured(piece);
        });
}

PcmBuffer QtMicrophone::stop() { return toMono(stopUnconverted()); }

PcmBuffer QtMicrophone::stopUnconverted()
{
    PcmBuffer captured;
    captured.sampleRate = kRecognitionRate;
    captured.channels = 1;
    if (!d_->source)
        return captured;
    d_->take();
    d_->source->stop();
    d_->input = nullptr;
    d_->source.reset();
    captured.sampleRate = d_->format.sampleRate();
    captured.channels = d_->format.channelCount();
    captured.samples = toInt16(d_->captured, encodingOf(d_->format));
    d_->captured.clear();
    return captured;
}

bool QtMicrophone::isListening() const { return d_->source != nullptr; }

QString QtMicrophone::describeInput() const { return describeSource(defaultSoundSource()); }

QString QtMicrophone::lastDevice() const { return d_->device; }

} // namespace platform
