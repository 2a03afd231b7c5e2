#include "platform/recognition/qtmicrophone.h"

#include "platform/recognition/pcmconvert.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Converts captured bytes of `format` to interleaved 16-bit samples.
QByteArray toInt16(const QByteArray &bytes, const QAudioFormat &format)
{
    const int width = format.bytesPerSample();
    if (width <= 0)
        return {};
    const qsizetype n = bytes.size() / width;
    QByteArray out(n * 2, Qt::Uninitialized);
    const char *in = bytes.constData();
    for (qsizetype i = 0; i < n; ++i) {
        qint16 s = 0;
        switch (format.sampleFormat()) {
        case QAudioFormat::UInt8:
            s = qint16((int(quint8(in[i])) - 128) * 256);
            break;
        case QAudioFormat::Int16:
            std::memcpy(&s, in + i * 2, 2);
            break;
        case QAudioFormat::Int32: {
            qint32 v;
            std::memcpy(&v, in + i * 4, 4);
            s = qint16(v >> 16);
            break;
        }
        case QAudioFormat::Float: {
            float v;
            std::memcpy(&v, in + i * 4, 4);
            s = qint16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
            break;
        }
        default:
            break;
        }
        std::memcpy(out.data() + i * 2, &s, 2);
    }
    return out;
}

} // namespace

struct QtMicrophone::Impl {
    std::unique_ptr<QAudioSource> source;
    QIODevice *input = nullptr; // owned by the source
    QByteArray captured;
    QAudioFormat format;

    void take()
    {
        if (input)
            captured += input->readAll();
    }
};

QtMicrophone::QtMicrophone(QObject *parent) : Microphone(parent), d_(std::make_unique<Impl>()) {}

QtMicrophone::~QtMicrophone()
{
    if (d_->source)
        d_->source->stop();
}

bool QtMicrophone::available() const { return !QMediaDevices::defaultAudioInput().isNull(); }

void QtMicrophone::start()
{
    if (d_->source)
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return;
    QAudioFormat wanted;
    wanted.setSampleRate(kRecognitionRate);
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::Int16);
    d_->format = device.isFormatSupported(wanted) ? wanted : device.preferredFormat();
    d_->source = std::make_unique<QAudioSource>(device, d_->format);
    d_->captured.clear();
    // Pull mode, so that what the device still holds can be taken at stop.
    d_->input = d_->source->start();
    if (d_->input)
        connect(d_->input, &QIODevice::readyRead, this, [this] { d_->take(); });
}

PcmBuffer QtMicrophone::stop()
{
    PcmBuffer heard;
    heard.sampleRate = kRecognitionRate;
    heard.channels = 1;
    if (!d_->source)
        return heard;
    d_->take();
    d_->source->stop();
    d_->input = nullptr;
    d_->source.reset();
    PcmBuffer captured;
    captured.sampleRate = d_->format.sampleRate();
    captured.channels = d_->format.channelCount();
    captured.samples = toInt16(d_->captured, d_->format);
    d_->captured.clear();
    return toMono(captured);
}

bool QtMicrophone::isListening() const { return d_->source != nullptr; }

} // namespace platform
