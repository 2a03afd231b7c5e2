#include "recordings.h"

#include "cards.h"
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

const QString kNav = QStringLiteral("click the left button on your mouse to ");
const QString kHub = QStringLiteral("click on your left mouse button to ");

QHash<QString, QStringList> buildPrompts()
{
    QHash<QString, QStringList> t;
    t[QStringLiteral("Left sequential")] = {kNav + QStringLiteral("learn the letters in order")};
    t[QStringLiteral("leftrandom")] = {kNav + QStringLiteral("learn the letters higgledy piggledy")};
    t[QStringLiteral("leftback")] = {kNav + QStringLiteral("go back")};
    t[QStringLiteral("leftstart")] = {kNav + QStringLiteral("go to the start")};
    t[QStringLiteral("listenspeak")] = {QStringLiteral("go to the listen and speak window")};
    t[QStringLiteral("spelling1help")] = {QStringLiteral("left click the letter on my right"),
                                          QStringLiteral("and drag my head to where you think it belongs"),
                                          QStringLiteral("or right click the images to find out what they do")};
    t[QStringLiteral("letpichelp")] = {QStringLiteral("left click the letter"),
                                       QStringLiteral("and drag my head to where you think it belongs"),
                                       QStringLiteral("or right click the images at the top right to find out what they do")};
    t[QStringLiteral("piclethelp")] = {QStringLiteral("left click your mouse on the picture"),
                                       QStringLiteral("and drag my head to the letter where you think it belongs"),
                                       QStringLiteral("or right click the images at the bottom right to find out what they do")};
    t[QStringLiteral("commonhelp")] = {QStringLiteral("click the letters that match two of the pictures"),
                                       QStringLiteral("or right click the images at the bottom to find out what they do")};
    t[QStringLiteral("familiarhelp")] = {QStringLiteral("click on a letter"), QStringLiteral("picture"),
                                         QStringLiteral("or the arrow"),
                                         QStringLiteral("or click your right mouse button on the arrow at the right")};
    t[QStringLiteral("keyhelp")] = {QStringLiteral("type the letter on the keyboard that matches the picture"),
                                    QStringLiteral("or right click the images on the left right and bottom to find out what they do")};
    t[QStringLiteral("tracehelp")] = {QStringLiteral("draw a picture on the blackboard"),
                                      QStringLiteral("or click your right mouse button on my yellow head"),
                                      QStringLiteral("my green head"), QStringLiteral("or the images at the bottom right")};
    t[QStringLiteral("clear")] = {QStringLiteral("click here with your left mouse button to clear the drawing area")};
    t[QStringLiteral("next letter")] = {QStringLiteral("click here with your left mouse button to go to the next letter")};
    t[QStringLiteral("senthelp")] = {QStringLiteral("left click the words on the top line"),
                                     QStringLiteral("and drag my head to where you think they belong on the second line"),
                                     QStringLiteral("or right click the eye"), QStringLiteral("my green or yellow head"),
                                     QStringLiteral("or the images at the top right of the screen")};
    t[QStringLiteral("test")] = {kNav + QStringLiteral("test your answer")};
    t[QStringLiteral("try")] = {kNav + QStringLiteral("try again")};
    t[QStringLiteral("hide")] = {kNav + QStringLiteral("hide the answer at the bottom")};
    t[QStringLiteral("see")] = {kNav + QStringLiteral("see the answer at the bottom")};
    t[QStringLiteral("catchhelp")] = {QStringLiteral("drag my head to the letter"),
                                      QStringLiteral("or double click my head to go back")};
    // The listening help names the four command words: their defaults.
    t[QStringLiteral("listenhelp")] = {QStringLiteral("press down the number 1 on your keyboard and speak into the microphone"),
                                       QStringLiteral("say painting"), QStringLiteral("symbol"), QStringLiteral("you"),
                                       QStringLiteral("or bingo"),
                                       QStringLiteral("otherwise click your right mouse button on the pictures at the bottom right of the screen"),
                                       QStringLiteral("teachers click your right mouse button on me")};
    t[QStringLiteral("letpic")] = {kHub + QStringLiteral("match the letter to the picture")};
    t[QStringLiteral("piclet")] = {kHub + QStringLiteral("match the picture to the letter")};
    t[QStringLiteral("common")] = {kHub + QStringLiteral("find the common letter")};
    t[QStringLiteral("key")] = {kHub + QStringLiteral("use the keyboard to find a letter")};
    t[QStringLiteral("trace")] = {kHub + QStringLiteral("draw on the blackboard")};
    t[QStringLiteral("about")] = {QStringLiteral("This is boooring grown up stuff")};
    t[QStringLiteral("sent")] = {kHub + QStringLiteral("make a sentence")};
    t[QStringLiteral("catch")] = {kHub + QStringLiteral("catch a letter")};
    t[QStringLiteral("listen")] = {kHub + QStringLiteral("listen and speak")};
    t[QStringLiteral("settings")] = {kNav + QStringLiteral("change the background music")};
    t[QStringLiteral("mactivehelp")] = {QStringLiteral("click on the pictures and letters with your right mouse button to find out what they do")};
    t[QStringLiteral("settingshelp")] = {QStringLiteral("right click the images to find out what they do")};
    t[QStringLiteral("default")] = {kNav + QStringLiteral("make Yakety Yax the background music")};
    t[QStringLiteral("change music")] = {kNav + QStringLiteral("change the background music")};
    t[QStringLiteral("off")] = {kNav + QStringLiteral("turn the background music off")};
    t[QStringLiteral("on")] = {kNav + QStringLiteral("turn the background music on")};
    return t;
}

