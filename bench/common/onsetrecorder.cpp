/*
 * Measures sound onsets at a sound server source by running parec, which records raw 16-bit mono
 * at 44100 Hz. Call start once, then mark before each sound. Each output chunk is scanned for the
 * first sample louder than the threshold. One onset is recorded per mark, and then scanning stops
 * until the next mark.
 */
#include "onsetrecorder.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>

qint64 steadyUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

OnsetRecorder::OnsetRecorder(const QString &monitor, int threshold) : monitor_(monitor), threshold_(threshold)
{
    // Output is handled as it arrives in the event loop, so the caller must keep events running
    // while waiting.
    connect(&rec_, &QProcess::readyReadStandardOutput, this, &OnsetRecorder::read);
}

OnsetRecorder::~OnsetRecorder()
{
    // The recorder process is killed and reaped so it does not outlive the object.
    rec_.kill();
    rec_.waitForFinished();
}

bool OnsetRecorder::start()
{
    rec_.start(QStringLiteral("parec"), {QStringLiteral("-d"), monitor_, QStringLiteral("--format=s16le"),
                                         QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"),
                                         QStringLiteral("--latency-msec=2"), QStringLiteral("--raw")});
    // Returns false when parec could not be launched.
    return rec_.waitForStarted();
}

void OnsetRecorder::mark(double quietMs)
{
    quietMs_ = quietMs;
    // Arms the recorder; a steady clock keeps changes to the wall clock out of the measurement.
    t0_ = steadyUs();
}

void OnsetRecorder::read()
{
    // The arrival time is taken before reading, so reading the data adds nothing to it.
    const qint64 arrived = steadyUs();
    const QByteArray b = rec_.readAllStandardOutput();
    // Chunks that arrive while disarmed are read and dropped, so old sound cannot count as the
    // next onset.
    if (t0_ < 0)
        return;
    const auto *s = reinterpret_cast<const qint16 *>(b.constData());
    const int n = int(b.size() / 2);
    for (int i = 0; i < n; ++i) {
        if (std::abs(s[i]) > threshold_) {
            // The chunk holding the onset arrived after it reached the
            // sound server: an upper bound, tight when chunks are small.
            found_.push_back((arrived - t0_) / 1000.0 - quietMs_);
            if (qEnvironmentVariableIsSet("SOUND_PROBE_VERBOSE"))
                qInfo("onset %d of %d samples, %.1f ms", i, n, found_.back());
            // Disarming keeps later loud samples of the same sound from adding more onsets.
            t0_ = -1;
            return;
        }
    }
}

double OnsetRecorder::median() const
{
    // Returns -1 when no onset was found, as a value no real delay takes.
    if (found_.empty())
        return -1;
    std::vector<double> v = found_;
    std::sort(v.begin(), v.end());
    // With an even count this takes the upper of the two middle values; with four values it takes
    // index 2.
    return v[v.size() / 2];
}
