#include "platform/devices/midisynth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <mutex>

namespace platform {

namespace {

// FluidSynth renders in blocks of this many frames; its player takes its
// next step (reading the file, at the first) at each block.
constexpr int kBlockFrames = 64;

void quietFluidSynth()
{
    // FluidSynth prints warnings of every odd file to stderr; failures are
    // reported through return values instead.
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

} // namespace

struct MidiSynth::Fluid {
    fluid_settings_t *settings = nullptr;
    fluid_synth_t *synth = nullptr;
    fluid_player_t *player = nullptr;

    void endPlayer()
    {
        if (!player)
            return;
        fluid_player_stop(player);
        delete_fluid_player(player);
        player = nullptr;
        // Notes the piece left sounding must not ring into the next one.
        fluid_synth_system_reset(synth);
    }
    ~Fluid()
    {
        endPlayer();
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }
};

MidiSynth::MidiSynth() : fluid_(std::make_unique<Fluid>()) {}

MidiSynth::~MidiSynth() = default;

std::shared_ptr<MidiSynth> MidiSynth::open(const QString &soundFont, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::shared_ptr<MidiSynth>();
    };
    if (soundFont.isEmpty())
        return fail(QStringLiteral("no General MIDI soundfont installed"));
    quietFluidSynth();
    std::shared_ptr<MidiSynth> s(new MidiSynth);
    Fluid &f = *s->fluid_;
    f.settings = new_fluid_settings();
    if (!f.settings)
        return fail(QStringLiteral("the synthesiser cannot start"));
    fluid_settings_setnum(f.settings, "synth.sample-rate", kRate);
    fluid_settings_setnum(f.settings, "synth.gain", 1.0);
    fluid_settings_setint(f.settings, "synth.cpu-cores", 1);
    // Advance the player by rendered samples, not by a system timer thread.
    fluid_settings_setstr(f.settings, "player.timing-source", "sample");
    f.synth = new_fluid_synth(f.settings);
    if (!f.synth)
        return fail(QStringLiteral("the synthesiser cannot start"));
    if (fluid_synth_sfload(f.synth, soundFont.toLocal8Bit().constData(), 1) == FLUID_FAILED)
        return fail(QStringLiteral("cannot load the soundfont %1").arg(soundFont));
    return s;
}

quint64 MidiSynth::start(const QByteArray &midi, QString *error)
{
    std::lock_guard lock(mutex_);
    endLocked();
    Fluid &f = *fluid_;
    f.player = new_fluid_player(f.synth);
    if (!f.player || fluid_player_add_mem(f.player, midi.constData(), size_t(midi.size())) != FLUID_OK
        || fluid_player_play(f.player) != FLUID_OK) {
        f.endPlayer();
        if (error)
            *error = QStringLiteral("the MIDI data cannot be played");
        return 0;
    }
    // FluidSynth reads the data only when the first block is rendered, and
    // a file it cannot read ends the player at once: render that block now,
    // so that such a file fails here rather than as silence.
    lead_.resize(kBlockFrames * 2 * qsizetype(sizeof(qint16)));
    renderLocked(reinterpret_cast<qint16 *>(lead_.data()), kBlockFrames);
    if (fluid_player_get_status(f.player) == FLUID_PLAYER_DONE && fluid_player_get_total_ticks(f.player) <= 0) {
        f.endPlayer();
        lead_.clear();
        if (error)
            *error = QStringLiteral("the MIDI data cannot be read");
        return 0;
    }
    piece_ = ++lastPiece_;
    return piece_;
}

int MidiSynth::renderLocked(qint16 *out, int frames)
{
    return fluid_synth_write_s16(fluid_->synth, frames, out, 0, 2, out, 1, 2) == FLUID_OK ? frames : 0;
}

int MidiSynth::render(quint64 piece, qint16 *out, int frames)
{
    std::lock_guard lock(mutex_);
    if (piece == 0 || piece != piece_ || frames <= 0)
        return 0;
    int done = 0;
    if (!lead_.isEmpty()) {
        const int leadFrames = int(lead_.size() / (2 * qsizetype(sizeof(qint16))));
        done = std::min(frames, leadFrames);
        std::copy_n(reinterpret_cast<const qint16 *>(lead_.constData()), 2 * done, out);
        lead_.remove(0, done * 2 * qsizetype(sizeof(qint16)));
    }
    if (done < frames)
        done += renderLocked(out + 2 * done, frames - done);
    return done;
}

bool MidiSynth::eventsDone(quint64 piece) const
{
    std::lock_guard lock(mutex_);
    fluid_player_t *p = fluid_->player;
    if (piece != piece_ || !p)
        return true;
    // The player reports the end only seconds after its last event.
    const int total = fluid_player_get_total_ticks(p);
    return fluid_player_get_status(p) == FLUID_PLAYER_DONE || (total > 0 && fluid_player_get_current_tick(p) >= total);
}

int MidiSynth::activeVoices() const
{
    std::lock_guard lock(mutex_);
    return fluid_synth_get_active_voice_count(fluid_->synth);
}

void MidiSynth::end(quint64 piece)
{
    std::lock_guard lock(mutex_);
    if (piece != 0 && piece == piece_)
        endLocked();
}

void MidiSynth::endLocked()
{
    fluid_->endPlayer();
    lead_.clear();
    piece_ = 0;
}

} // namespace platform
