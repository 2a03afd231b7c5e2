/*
 * Converts captured sound to native 16-bit samples, then to one channel at a chosen rate. toInt16
 * rescales each encoding onto the 16-bit range. toMono averages each frame's channels into floats
 * with monoSamples, filters them to the new rate with resample, then rounds and clamps back to 16
 * bits. Working in floats keeps the filter's sums from wrapping before that final clamp.
 */
#include "platform/recognition/pcmconvert.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

namespace {

std::vector<float> monoSamples(const PcmBuffer &in)
{
    // A channel count below 1 counts as 1, so the division below never divides by zero.
    const int ch = std::max(1, in.channels);
    // A trailing partial frame is dropped: 10 bytes of stereo give 2 frames, and 2 bytes are left
    // over.
    const qsizetype frames = in.samples.size() / (2 * ch);
    std::vector<float> out(size_t(frames), 0.0f);
    const char *raw = in.samples.constData();
    for (qsizetype f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < ch; ++c) {
            qint16 s;
            std::memcpy(&s, raw + (f * ch + c) * 2, 2);
            sum += s;
        }
        // Averaging instead of summing keeps the mix inside the 16-bit range.
        out[size_t(f)] = sum / float(ch);
    }
    return out;
}

// Windowed-sinc interpolation; the cut-off follows the lower of the two
// rates so that lowering the rate does not fold high frequencies down.
std::vector<float> resample(const std::vector<float> &x, int from, int to)
{
    if (from == to || x.empty())
        return x;
    const double ratio = double(to) / double(from);
    // When lowering 48000 to 16000, ratio is 1/3 and cutoff is 1/3; when raising the rate, cutoff
    // stays at 1.
    const double cutoff = std::min(1.0, ratio); // relative to the input Nyquist
    const int half = 16;                        // taps each side, at the output's scale
    // Width is measured in input samples: 16/(1/3) gives 48 taps each side when lowering 48000 to
    // 16000, and 16 when raising the rate.
    const double width = half / cutoff;
    // Gives 16000 outputs for 48000 inputs at that ratio.
    const size_t n = size_t(std::floor(double(x.size()) * ratio));
    std::vector<float> y(n);
    const double pi = 3.14159265358979323846;
    for (size_t i = 0; i < n; ++i) {
        // This is the output sample's position measured in input samples.
        const double centre = double(i) / ratio;
        const long lo = long(std::ceil(centre - width));
        const long hi = long(std::floor(centre + width));
        double acc = 0;
        // Taps are clipped to the buffer, so samples near either end sum fewer taps.
        for (long k = std::max(0L, lo); k <= std::min(long(x.size()) - 1, hi); ++k) {
            const double t = (double(k) - centre) * cutoff;
            const double sinc = t == 0 ? 1.0 : std::sin(pi * t) / (pi * t);
            const double w = 0.5 + 0.5 * std::cos(pi * (double(k) - centre) / width); // Hann
            acc += x[size_t(k)] * sinc * w;
        }
        // Scaling by cutoff keeps the gain at one while the sinc is stretched.
        y[i] = float(acc * cutoff);
    }
    return y;
}

} // namespace

QByteArray toInt16(const QByteArray &bytes, SampleEncoding encoding)
{
    // Int32 and Float32 both take 4 bytes.
    const int width = encoding == SampleEncoding::UInt8   ? 1
                      : encoding == SampleEncoding::Int16 ? 2
                                                          : 4;
    const qsizetype n = bytes.size() / width;
    QByteArray out(n * 2, Qt::Uninitialized);
    const char *in = bytes.constData();
    for (qsizetype i = 0; i < n; ++i) {
        qint16 s = 0;
        switch (encoding) {
        case SampleEncoding::UInt8:
            // Centred on 128: byte 0 becomes -32768 and byte 255 becomes 32512.
            s = qint16((int(quint8(in[i])) - 128) * 256);
            break;
        case SampleEncoding::Int16:
            std::memcpy(&s, in + i * 2, 2);
            break;
        case SampleEncoding::Int32: {
            qint32 v;
            std::memcpy(&v, in + i * 4, 4);
            // Keeps the upper 16 bits.
            s = qint16(v >> 16);
            break;
        }
        case SampleEncoding::Float32: {
            float v;
            std::memcpy(&v, in + i * 4, 4);
            // NaN or infinity becomes silence.
            if (!std::isfinite(v))
                v = 0;
            // 1.0 maps to 32767 and -1.0 to -32767.
            s = qint16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
            break;
        }
        }
        std::memcpy(out.data() + i * 2, &s, 2);
    }
    return out;
}

PcmBuffer toMono(const PcmBuffer &in, int rate)
{
    if (in.channels == 1 && in.sampleRate == rate)
        return in;
    PcmBuffer out;
    out.sampleRate = rate;
    out.channels = 1;
    // A non-positive source rate gives an empty buffer at the target rate, which avoids a ratio
    // built on zero.
    if (in.sampleRate <= 0)
        return out;
    const std::vector<float> y = resample(monoSamples(in), in.sampleRate, rate);
    out.samples.resize(qsizetype(y.size()) * 2);
    char *raw = out.samples.data();
    for (size_t i = 0; i < y.size(); ++i) {
        // The clamp is needed because filter ripple can overshoot full scale.
        const qint16 s = qint16(std::clamp(std::lround(y[i]), -32768L, 32767L));
        std::memcpy(raw + i * 2, &s, 2);
    }
    return out;
}

} // namespace platform
