#pragma once
// Records a PulseAudio source (a null sink's monitor) with parec and times
// the first loud sample after a mark: the latency from the mark to the
// sound reaching the sound server.

#include <QObject>
#include <QProcess>

#include <vector>

class OnsetRecorder final : public QObject {
public:
    explicit OnsetRecorder(const QString &monitor, int threshold = 2000);
    ~OnsetRecorder() override;

    bool start();
    // Now is when the sound was asked for; `quietMs` is silence the sound
    // itself starts with, not counted.
    void mark(double quietMs = 0);
    // True while the last mark has not been heard (then it is dropped).
    bool waiting() const { return t0_ >= 0; }
    void cancel() { t0_ = -1; }
    const std::vector<double> &latencies() const { return found_; }
    // The median latency in ms (-1 when nothing was heard).
    double median() const;

private:
    void read();
    QString monitor_;
    int threshold_;
    QProcess rec_;
    qint64 t0_ = -1;
    double quietMs_ = 0;
    std::vector<double> found_;
};

// Microseconds of a steady clock.
qint64 steadyUs();
// Runs the event loop for `ms`.
void waitMs(int ms);
