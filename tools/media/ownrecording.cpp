/*
 * Reads a sound file with libsndfile and refuses it when its channel count, rate or length is out
 * of range. Otherwise it averages all channels to mono, resamples to kRecordingRate with
 * libsamplerate when the rates differ, and packs the result as 16-bit mono PCM. Each refusal goes
 * through refuse, which fills the optional reason and returns nothing. The unique_ptr with
 * CloseSndfile closes the file on every return path.
 */
#include "ownrecording.h"

#include <QFile>

#include <samplerate.h>
#include <sndfile.h>

#include <cmath>
#include <memory>
#include <vector>

namespace mediatool {

namespace {

struct CloseSndfile {
    void operator()(SNDFILE *f) const { sf_close(f); }
};

std::optional<platform::PcmBuffer> refuse(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return std::nullopt;
}

// Interleaved frames averaged to one channel.
std::vector<float> mixToMono(const std::vector<float> &frames, int channels)
{
    if (channels == 1)
        return frames;
    // Integer division drops any trailing partial frame. For example, stereo [0.2, 0.4, -1, 1]
    // gives mono [0.3, 0].
    std::vector<float> mono(frames.size() / std::size_t(channels));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += frames[i * std::size_t(channels) + std::size_t(c)];
        mono[i] = sum / float(channels);
    }
    return mono;
}

} // namespace

std::optional<platform::PcmBuffer> convertOwnRecording(const QString &hostFile, QString *why)
{
    SF_INFO info{};
    const QByteArray name = QFile::encodeName(hostFile);
    std::unique_ptr<SNDFILE, CloseSndfile> in(sf_open(name.constData(), SFM_READ, &info));
    if (!in)
        return refuse(why, QString::fromUtf8(sf_strerror(nullptr)));
    if (info.channels < 1 || info.channels > 8)
        return refuse(why, QStringLiteral("%1 channels").arg(info.channels));
    if (info.samplerate < 4000 || info.samplerate > 384000)
        return refuse(why, QStringLiteral("sample rate %1 Hz").arg(info.samplerate));
    // The frame count is what the library found in the file, not what its
    // header claims, so a stated size past the end costs nothing.
    if (info.frames > sf_count_t(info.samplerate) * kMaxOwnRecordingSeconds)
        return refuse(why, QStringLiteral("longer than %1 minutes").arg(kMaxOwnRecordingSeconds / 60));

    std::vector<float> frames(std::size_t(info.frames) * std::size_t(info.channels));
    const sf_count_t got = sf_readf_float(in.get(), frames.data(), info.frames);
    // A short read shrinks the buffer to the frames actually read, and a negative count is treated
    // as zero.
    frames.resize(std::size_t(std::max<sf_count_t>(got, 0)) * std::size_t(info.channels));
    if (frames.empty())
        return refuse(why, QStringLiteral("no sound in it"));

    std::vector<float> mono = mixToMono(frames, info.channels);
    if (info.samplerate != kRecordingRate) {
        const double ratio = double(kRecordingRate) / info.samplerate;
        // The output buffer holds the expected frame count plus a margin of 16. For example, 44100
        // frames at 44100 Hz give a ratio of about 0.363 and room for 16016 frames.
        std::vector<float> out(std::size_t(std::ceil(double(mono.size()) * ratio)) + 16);
        SRC_DATA data{};
        data.data_in = mono.data();
        data.input_frames = long(mono.size());
        data.data_out = out.data();
        data.output_frames = long(out.size());
        data.src_ratio = ratio;
        // The last argument is the channel count, which is 1 after mixing. A nonzero return is a
        // libsamplerate error code.
        if (const int err = src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1))
            return refuse(why, QString::fromUtf8(src_strerror(err)));
        out.resize(std::size_t(data.output_frames_gen));
        mono = std::move(out);
        // A frame or two at a high rate can come out as no frame at all.
        if (mono.empty())
            return refuse(why, QStringLiteral("no sound in it"));
    }

    platform::PcmBuffer pcm;
    pcm.sampleRate = kRecordingRate;
    pcm.channels = 1;
    pcm.samples.resize(qsizetype(mono.size() * sizeof(short)));
    // Scales by 32768 and clips, so 16-bit input comes back unchanged.
    src_float_to_short_array(mono.data(), reinterpret_cast<short *>(pcm.samples.data()), int(mono.size()));
    return pcm;
}

} // namespace mediatool
