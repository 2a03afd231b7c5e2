/*
 * Builds the benchmark's child-like utterances and the adaptation set from synthetic voices. Each
 * text is spoken by a BenchVoice, then apply changes it by a Condition derived arithmetically from
 * the voice and case indices: a sox pitch, tempo or reverb pass, capture noise, and possibly
 * classroom babble. Seeded random generators and index formulas make each half, and the adaptation
 * set, the same on every call. Because apply draws from the shared generator, the order in which
 * cases are built fixes every noise sample that follows. Babble is synthesised once and reused by
 * every later case.
 */
#include "childset.h"

#include "benchvoices.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace platform;

namespace {

// Four commands. childCases uses the outer loop index c directly as the expected command, so that
// loop's bound of 4 must match this count.
const char *const kCommands[] = {"painting", "symbol", "you", "bingo"};

// How a child puts a command: alone, after "um", inside a wish, with a word
// after it, slowly.
const char *const kWrappers[] = {"%1", "um, %1", "I want %1", "%1 please", "the %1", "%1!"};

// What children say that holds no command, near words among them.
const char *const kOthers[] = {
    "I want juice", "look at me", "simple",     "bongo",     "paint",         "bing bong",
    "pointing",     "my turn",    "what's that", "I did it", "again",         "mummy",
    "hello",        "yes",        "no",          "window",   "ha ha ha ha",   "hee hee hee",
    "simple simon", "paint it",   "banjo",       "sing",     "I like the red one", "Sam",
};

// Voices of each half: "espeak:VOICE+VARIANT:words a minute:pitch" or
// "flite:VOICE:rate:mean pitch Hz".
QStringList voicesOf(ChildHalf half)
{
    // The tuning and held-out halves both have five voices, so each half gives the same number of
    // cases.
    if (half == ChildHalf::Tuning)
        return {QStringLiteral("espeak:en-us+f1:130:70"), QStringLiteral("espeak:en+f4:120:80"),
                QStringLiteral("espeak:en-us+Annie:140:60"), QStringLiteral("flite:slt:1.25:0"),
                QStringLiteral("espeak:en-gb+f2:150:65")};
    return {QStringLiteral("espeak:en-us+f3:130:90"), QStringLiteral("espeak:en+f5:110:75"),
            QStringLiteral("espeak:en-us+linda:140:70"), QStringLiteral("flite:slt:1.45:260"),
            QStringLiteral("espeak:en-gb-x-rp+belinda:125:70")};
}

// Everyday sentences to adapt the model with, every phone of the dictionary
// among them.
const char *const kAdaptationSentences[] = {
    "the big brown dog jumped over the fence", "can you help me find my shoes",
    "my sister has a yellow kite", "we saw a giant whale at the zoo",
    "the rabbit likes to eat carrots and lettuce", "I found a shiny shell on the beach",
    "please give me the orange crayon", "the train goes choo choo down the track",
    "my daddy made pancakes for breakfast", "there is a frog in the pond",
    "look at the moon and the stars tonight", "can I play with the blocks",
    "the cow says moo and the sheep says baa", "I have three red apples and four green pears",
    "the teacher read us a funny book", "we are going to the park after lunch",
    "my tooth is wobbly", "the baby is sleeping in her cot",
    "I can hop on one foot", "the fish swims in the water",
    "it is raining so we need boots", "where did my teddy bear go",
    "the fire engine is very loud", "she put the cake in the oven",
    "we built a sand castle with a flag", "the monkey climbed up the tree",
    "thank you for the birthday present", "my favourite colour is purple",
    "the clock on the wall says nine", "he threw the ball over the wall",
    "can we have chocolate ice cream", "the girl with the hat is my friend",
    "I drew a house with a chimney", "the bus driver waved at us",
    "they sang a song about the weather", "the puppy chewed my sock",
    "we measure the water in the jug", "my brother thinks he is a pirate",
    "the bird built a nest in the garden", "put your coat on it is cold outside",
    "um can I have a drink", "um where is the toilet",
    "I want to go home now", "the zebra has black and white stripes",
    "mister fox ran through the woods", "a spider has eight legs",
    "the queen lives in a castle", "jelly and custard is yummy",
};

// The commands as said in the adaptation set, in other phrases than the
// halves'.
const char *const kAdaptationWrappers[] = {"%1 now", "can we do %1", "um %1", "where is %1", "%1 again", "I said %1"};

// Voices for adapting: none of them in either half.
QStringList adaptationVoices()
{
    // Thirteen voices. adaptationCases gives each of them 42 texts.
    return {QStringLiteral("espeak:en-us+f1:140:80"),      QStringLiteral("espeak:en+f2:120:85"),
            QStringLiteral("espeak:en-us+f4:130:70"),      QStringLiteral("espeak:en-us+Andrea:135:75"),
            QStringLiteral("espeak:en-gb+anika:130:80"),   QStringLiteral("espeak:en-us+aunty:125:85"),
            QStringLiteral("espeak:en-us+Alicia:140:70"),  QStringLiteral("espeak:en-029+f4:125:75"),
            QStringLiteral("espeak:en-gb-scotland+f1:130:80"), QStringLiteral("flite:slt:1.1:220"),
            QStringLiteral("flite:slt:0.95:300"),          QStringLiteral("flite:rms:1.0:190"),
            QStringLiteral("flite:awb:1.05:200")};
}

// Root mean square of 16-bit samples. An empty buffer gives 0 instead of dividing by zero.
double rms(const PcmBuffer &pcm)
{
    const qsizetype n = pcm.samples.size() / 2;
    const auto *s = reinterpret_cast<const qint16 *>(pcm.samples.constData());
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i)
        sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / double(n)) : 0;
}