const QHash<QString, QStringList> &prompts()
{
    static const QHash<QString, QStringList> table = buildPrompts();
    return table;
}

QHash<QString, Utterance> buildFixed()
{
    QHash<QString, Utterance> t;
    auto said = [](QStringList lines, const char *voice = kRecordingVoice) {
        Utterance u;
        u.lines = std::move(lines);
        u.voice = QString::fromLatin1(voice);
        return u;
    };
    Utterance silence;
    silence.silenceMs = 60;
    t[media::files::nothing()] = silence;
    Utterance uh;
    uh.uhOh = true;
    t[media::files::uhoh()] = uh;
    // The introduction in the mascot's own voice, for the synthetic-voice setting.
    t[media::files::startIntroMascot()] = said(
        {QStringLiteral("Hello! I am Pemmick."), QStringLiteral("Welcome to Zorbelle!"),
         QStringLiteral("Click the letter in the diamond to play with the letters,"),
         QStringLiteral("or click one of the moving pictures to find more games."),
         QStringLiteral("Click them with the right button, and I will tell you what they do.")},
        kMascotVoice);
    t[media::files::startIntroHuman()] = said(
        {QStringLiteral("Hello, and welcome to Zorbelle!"),
         QStringLiteral("Click the letter in the diamond to play with the letters,"),
         QStringLiteral("or click one of the moving pictures to find more games."),
         QStringLiteral("Click them with the right button to find out what they do.")});
    auto frm = [](const char *n) { return media::files::frmstartRecording(QLatin1String(n)); };
    t[frm("spelling1")] = said({QStringLiteral("click the letter with your left mouse button to match the letter to the letter")});
    t[frm("Familiarise")] = said({QStringLiteral("click here with your left mouse button to get to know the letters and their pictures")});
    t[frm("mactivities")] = said({QStringLiteral("click here with your left mouse button to find more activities")});
    t[frm("bye")] = said({QStringLiteral("click here with your left mouse button to stop playing."), QStringLiteral("Goodbye!")});
    t[frm("destroy")] = said({QStringLiteral("click here with your left mouse button to close the other programs on the computer")});
    t[frm("setupdestroy")] = said({QStringLiteral("closing the other programs is not set up yet."),
                                   QStringLiteral("A teacher can set it up in the teachers window.")});
    t[frm("frmstart image1 click")] = said({QStringLiteral("Hello! That is my head!"),
                                            QStringLiteral("Click the letter or the moving pictures to play.")});
    t[frm("lost file")] = said({QStringLiteral("Sorry, I cannot find the music file."),
                                QStringLiteral("Ask a grown up to choose the music in the settings window.")});
    t[media::files::teachersWord()] = said({QStringLiteral("teachers, type the word")});
    return t;
}

void appendSilence(QByteArray &samples, int ms, int rate)
{
    samples.append(QByteArray(qsizetype(rate) * ms / 1000 * 2, '\0'));
}

} // namespace

QStringList promptLines(const QString &stem) { return prompts().value(stem); }

std::optional<Utterance> utteranceFor(const QString &programPath)
{
    static const QHash<QString, Utterance> fixed = buildFixed();
    if (auto it = fixed.constFind(programPath); it != fixed.constEnd())
        return *it;
    for (const QString &stem : media::promptStems())
        if (media::promptRecording(stem) == programPath) {
            Utterance u;
            u.lines = promptLines(stem);
            return u;
        }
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
    if (u.uhOh) {
        // Two gentle syllables, the second lower: the friendly "uh-oh".
        lines = {QStringLiteral("uh"), QStringLiteral("oh")};
        rate = 0.8;
    }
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
