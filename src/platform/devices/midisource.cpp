#include "platform/devices/midisource.h"

#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace platform {

namespace {

// Notes still sounding after the last event are let ring this long at most.
constexpr qint64 kMaxTailFrames = 3 * MidiSource::kRate;

bool looksLikeSmf(const QByteArray &b)
{
    // "MThd", header length >= 6, then as many track chunks ("MTrk") as
    // the header declares, each chunk's header inside the data; chunks of
    // other kinds between them must fit whole. The synthesiser spends
    // minutes on a header that claims more tracks than the data holds.
    // Only the last chunk's body may run past the end (a tune cut short
    // still plays as far as it goes).
    if (b.size() < 22 || !b.startsWith("MThd"))
        return false;
    const quint32 headerLen = qFromBigEndian<quint32>(b.constData() + 4);
    if (headerLen < 6 || headerLen > quint32(b.size() - 8))
        return false;
    const int tracks = qFromBigEndian<quint16>(b.constData() + 10);
    qint64 pos = 8 + qint64(headerLen);
    int found = 0;
    while (found < tracks) {
        if (pos + 8 > b.size())
            return false;
        const bool track = std::memcmp(b.constData() + pos, "MTrk", 4) == 0;
        if (found == 0 && !track)
            return false;
        const qint64 len = qFromBigEndian<quint32>(b.constData() + pos + 4);
        pos += 8 + len;
        if (track)
            ++found;
    }
    return tracks > 0;
}

} // namespace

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

std::unique_ptr<MidiSource> MidiSource::create(const QByteArray &midi, std::shared_ptr<MidiSynth> synth,
                                               QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::unique_ptr<MidiSource>();
    };
    if (!looksLikeSmf(midi))
        return fail(QStringLiteral("not a MIDI file"));
    if (!synth)
        return fail(QStringLiteral("no synthesiser"));
    QString why;
    const quint64 piece = synth->start(midi, &why);
    if (!piece)
        return fail(why);
    return std::unique_ptr<MidiSource>(new MidiSource(std::move(synth), piece));
}

std::unique_ptr<MidiSource> MidiSource::create(const QByteArray &midi, const QString &soundFont, QString *error)
{
    if (!looksLikeSmf(midi)) {
        if (error)
            *error = QStringLiteral("not a MIDI file");
        return nullptr;
    }
    auto synth = MidiSynth::open(soundFont, error);
    return synth ? create(midi, std::move(synth), error) : nullptr;
}

MidiSource::MidiSource(std::shared_ptr<MidiSynth> synth, quint64 piece) : synth_(std::move(synth)), piece_(piece) {}

MidiSource::~MidiSource() { synth_->end(piece_); }

int MidiSource::render(qint16 *out, int maxFrames)
{
    if (done_ || maxFrames <= 0)
        return 0;
    const int n = synth_->render(piece_, out, maxFrames);
    if (n == 0) {
        done_ = true; // another piece has started
        return 0;
    }
    // The piece is over once every event has been played and the notes
    // have faded (or rung long enough).
    if (synth_->eventsDone(piece_)) {
        tailFrames_ += n;
        if (synth_->activeVoices() == 0 || tailFrames_ >= kMaxTailFrames)
            done_ = true;
    }
    return n;
}

} // namespace platform
