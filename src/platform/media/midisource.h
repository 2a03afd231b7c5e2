#pragma once
// A standard MIDI file rendered by FluidSynth with a General MIDI soundfont,
// as a stream for an audio channel. The synthesiser runs on the sample
// clock (it advances only as it is rendered), so the stream can be played
// on any channel, silent ones included, and rendered by any single thread.

#include "platform/audio/pcmoutput.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace platform {

class MidiSource final : public PcmSource {
public:
    static constexpr int kRate = 44100;

    // The standard MIDI data inside `bytes`: a plain file ("MThd") or the
    // RIFF RMID wrapper. Empty when neither.
    static QByteArray midiData(const QByteArray &bytes);
    // The General MIDI soundfont installed (small one first); empty if none.
    static QString defaultSoundFont();

    // Null, with a reason, when the data or the soundfont cannot be used.
    static std::unique_ptr<MidiSource> create(const QByteArray &midi, const QString &soundFont, QString *error);
    ~MidiSource() override;

    int sampleRate() const override { return kRate; }
    int channels() const override { return 2; }
    int render(qint16 *out, int maxFrames) override;

    struct Fluid;

private:
    explicit MidiSource(std::unique_ptr<Fluid> fluid);
    std::unique_ptr<Fluid> fluid_;
    qint64 tailFrames_ = 0; // rendered since the last event was played
    bool done_ = false;
};

} // namespace platform
