#pragma once
// A standard MIDI file rendered by FluidSynth with a General MIDI soundfont,
// as a stream for an audio channel. The synthesiser runs on the sample
// clock (it advances only as it is rendered), so the stream can be played
// on any channel, silent ones included, and rendered by any single thread.

#include "platform/audio/pcmoutput.h"
#include "platform/devices/midisynth.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace platform {

class MidiSource final : public PcmSource {
public:
    static constexpr int kRate = MidiSynth::kRate;

    // The standard MIDI data inside `bytes`: a plain file ("MThd") or the
    // RIFF RMID wrapper. Empty when neither.
    static QByteArray midiData(const QByteArray &bytes);
    // The General MIDI soundfont installed (small one first); empty if none.
    static QString defaultSoundFont();

    // The piece `midi` on `synth`, ending the piece it played before. Null,
    // with a reason, when the data is not MIDI or FluidSynth cannot read it.
    static std::unique_ptr<MidiSource> create(const QByteArray &midi, std::shared_ptr<MidiSynth> synth,
                                              QString *error);
    // The same on a synthesiser of its own with `soundFont`.
    static std::unique_ptr<MidiSource> create(const QByteArray &midi, const QString &soundFont, QString *error);
    ~MidiSource() override;

    int sampleRate() const override { return kRate; }
    int channels() const override { return 2; }
    int render(qint16 *out, int maxFrames) override;

private:
    MidiSource(std::shared_ptr<MidiSynth> synth, quint64 piece);
    std::shared_ptr<MidiSynth> synth_;
    quint64 piece_ = 0;
    qint64 tailFrames_ = 0; // rendered since the last event was played
    bool done_ = false;
};

} // namespace platform
