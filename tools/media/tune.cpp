/*
 * Composes the background music as a format-1 Standard MIDI File. A conductor track carries the
 * name, tempo and time signature, alongside lead, bass, keys and drum tracks. Melodies are tables
 * of bars, with note lengths in eighths and one chord name per bar. playSection turns each section
 * into lead notes, a bass line, off-beat chords and drums, and Track sorts its timed events and
 * encodes them with delta times into an MTrk chunk.
 */
#include "tune.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <algorithm>

namespace mediatool {

namespace {

// Ticks per quarter note; an eighth is then 240 ticks and a 4/4 bar 1920.
constexpr int kPpq = 480;
constexpr int kEighth = kPpq / 2;
constexpr int kBar = kPpq * 4;
constexpr int kTempoBpm = 132;

struct Note {
    int pitch; // 0 = rest
    int eighths;
};
using Bar = QVector<Note>;

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v & 0xFF));
    return b;
}

struct Event {
    int tick;
    int order; // note-offs before note-ons at the same tick
    QByteArray bytes;
};

class Track {
public:
    // Adds a note-on and its note-off LENGTH ticks later. The note-on gets order 1, so a note that
    // ends where the next one starts is switched off first, and program, controller and meta
    // events (order 0) come before the notes at their tick.
    void note(int tick, int channel, int pitch, int velocity, int length)
    {
        events_.push_back({tick, 1, bytes({char(0x90 | channel), char(pitch), char(velocity)})});
        events_.push_back({tick + length, 0, bytes({char(0x80 | channel), char(pitch), char(0)})});
    }
    void program(int tick, int channel, int program)
    {
        events_.push_back({tick, 0, bytes({char(0xC0 | channel), char(program)})});
    }
    void controller(int tick, int channel, int cc, int value)
    {
        events_.push_back({tick, 0, bytes({char(0xB0 | channel), char(cc), char(value)})});
    }
    void meta(int tick, int type, const QByteArray &data)
    {
        QByteArray b = bytes({0xFF, type});
        b.append(varLen(quint32(data.size())));
        b.append(data);
        events_.push_back({tick, 0, b});
    }