// `noise` added under `speech`, `belowDb` below its level, from a random
// place in it.
PcmBuffer mixUnder(const PcmBuffer &speech, const PcmBuffer &noise, double belowDb, QRandomGenerator &random)
{
    // With no noise samples, the speech comes back unchanged.
    const qsizetype n = speech.samples.size() / 2, m = noise.samples.size() / 2;
    if (m == 0)
        return speech;
    // The gain brings the noise to belowDb under the speech. Example: speech RMS 2000 at 10 dB
    // gives 632 divided by the noise RMS. The max(1, …) guards against silent noise.
    const double gain = rms(speech) * std::pow(10.0, -belowDb / 20) / std::max(1.0, rms(noise));
    PcmBuffer out = speech;
    auto *s = reinterpret_cast<qint16 *>(out.samples.data());
    const auto *b = reinterpret_cast<const qint16 *>(noise.samples.constData());
    // The start is drawn from [0, m − n), or is 0 when the noise is not longer than the speech.
    // The modulo below wraps a short noise track around.
    const qsizetype from = random.bounded(int(std::max<qsizetype>(1, m - n)));
    for (qsizetype i = 0; i < n; ++i)
        s[i] = qint16(std::clamp(int(std::lround(s[i] + gain * b[(from + i) % m])), -32768, 32767));
    return out;
}

// Other children and a teacher talking at once.
const PcmBuffer &babble()
{
    // Built on first use and kept for the life of the process. It draws no random numbers, so
    // calling it does not shift the shared generator.
    static const PcmBuffer track = [] {
        const QStringList voices = {QStringLiteral("espeak:en-us+m3:160:50"), QStringLiteral("espeak:en+f2:150:85"),
                                    QStringLiteral("espeak:en-gb+klatt:170:70"), QStringLiteral("flite:awb")};
        const QStringList lines = {
            QStringLiteral("the children are playing in the garden and the teacher reads a story to the class"),
            QStringLiteral("can I have the green crayon now, it is my turn, no it is mine"),
            QStringLiteral("we went to the farm and saw the cows and the sheep and a big red tractor"),
            QStringLiteral("sit down on the carpet everyone, hands on your knees, look at the board")};
        PcmBuffer mix;
        std::vector<double> sum;
        for (int i = 0; i < voices.size(); ++i) {
            // Each voice reads its own line followed by the next one, wrapping after the fourth,
            // so four voices and four lines must stay paired.
            const PcmBuffer v = BenchVoice{voices[i]}.say(lines[i] + QLatin1Char(' ') + lines[(i + 1) % 4]);
            const auto *s = reinterpret_cast<const qint16 *>(v.samples.constData());
            // Each voice starts 3000 samples after the one before, so the voices overlap instead
            // of starting together.
            const size_t n = size_t(v.samples.size() / 2), offset = size_t(i) * 3000;
            if (sum.size() < n + offset)
                sum.resize(n + offset, 0);
            for (size_t k = 0; k < n; ++k)
                sum[k + offset] += s[k] * 0.5;
        }
        mix.samples.resize(qsizetype(sum.size() * 2));
        auto *o = reinterpret_cast<qint16 *>(mix.samples.data());
        for (size_t k = 0; k < sum.size(); ++k)
            o[k] = qint16(std::clamp(int(std::lround(sum[k])), -32768, 32767));
        return mix;
    }();
    return track;
}

