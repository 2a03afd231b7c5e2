#include "platform/media/midisource.h"

#include <QFileInfo>
#include <QtEndian>

#include <fluidsynth.h>

#include <cstring>
#include <mutex>

namespace platform {

namespace {

// Notes still sounding after the last event are let ring this long at most.
constexpr qint64 kMaxTailFrames = 3 * MidiSource::kRate;

void quietFluidSynth()
{
    // FluidSynth prints warnings of every odd file to stderr; failures are
    // reported through return values instead.
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

bool looksLikeSmf(const QByteArray &b)
{
    // "MThd", header length >= 6, then at least one track chunk.
    if (b.size() < 22 || !b.startsWith("MThd"))
        return false;
    const quint32 headerLen = qFromBigEndian<quint32>(b.constData() + 4);
    if (headerLen < 6 || headerLen > quint32(b.size() - 8))
        return false;
    const quint16 tracks = qFromBigEndian<quint16>(b.constData() + 10);
    return tracks > 0 && b.size() >= qint64(8 + headerLen + 8)
        && std::memcmp(b.constData() + 8 + headerLen, "MTrk", 4) == 0;
}

} // namespace

struct MidiSource::Fluid {
    fluid_settings_t *settings = nullptr;
    fluid_synth_t *synth = nullptr;
    fluid_player_t *player = nullptr;
    ~Fluid()
    {
        if (player) {
            fluid_player_stop(player);
            delete_fluid_player(player);
        }
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }
};

QByteArray MidiSource::midiData(const QByteArray &bytes)
{
    if (looksLikeSmf(bytes))
        return bytes;
    // RIFF "RMID": the standard file sits in the "data" chunk.
    if (bytes.size() < 20 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "RMID")
        return {};
    qint64 pos = 12;
    while (pos + 8 <= bytes.size()) {
        const qint64 len = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        if (bytes.mid(pos, 4) == "data") {
            const QByteArray smf = bytes.mid(pos + 8, std::min<qint64>(len, bytes.size() - pos - 8));
            return looksLikeSmf(smf) ? smf : QByteArray();
        }
        pos += 8 + len + (len & 1);
    }
    return {};
}

QString MidiSource::defaultSoundFont()
{
    for (const char *name : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                             "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2"}) {
        if (QFileInfo(QString::fromLatin1(name)).isFile())
            return QString::fromLatin1(name);
    }
    return {};
}

std::unique_ptr<MidiSource> MidiSource::create(const QByteArray &midi, const QString &soundFont, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::unique_ptr<MidiSource>();
    };
    if (!looksLikeSmf(midi))
        return fail(QStringLiteral("not a MIDI file"));
    if (soundFont.isEmpty())
        return fail(QStringLiteral("no General MIDI soundfont installed"));
    quietFluidSynth();
    auto f = std::make_unique<Fluid>();
    f->settings = new_fluid_settings();
    if (!f->settings)
        return fail(QStringLiteral("the synthesiser cannot start"));
    fluid_settings_setnum(f->settings, "synth.sample-rate", kRate);
    fluid_settings_setnum(f->settings, "synth.gain", 1.0);
    fluid_settings_setint(f->settings, "synth.cpu-cores", 1);
    // Advance the player by rendered samples, not by a system timer thread.
    fluid_settings_setstr(f->settings, "player.timing-source", "sample");
    f->synth = new_fluid_synth(f->settings);
    if (!f->synth)
        return fail(QStringLiteral("the synthesiser cannot start"));
    if (fluid_synth_sfload(f->synth, soundFont.toLocal8Bit().constData(), 1) == FLUID_FAILED)
        return fail(QStringLiteral("cannot load the soundfont %1").arg(soundFont));
    f->player = new_fluid_player(f->synth);
    if (!f->player || fluid_player_add_mem(f->player, midi.constData(), size_t(midi.size())) != FLUID_OK
        || fluid_player_play(f->player) != FLUID_OK)
        return fail(QStringLiteral("the MIDI data cannot be played"));
    return std::unique_ptr<MidiSource>(new MidiSource(std::move(f)));
}

MidiSource::MidiSource(std::unique_ptr<Fluid> fluid) : fluid_(std::move(fluid)) {}

MidiSource::~MidiSource() = default;

int MidiSource::render(qint16 *out, int maxFrames)
{
    if (done_ || maxFrames <= 0)
        return 0;
    if (fluid_synth_write_s16(fluid_->synth, maxFrames, out, 0, 2, out, 1, 2) != FLUID_OK)
        return 0;
    // The player reports the end only seconds after its last event; the
    // piece is over once every event has been played and the notes have
    // faded (or rung long enough).
    fluid_player_t *p = fluid_->player;
    const int total = fluid_player_get_total_ticks(p);
    const bool eventsDone = fluid_player_get_status(p) == FLUID_PLAYER_DONE
        || (total > 0 && fluid_player_get_current_tick(p) >= total);
    if (eventsDone) {
        tailFrames_ += maxFrames;
        if (fluid_synth_get_active_voice_count(fluid_->synth) == 0 || tailFrames_ >= kMaxTailFrames)
            done_ = true;
    }
    return maxFrames;
}

} // namespace platform