    QByteArray chunk() const
    {
        QVector<Event> ev = events_;
        std::stable_sort(ev.begin(), ev.end(), [](const Event &a, const Event &b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        QByteArray body;
        int last = 0;
        for (const Event &e : ev) {
            // Delta times are relative to the previous event, which is why events are sorted
            // first; the end-of-track meta event FF 2F 00 follows the last one.
            body.append(varLen(quint32(e.tick - last)));
            body.append(e.bytes);
            last = e.tick;
        }
        body.append(varLen(0));
        body.append(QByteArray("\xFF\x2F\x00", 3));
        QByteArray c("MTrk");
        c.append(be32(quint32(body.size())));
        c.append(body);
        return c;
    }

    // MIDI variable-length quantity: seven bits a byte, most significant first, with the high bit
    // set on every byte but the last; 200 gives 0x81 0x48.
    static QByteArray varLen(quint32 v)
    {
        QByteArray out;
        out.prepend(char(v & 0x7F));
        while (v >>= 7)
            out.prepend(char((v & 0x7F) | 0x80));
        return out;
    }
    static QByteArray be32(quint32 v)
    {
        return bytes({char(v >> 24), char(v >> 16), char(v >> 8), char(v)});
    }

private:
    QVector<Event> events_;
};

// Chords as their notes (root first), in the bass's octave.
QVector<int> chord(const QString &name)
{
    static const QMap<QString, QVector<int>> table = {
        {QStringLiteral("C"), {48, 52, 55}},  {QStringLiteral("Am"), {45, 48, 52}},
        {QStringLiteral("F"), {41, 45, 48}},  {QStringLiteral("G"), {43, 47, 50}},
        {QStringLiteral("Dm"), {38, 41, 45}}, {QStringLiteral("Em"), {40, 43, 47}},
        {QStringLiteral("G7"), {43, 47, 53}}, {QStringLiteral("D7"), {38, 42, 48}},
    };
    return table.value(name, {48, 52, 55});
}

// The melody, one bar a line, my own tune in C major.
const QVector<Bar> kVerse = {
    {{76, 2}, {79, 1}, {76, 1}, {72, 2}, {74, 1}, {76, 1}},
    {{69, 1}, {72, 1}, {76, 2}, {74, 1}, {72, 1}, {69, 2}},
    {{65, 1}, {69, 1}, {72, 1}, {77, 1}, {76, 2}, {74, 2}},
    {{71, 2}, {74, 1}, {79, 1}, {77, 2}, {74, 2}},
    {{76, 1}, {76, 1}, {79, 2}, {84, 2}, {79, 2}},
    {{81, 2}, {79, 1}, {76, 1}, {72, 2}, {76, 2}},
    {{74, 1}, {77, 1}, {81, 2}, {79, 1}, {77, 1}, {74, 2}},
    {{72, 4}, {0, 2}, {67, 1}, {71, 1}},
};
const QStringList kVerseChords = {"C", "Am", "F", "G", "C", "Am", "Dm", "C"};

const QVector<Bar> kChorus = {
    {{69, 2}, {72, 2}, {77, 3}, {76, 1}},
    {{74, 2}, {71, 2}, {67, 4}},
    {{67, 1}, {71, 1}, {74, 1}, {76, 1}, {79, 2}, {76, 2}},
    {{76, 2}, {72, 2}, {69, 4}},
    {{65, 1}, {69, 1}, {72, 1}, {69, 1}, {77, 2}, {81, 2}},
    {{79, 2}, {77, 1}, {76, 1}, {74, 2}, {71, 2}},
    {{72, 2}, {76, 2}, {79, 2}, {84, 2}},
    {{83, 2}, {81, 1}, {79, 1}, {77, 2}, {74, 2}},
};
const QStringList kChorusChords = {"F", "G", "Em", "Am", "F", "G", "C", "G7"};

const QVector<Bar> kBridge = {
    {{69, 1}, {0, 1}, {72, 1}, {0, 1}, {76, 1}, {0, 1}, {72, 1}, {0, 1}},
    {{77, 1}, {0, 1}, {76, 1}, {0, 1}, {74, 1}, {0, 1}, {72, 1}, {0, 1}},
    {{67, 1}, {72, 1}, {76, 1}, {79, 1}, {84, 2}, {79, 2}},
    {{79, 1}, {77, 1}, {76, 1}, {74, 1}, {71, 4}},
    {{69, 1}, {0, 1}, {72, 1}, {0, 1}, {76, 1}, {0, 1}, {72, 1}, {0, 1}},
    {{77, 1}, {81, 1}, {84, 2}, {81, 2}, {77, 2}},
    {{78, 2}, {81, 2}, {84, 2}, {78, 2}},
    {{79, 4}, {0, 2}, {74, 1}, {77, 1}},
};
const QStringList kBridgeChords = {"Am", "F", "C", "G", "Am", "F", "D7", "G"};

const QVector<Bar> kIntro = {{{0, 8}}, {{0, 8}}, {{0, 8}}, {{0, 4}, {67, 1}, {69, 1}, {71, 1}, {74, 1}}};
const QStringList kIntroChords = {"C", "F", "G", "G7"};
const QVector<Bar> kOutro = {{{79, 2}, {76, 2}, {72, 4}}, {{77, 2}, {81, 2}, {77, 4}},
                             {{79, 2}, {74, 2}, {71, 2}, {74, 2}}, {{72, 8}}};
const QStringList kOutroChords = {"C", "F", "G", "C"};

enum Channel { Lead = 0, Bass = 1, Keys = 2, Drums = 9 };

} // namespace

QByteArray composeBackgroundTune()
{
    Track conductor, lead, bass, keys, drums;
    // Tempo meta data is microseconds per quarter in three big-endian bytes: 60000000 / 132 =
    // 454545.
    const quint32 usPerQuarter = 60000000u / kTempoBpm;
    conductor.meta(0, 0x03, QByteArrayLiteral("Pemmick's Hop"));
    conductor.meta(0, 0x51, bytes({char(usPerQuarter >> 16), char(usPerQuarter >> 8), char(usPerQuarter)}));
    // Time signature 4/4: the denominator is a power of two (2 means a quarter), with 24 clocks
    // per click and 8 thirty-seconds per quarter.
    conductor.meta(0, 0x58, bytes({4, 2, 24, 8}));
    lead.program(0, Lead, 65);   // alto sax
    bass.program(0, Bass, 33);   // finger bass
    keys.program(0, Keys, 4);    // electric piano
    // Controller 7 is channel volume: 110 for the lead, 90 for the others.
    for (auto [t, ch] : {std::pair{&lead, Lead}, {&bass, Bass}, {&keys, Keys}, {&drums, Drums}})
        t->controller(0, ch, 7, ch == Lead ? 110 : 90);

    int bar = 0;
    // Plays MELODY from the current bar and moves bar past it. CHORDS needs a name for each melody
    // bar, and PROGRAM is sent to the lead at the section's start so a section can change
    // instrument.
    auto playSection = [&](const QVector<Bar> &melody, const QStringList &chords, int program, bool crash,
                           int transpose) {
        const int start = bar * kBar;
        lead.program(start, Lead, program);
        if (crash)
            drums.note(start, Drums, 49, 100, kEighth);
        for (int b = 0; b < melody.size(); ++b, ++bar) {
            const int t0 = bar * kBar;
            int t = t0;
            for (const Note &n : melody[b]) {
                if (n.pitch)
                    lead.note(t, Lead, n.pitch + transpose, 96 + (t == t0 ? 12 : 0), n.eighths * kEighth - 30);
                t += n.eighths * kEighth;
            }
            const QVector<int> c = chord(chords[b]);
            // bass: root, fifth, octave, fifth
            const int root = c[0] - 12 + transpose, fifth = c[2] - 12 + transpose;
            const int pattern[4] = {root, fifth, root + 12, fifth};
            for (int q = 0; q < 4; ++q)
                bass.note(t0 + q * kPpq, Bass, pattern[q], q % 2 ? 80 : 96, kPpq - 60);
            // keys: off-beat chords
            for (int q = 0; q < 4; ++q)
                for (int nn : c)
                    keys.note(t0 + q * kPpq + kEighth, Keys, nn + 12 + transpose, 64, kEighth - 40);
            // drums: kick, snare, hats
            for (int q = 0; q < 4; ++q) {
                // Kick on beats 1 and 3, snare on 2 and 4, with a closed hi-hat on every beat and
                // a softer one on each off-beat.
                drums.note(t0 + q * kPpq, Drums, q % 2 ? 38 : 36, q % 2 ? 90 : 105, kEighth);
                drums.note(t0 + q * kPpq, Drums, 42, 60, kEighth / 2);
                drums.note(t0 + q * kPpq + kEighth, Drums, 42, 45, kEighth / 2);
            }
        }
    };

    // Sections follow each other because every call advances bar; the intro's first three bars are
    // rests under the backing.
    playSection(kIntro, kIntroChords, 65, false, 0);
    playSection(kVerse, kVerseChords, 65, true, 0);
    playSection(kVerse, kVerseChords, 65, false, 0);
    playSection(kChorus, kChorusChords, 65, true, 0);
    playSection(kVerse, kVerseChords, 13, true, 0);   // xylophone takes the tune once
    playSection(kBridge, kBridgeChords, 65, true, 0);
    playSection(kChorus, kChorusChords, 65, true, 2); // up a step for the last lap
    playSection(kOutro, kOutroChords, 65, true, 0);
    // a last hit
    drums.note(bar * kBar, Drums, 49, 110, kPpq * 2);
    // The 56 bars played so far put this final chord at tick 56 × 1920 = 107520.
    bass.note(bar * kBar, Bass, 36, 100, kPpq * 2);
    lead.note(bar * kBar, Lead, 72, 100, kPpq * 2);

    QByteArray file("MThd");
    file.append(Track::be32(6));
    // Header: format 1, five tracks and 480 ticks per quarter as a big-endian 16-bit value; the
    // loop below appends exactly those five tracks.
    file.append(bytes({0, 1, 0, 5, char(kPpq >> 8), char(kPpq & 0xFF)}));
    for (const Track *t : {&conductor, &lead, &bass, &keys, &drums})
        file.append(t->chunk());
    return file;
}

} // namespace mediatool