// Two or three dry coughs.
PcmBuffer cough(int kind)
{
    // Raw 16 kHz mono 16-bit output is the same format that soxEffects and the rest of the
    // pipeline use. The exit status is not checked.
    QProcess sox;
    QStringList args = {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("16000"), QStringLiteral("-b"),
                        QStringLiteral("16"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-t"),
                        QStringLiteral("raw"), QStringLiteral("-")};
    // Odd kinds use pink noise with two repeats, giving three bursts. Even kinds use brown noise
    // with one repeat, giving two.
    const QString burst = kind % 2 ? QStringLiteral("pinknoise") : QStringLiteral("brownnoise");
    args += {QStringLiteral("synth"), QStringLiteral("0.22"), burst, QStringLiteral("fade"), QStringLiteral("q"),
             QStringLiteral("0.01"), QStringLiteral("0.22"), QStringLiteral("0.18"), QStringLiteral("pad"),
             QStringLiteral("0"), QStringLiteral("0.15"), QStringLiteral("repeat"),
             QString::number(1 + kind % 2), QStringLiteral("lowpass"), QStringLiteral("2500"), QStringLiteral("gain"),
             QStringLiteral("-6")};
    sox.start(QStringLiteral("sox"), args);
    sox.waitForFinished(20000);
    PcmBuffer pcm;
    pcm.samples = sox.readAllStandardOutput();
    return pcm;
}

// The changes of case `k` of voice `v`: semitones up, drawn out, the room.
struct Condition {
    // Raised by 0 to 5 semitones. apply passes this to sox's pitch effect as cents, semitones ×
    // 100.
    int semitones = 0;
    // When set, apply slows the speech to 0.8 of its tempo.
    bool slow = false;
    enum Room { Quiet, Hiss, Echo, Babble } room = Quiet;
};

Condition conditionOf(int v, int k)
{
    Condition c;
    // Example: voice 1, case 2 gives semitones (4 + 1) % 6 = 5, slow because (2 + 1) % 3 == 0, and
    // room (2 + 2) % 4 = Quiet. describe renders this as "+5st slow quiet".
    c.semitones = (k * 2 + v) % 6; // 0-5
    c.slow = (k + v) % 3 == 0;
    c.room = Condition::Room((k + 2 * v) % 4);
    return c;
}

QString describe(const Condition &c)
{
    static const char *const rooms[] = {"quiet", "hiss", "echo", "babble"};
    // The resulting text is what ChildCase::how carries into reports.
    return QStringLiteral("+%1st%2 %3").arg(c.semitones).arg(c.slow ? QStringLiteral(" slow") : QString())
        .arg(QLatin1String(rooms[c.room]));
}

PcmBuffer apply(const PcmBuffer &said, const Condition &c, QRandomGenerator &random)
{
    QStringList effects;
    if (c.semitones)
        effects << QStringLiteral("pitch") << QString::number(c.semitones * 100);
    if (c.slow)
        effects << QStringLiteral("tempo") << QStringLiteral("0.8");
    if (c.room == Condition::Echo)
        effects << QStringLiteral("reverb") << QStringLiteral("60") << QStringLiteral("50")
                << QStringLiteral("70");
    // sox runs only when there is an effect to apply. Effects go on before capture so that the
    // padding and hiss are not pitched or reverberated.
    PcmBuffer out = effects.isEmpty() ? said : soxEffects(said, effects);
    // Capture noise sits 35 dB under the speech, or only 12 dB under it in the hiss room.
    double snr = 35;
    if (c.room == Condition::Hiss)
        snr = 12;
    out = asCaptured(out, snr, random);
    // Babble is mixed 10 dB under the already padded capture, so it also fills the silence around
    // the speech.
    if (c.room == Condition::Babble)
        out = mixUnder(out, babble(), 10, random);
    return out;
}

} // namespace

