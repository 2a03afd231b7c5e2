#pragma once
// One FluidSynth synthesiser with its General MIDI soundfont. Loading a
// soundfont takes long and much memory (tens of megabytes for the larger
// ones), so the media player keeps one synthesiser for the run and gives
// each piece only a new MIDI player on it. One piece sounds at a time:
// starting a piece ends the one before. Pieces are started on the
// user-interface thread and rendered on the audio thread.

#include <QByteArray>
#include <QString>

#include <memory>
#include <mutex>

namespace platform {

class MidiSynth {
public:
    static constexpr int kRate = 44100;

    // Null, with a reason, when the synthesiser cannot start or the
    // soundfont cannot be loaded.
    static std::shared_ptr<MidiSynth> open(const QString &soundFont, QString *error);
    ~MidiSynth();
    MidiSynth(const MidiSynth &) = delete;
    MidiSynth &operator=(const MidiSynth &) = delete;

    // Starts standard MIDI data from its beginning, ending the piece before.
    // Returns the piece's number, or 0 with a reason when FluidSynth cannot
    // read the data.
    quint64 start(const QByteArray &midi, QString *error);
    // Renders interleaved stereo frames of `piece`; 0 once another piece
    // has started or it was ended.
    int render(quint64 piece, qint16 *out, int frames);
    // Whether every event of `piece` has been played, and how many notes
    // still sound.
    bool eventsDone(quint64 piece) const;
    int activeVoices() const;
    // Ends `piece` when it is still the one playing.
    void end(quint64 piece);

    struct Fluid;

private:
    MidiSynth();
    int renderLocked(qint16 *out, int frames);
    void endLocked();

    mutable std::mutex mutex_;
    std::unique_ptr<Fluid> fluid_;
    quint64 piece_ = 0;     // the piece playing, 0 for none
    quint64 lastPiece_ = 0;
    // The first block rendered at start (to learn whether FluidSynth could
    // read the data), handed out before anything else.
    QByteArray lead_;
};

} // namespace platform
