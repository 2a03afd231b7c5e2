#include "recordings.h"

#include "cards.h"
#include "app/programcontent.h"
#include "shell/medianames.h"

#include "platform/speech/synthesizer.h"

#include <QHash>
#include <QMutex>
#include <QtEndian>

#include <cmath>
#include <cstdlib>

namespace mediatool {

namespace {

// The sentences of the build-a-sentence activity, spelled for the speech
// engine (the pictures and the activity keep their own spellings).
const char *const kSentences[26] = {
    "ants on the apple",        "balls are bouncing",         "caterpillars coughing",
    "dolls are dancing",        "eggs in the eggcups",        "fleas are flying",
    "goats are giggling",       "helicopters hovering",       "indians are itching",
    "jellybeans jumping",       "the king kicked a kettle",   "lion licking a lollipop",
    "monkeys are munching",     "nine new necklaces",         "old orange octopus",
    "popcorn popping",          "queens waiting quietly",     "robots are racing",
    "sausages are sizzling",    "tigers on tiptoes",          "umbrellas up",
    "violins are vibrating",    "wibble wobble walrus",       "ox on a box",
    "yak is yawning",           "zig zag zebras",
};

Utterance spoken(const QStringList &lines, content::Recording::Voice voice = content::Recording::Voice::Human)
{
    Utterance u;
    u.lines = lines;
    u.voice = QString::fromLatin1(voice == content::Recording::Voice::Mascot ? kMascotVoice : kRecordingVoice);
    return u;
}

// Every recording the content tables name, with its words: a prompt's
// stem says the prompt's lines, a recording with no words is a short
// silence, and the feedback's "uh-oh" is sung rather than read.
QHash<QString, Utterance> buildFromTables()
{
    QHash<QString, Utterance> t;
    for (const content::WindowContent &table : app::contenttables()) {
        for (const content::Prompt &p : table.prompts)
            if (!p.stem.isEmpty())
                t.insert(media::promptRecording(p.stem), spoken(p.lines));
        for (const content::Recording &r : table.recordings) {
            Utterance u = spoken(r.lines, r.voice);
            if (r.lines.isEmpty())
                u.silenceMs = 60;
            u.uhOh = r.path == media::files::uhoh();
            t.insert(r.path, u);
        }
    }
    return t;
}

void appendSilence(QByteArray &samples, int ms, int rate)
{
    samples.append(QByteArray(qsizetype(rate) * ms / 1000 * 2, '\0'));
}

} // namespace

std::optional<Utterance> utteranceFor(const QString &programPath)
{
    static const QHash<QString, Utterance> named = buildFromTables();
    if (auto it = named.constFind(programPath); it != named.constEnd())
        return *it;
    for (int c = 'A'; c <= 'Z'; ++c) {
        const QChar letter(c);
        if (programPath == media::letterRecording(c) || programPath == media::letterRecording(c + 32)) {
            const int code = programPath == media::letterRecording(c) ? c : c + 32;
            Utterance u;
            u.lines = {letterName(letter), cardWord(code)};
            u.rate = 0.85;
            return u;
        }
        if (programPath == media::sentenceRecording(letter)) {
            Utterance u;
            u.lines = {QString::fromLatin1(kSentences[c - 'A'])};
            u.rate = 0.85;
            return u;
        }
    }
    return std::nullopt;
}

platform::PcmBuffer synthesise(const Utterance &u)
{
    platform::PcmBuffer out;
    out.sampleRate = 16000;
    out.channels = 1;
    if (u.silenceMs > 0) {
        appendSilence(out.samples, u.silenceMs, out.sampleRate);
        return out;
    }
    QStringList lines = u.lines;
    double rate = u.rate;
    double pitch = 0;
    if (u.uhOh)
        rate = 0.8; // two gentle syllables, the second lower: the friendly "uh-oh"
    appendSilence(out.samples, 80, out.sampleRate);
    for (int i = 0; i < lines.size(); ++i) {
        platform::SpeechParams params;
        params.voice = u.voice;
        params.rate = rate;
        if (u.uhOh)
            params.pitchHz = i == 0 ? 140 : 105;
        else
            params.pitchHz = pitch;
        platform::SpeechResult r;
        {
            // The voices draw noise from the C library's one random sequence:
            // seed it for each line, one line at a time, so a recording
            // comes out the same whatever else is being made.
            static QMutex oneAtATime;
            QMutexLocker lock(&oneAtATime);
            std::srand(qHash(lines[i]) ^ qHash(params.voice));
            r = platform::Synthesizer::speak(lines[i], params);
        }
        if (!r.ok || r.pcm.sampleRate != out.sampleRate || r.pcm.channels != 1)
            continue;
        out.samples.append(r.pcm.samples);
        if (i + 1 < lines.size())
            appendSilence(out.samples, u.uhOh ? 60 : 280, out.sampleRate);
    }
    appendSilence(out.samples, 120, out.sampleRate);
    return out;
}

QByteArray encodeWav(const platform::PcmBuffer &pcm)
{
    const quint32 dataSize = quint32(pcm.samples.size());
    QByteArray out(44, '\0');
    uchar *d = reinterpret_cast<uchar *>(out.data());
    memcpy(d, "RIFF", 4);
    qToLittleEndian<quint32>(36 + dataSize, d + 4);
    memcpy(d + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, d + 16);
    qToLittleEndian<quint16>(1, d + 20); // PCM
    qToLittleEndian<quint16>(quint16(pcm.channels), d + 22);
    qToLittleEndian<quint32>(quint32(pcm.sampleRate), d + 24);
    qToLittleEndian<quint32>(quint32(pcm.sampleRate * pcm.channels * 2), d + 28);
    qToLittleEndian<quint16>(quint16(pcm.channels * 2), d + 32);
    qToLittleEndian<quint16>(16, d + 34);
    memcpy(d + 36, "data", 4);
    qToLittleEndian<quint32>(dataSize, d + 40);
    // samples are native endian; WAV wants little endian
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        out.append(pcm.samples);
    } else {
        QByteArray le = pcm.samples;
        for (qsizetype i = 0; i + 1 < le.size(); i += 2)
            std::swap(le[i], le[i + 1]);
        out.append(le);
    }
    return out;
}

} // namespace mediatool