PcmBuffer soxEffects(const PcmBuffer &in, const QStringList &effects)
{
    // The same raw format describes both the input on stdin and the output on stdout, so any
    // effect list keeps 16 kHz mono 16-bit.
    const QStringList raw = {QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-r"),
                             QStringLiteral("16000"), QStringLiteral("-e"), QStringLiteral("signed"),
                             QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-c"), QStringLiteral("1")};
    QProcess sox;
    // -V1 keeps sox to error messages only.
    sox.start(QStringLiteral("sox"), QStringList{QStringLiteral("-V1")} + raw + QStringList{QStringLiteral("-")} + raw
                                         + QStringList{QStringLiteral("-")} + effects);
    if (!sox.waitForStarted(5000))
        return in;
    sox.write(in.samples);
    // Closing stdin tells sox the input has ended. Without this, sox would wait and
    // waitForFinished would time out.
    sox.closeWriteChannel();
    // A timeout or a nonzero exit falls back to the input, so a case still gets sound, just
    // without the effects.
    if (!sox.waitForFinished(20000) || sox.exitCode() != 0)
        return in;
    PcmBuffer out = in;
    out.samples = sox.readAllStandardOutput();
    return out;
}

QVector<ChildCase> childCases(ChildHalf half)
{
    QVector<ChildCase> cases;
    // Fixed seeds, 7 and 11, make each half repeat exactly. The two halves draw different noise.
    QRandomGenerator random(half == ChildHalf::Tuning ? 7 : 11);
    const QStringList voices = voicesOf(half);
    constexpr int kOthersEach = 8;
    const int otherCount = int(std::size(kOthers));
    const int wrapperCount = int(std::size(kWrappers));
    for (int v = 0; v < voices.size(); ++v) {
        const BenchVoice voice{voices[v]};
        // Each voice says each command four times, with 16 distinct condition indices c × 4 + k.
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k) {
                const Condition cond = conditionOf(v, c * 4 + k);
                const QString text =
                    QString::fromLatin1(kWrappers[(v + c + k * 2) % wrapperCount]).arg(QLatin1String(kCommands[c]));
                cases.push_back({voices[v], text, QString::fromLatin1(kCommands[c]), describe(cond),
                                 apply(voice.say(text), cond, random)});
            }
        for (int k = 0; k < kOthersEach; ++k) {
            const Condition cond = conditionOf(v, k + 1);
            // With 8 per voice, tuning voice v starts at 8v and held-out voices start 4 further
            // on, both wrapping around the 24 phrases.
            const QString text = QString::fromLatin1(kOthers[(v * kOthersEach + k + (half == ChildHalf::Tuning ? 0 : 4))
                                                             % otherCount]);
            cases.push_back({voices[v], text, QString(), describe(cond), apply(voice.say(text), cond, random)});
        }
    }
    // Sounds that are not words: coughs, and the class talking.
    for (int k = 0; k < 3; ++k) {
        Condition quiet;
        // Tuning coughs use kinds 0–2 and held-out coughs use kinds 1–3, so the two halves differ
        // in their cough patterns.
        cases.push_back({QStringLiteral("sox"), QStringLiteral("(cough)"), QString(), QStringLiteral("cough"),
                         apply(cough(k + (half == ChildHalf::Tuning ? 0 : 1)), quiet, random)});
        PcmBuffer b;
        // A byte count. k from 0 to 2 gives 0.6, 1.2 and 1.8 seconds at 16 kHz.
        const qsizetype len = 16000 * 2 * (1 + k) * 6 / 10;
        // The offset is drawn in samples and doubled, so the slice starts on a sample boundary.
        const qsizetype from = qsizetype(random.bounded(int(std::max<qsizetype>(2, babble().samples.size() - len) / 2))) * 2;
        b.samples = babble().samples.mid(from, len);
        cases.push_back({QStringLiteral("babble"), QStringLiteral("(the class talking)"), QString(),
                         QStringLiteral("babble"), apply(b, quiet, random)});
    }
    return cases;
}

QVector<ChildCase> adaptationCases()
{
    QVector<ChildCase> cases;
    // A third seed, 23, so the adaptation noise repeats exactly but differs from both halves.
    QRandomGenerator random(23);
    const QStringList voices = adaptationVoices();
    const int sentences = int(std::size(kAdaptationSentences));
    const int wrappers = int(std::size(kAdaptationWrappers));
    const int others = int(std::size(kOthers));
    constexpr int kSentencesEach = 24, kCommandsEach = 12, kOthersEach = 6;
    for (int v = 0; v < voices.size(); ++v) {
        const BenchVoice voice{voices[v]};
        QStringList texts;
        for (int k = 0; k < kSentencesEach; ++k)
            texts << QString::fromLatin1(kAdaptationSentences[(v * 7 + k * 2 + (k / 12)) % sentences]);
        for (int k = 0; k < kCommandsEach; ++k)
            texts << QString::fromLatin1(kAdaptationWrappers[(v + k) % wrappers]).arg(QLatin1String(kCommands[k % 4]));
        for (int k = 0; k < kOthersEach; ++k)
            texts << QString::fromLatin1(kOthers[(v * kOthersEach + k) % others]);
        for (int k = 0; k < texts.size(); ++k) {
            // Condition indices run from 0 to 41 across all of a voice's texts. expected stays
            // empty even for the command phrases.
            const Condition cond = conditionOf(v, k);
            cases.push_back({voices[v], texts[k], QString(), describe(cond), apply(voice.say(texts[k]), cond, random)});
        }
    }
    return cases;
}
