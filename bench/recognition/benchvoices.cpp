/*
 * Turns a voice spec into mono speech and makes that speech sound like a microphone capture.
 * BenchVoice::say splits the spec at colons. It then either runs espeak-ng as a separate process
 * and parses the wave it writes to stdout, or passes the fields to Synthesizer::speak in this
 * process. asCaptured pads the speech with silence and adds uniform noise scaled from the speech's
 * own RMS.
 */
#include "benchvoices.h"

#include "platform/recognition/pcmconvert.h"
#include "platform/speech/synthesizer.h"

#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace platform;

namespace {

// The samples of a 16-bit PCM wave file (espeak-ng writes one to stdout
// with unknown lengths, so the data chunk runs to the end).
PcmBuffer fromWave(const QByteArray &wave)
{
    // Anything shorter than a 44-byte canonical header, or without the RIFF tag, gives an empty
    // buffer.
    PcmBuffer pcm;
    if (wave.size() < 44 || !wave.startsWith("RIFF"))
        return pcm;
    qint32 rate = 0;
    qint16 channels = 0;
    // The canonical wave header keeps the channel count at offset 22 and the sample rate at 24.
    std::memcpy(&channels, wave.constData() + 22, 2);
    std::memcpy(&rate, wave.constData() + 24, 4);
    const qsizetype data = wave.indexOf("data", 12);
    if (data < 0)
        return pcm;
    pcm.sampleRate = rate;
    pcm.channels = channels;
    // The eight bytes after the tag are the chunk id and size. The rest is kept as samples, cut to
    // an even byte count.
    pcm.samples = wave.mid(data + 8);
    pcm.samples.truncate(pcm.samples.size() / 2 * 2);
    return pcm;
}

} // namespace

QStringList defaultBenchVoices()
{
    return {QStringLiteral("flite:slt"),           QStringLiteral("flite:rms:0.9"),
            QStringLiteral("flite:awb:1.15"),      QStringLiteral("espeak:en-us:150:50"),
            QStringLiteral("espeak:en-us+f3:125:80"), QStringLiteral("espeak:en+m3:185:30")};
}

PcmBuffer BenchVoice::say(const QString &text) const
{
    // Missing fields take the defaults below, and any first field other than "espeak" goes to the
    // synthesizer.
    const QStringList p = spec.split(QLatin1Char(':'));
    if (p.value(0) == QLatin1String("espeak")) {
        QProcess espeak;
        espeak.start(QStringLiteral("espeak-ng"),
                     {QStringLiteral("--stdout"), QStringLiteral("-v"), p.value(1, QStringLiteral("en-us")),
                      QStringLiteral("-s"), p.value(2, QStringLiteral("160")), QStringLiteral("-p"),
                      p.value(3, QStringLiteral("50")), text});
        // A run that does not finish within 20 seconds yields an empty buffer.
        if (!espeak.waitForFinished(20000))
            return {};
        return toMono(fromWave(espeak.readAllStandardOutput()));
    }
    SpeechParams params;
    params.voice = p.value(1, QStringLiteral("slt"));
    params.rate = p.value(2, QStringLiteral("1")).toDouble();
    params.pitchHz = p.value(3, QStringLiteral("0")).toDouble();
    return toMono(Synthesizer::speak(text, params).pcm);
}

PcmBuffer asCaptured(const PcmBuffer &speech, double snrDb, QRandomGenerator &random)
{
    const qsizetype speechN = speech.samples.size() / 2;
    const auto *in = reinterpret_cast<const qint16 *>(speech.samples.constData());
    double power = 0;
    for (qsizetype i = 0; i < speechN; ++i)
        power += double(in[i]) * in[i];
    const double speechRms = speechN ? std::sqrt(power / double(speechN)) : 0;
    // Uniform noise of half-width a has an RMS of a / sqrt(3).
    const double width = std::max(60.0, speechRms * std::pow(10.0, -snrDb / 20) * std::sqrt(3.0));
    // A quarter second each side, 4000 samples at 16 kHz; the byte counts assume one channel of
    // 16-bit samples.
    const int pad = speech.sampleRate / 4;
    PcmBuffer out = speech;
    out.samples = QByteArray(pad * 2, '\0') + speech.samples + QByteArray(pad * 2, '\0');
    auto *s = reinterpret_cast<qint16 *>(out.samples.data());
    const qsizetype n = out.samples.size() / 2;
    for (qsizetype i = 0; i < n; ++i) {
        const double noise = (random.generateDouble() * 2 - 1) * width;
        s[i] = qint16(std::clamp(int(std::lround(s[i] + noise)), -32768, 32767));
    }
    return out;
}
