#include "platform/recognition/sphinxrecognizer.h"
#include "platform/recognition/pcmconvert.h"
#include "platform/recognition/pronouncingdictionary.h"
#include "platform/speech/synthesizer.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

using namespace platform;

namespace {

QVector<VoiceCommand> listenWindowCommands(const QStringList &words)
{
    QVector<VoiceCommand> commands;
    for (const QString &w : words)
        commands.push_back({w, QStringLiteral("...%1...").arg(w)});
    return commands;
}

const QStringList kDefaultWords = {QStringLiteral("painting"), QStringLiteral("symbol"),
                                   QStringLiteral("you"), QStringLiteral("bingo")};

PcmBuffer say(const char *text, const char *voice = "slt", double rate = 1.0, double pitchHz = 0.0)
{
    SpeechParams p;
    p.voice = QString::fromLatin1(voice);
    p.rate = rate;
    p.pitchHz = pitchHz;
    const SpeechResult r = Synthesizer::speak(QString::fromLatin1(text), p);
    EXPECT_TRUE(r.ok) << text;
    return r.pcm;
}

// `pcm` with white noise some 25 dB below the speech.
PcmBuffer withHiss(PcmBuffer pcm)
{
    pcm = toMono(pcm);
    auto *s = reinterpret_cast<qint16 *>(pcm.samples.data());
    const qsizetype n = pcm.samples.size() / 2;
    double power = 0;
    for (qsizetype i = 0; i < n; ++i)
        power += double(s[i]) * s[i];
    const double width = std::sqrt(power / double(std::max<qsizetype>(n, 1))) * 0.056 * std::sqrt(3.0);
    QRandomGenerator random(2026);
    for (qsizetype i = 0; i < n; ++i)
        s[i] = qint16(std::clamp(s[i] + (random.generateDouble() * 2 - 1) * width, -32768.0, 32767.0));
    return pcm;
}

QByteArray wavFile(const PcmBuffer &pcm)
{
    auto le32 = [](quint32 v) {
        const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        return QByteArray(b, 4);
    };
    auto le16 = [](quint16 v) {
        const char b[2] = {char(v), char(v >> 8)};
        return QByteArray(b, 2);
    };
    const quint32 size = quint32(pcm.samples.size());
    return "RIFF" + le32(36 + size) + "WAVEfmt " + le32(16) + le16(1) + le16(quint16(pcm.channels))
           + le32(quint32(pcm.sampleRate)) + le32(quint32(pcm.sampleRate * pcm.channels * 2))
           + le16(quint16(pcm.channels * 2)) + le16(16) + "data" + le32(size) + pcm.samples;
}

// The recogniser loads its models once for the whole suite, as the program
// does once per run.
class SphinxRecognizerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        recognizer = new SphinxRecognizer;
        recognizer->setCommands(listenWindowCommands(kDefaultWords));
    }
    static void TearDownTestSuite()
    {
        delete recognizer;
        recognizer = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(recognizer->isReady()) << recognizer->errorString().toStdString();
        recognizer->setCommands(listenWindowCommands(kDefaultWords));
    }
    static SphinxRecognizer *recognizer;
};

SphinxRecognizer *SphinxRecognizerTest::recognizer = nullptr;

} // namespace

TEST_F(SphinxRecognizerTest, HearsTheCommandWordsAloneAndInsidePhrases)
{
    struct Case {
        const char *text;
        const char *voice;
        const char *command;
    } cases[] = {
        {"painting", "slt", "painting"},   {"symbol", "awb", "symbol"},
        {"you", "awb", "you"},             {"bingo", "rms", "bingo"},
        {"I want a painting", "slt", "painting"}, {"say you", "awb", "you"},
        {"bingo please", "slt", "bingo"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(recognizer->recognize(say(c.text, c.voice)), QString::fromLatin1(c.command))
            << c.text << " (" << c.voice << ")";
}

TEST_F(SphinxRecognizerTest, OtherSpeechSilenceAndNoiseAreNoCommand)
{
    for (const char *text : {"banana", "hello there", "good morning"})
        EXPECT_EQ(recognizer->recognize(say(text)), QString()) << text;
    // One phone away from "symbol", at a microphone with some hiss.
    for (const char *voice : {"rms", "awb"})
        EXPECT_EQ(recognizer->recognize(withHiss(say("simple", voice))), QString()) << voice << ": " << recognizer->lastTrace().summary().toStdString();

    PcmBuffer silence;
    silence.samples = QByteArray(16000 * 2, '\0');
    EXPECT_EQ(recognizer->recognize(silence), QString());
    EXPECT_EQ(recognizer->recognize(PcmBuffer{}), QString());

    PcmBuffer noise;
    noise.samples.resize(16000 * 2);
    QRandomGenerator random(7);
    for (int i = 0; i < 16000; ++i) {
        const qint16 s = qint16(random.bounded(-3000, 3000));
        std::memcpy(noise.samples.data() + i * 2, &s, 2);
    }
    EXPECT_EQ(recognizer->recognize(noise), QString());
}

// A child speaks slowly and high: heard through a front end whose warp
// brings the voice close to the adults' the model learnt from, the command
// is taken; other speech in that voice stays other speech.
TEST_F(SphinxRecognizerTest, HearsACommandSaidSlowlyInAHighVoice)
{
    struct Case {
        const char *text;
        const char *command;
    } cases[] = {
        {"symbol", "symbol"},
        {"show me the symbol", "symbol"},
        {"simple", ""},
        {"hello there", ""},
        {"the same thing", ""},
    };
    for (const Case &c : cases) {
        const QString heard = recognizer->recognize(withHiss(say(c.text, "slt", 0.7, 320)));
        EXPECT_EQ(heard, QString::fromLatin1(c.command))
            << c.text << ": " << recognizer->lastTrace().summary().toStdString();
    }
}

// Said with two command words, the utterance is the command the grammar
// heard as long as the language model's sentence holds that word too,
// whichever command comes first in the list. The model's posterior is left
// out here, so that only its sentence can confirm.
TEST(SphinxRecognizerSentence, ConfirmsTheGrammarsCommandInASentenceHoldingTwo)
{
    SphinxRecognizer::Options options;
    options.modelBeliefNeeded = 2; // never enough
    SphinxRecognizer recognizer(options);
    ASSERT_TRUE(recognizer.isReady()) << recognizer.errorString().toStdString();
    recognizer.setCommands(listenWindowCommands(kDefaultWords));
    for (const char *voice : {"slt", "awb", "rms"})
        for (const char *text : {"you said bingo", "bingo for you"}) {
            const QString heard = recognizer.recognize(say(text, voice));
            const SphinxRecognizer::Trace trace = recognizer.lastTrace();
            EXPECT_TRUE(heard == QStringLiteral("you") || heard == QStringLiteral("bingo"))
                << text << " (" << voice << "): grammar " << trace.grammarWords.join(' ').toStdString()
                << ", model " << trace.modelWords.join(' ').toStdString();
        }
}

TEST_F(SphinxRecognizerTest, NewWordsReplaceTheOldOnesEvenWordsMissingFromTheDictionary)
{
    ASSERT_EQ(recognizer->recognize(say("painting")), QStringLiteral("painting"));
    recognizer->setCommands(listenWindowCommands({QStringLiteral("zorbix"), QStringLiteral("banana")}));
    EXPECT_EQ(recognizer->recognize(say("zorbix")), QStringLiteral("zorbix"));
    EXPECT_EQ(recognizer->recognize(say("a banana please", "rms")), QStringLiteral("banana"));
    EXPECT_EQ(recognizer->recognize(say("painting")), QString());

    recognizer->setCommands({});
    EXPECT_EQ(recognizer->recognize(say("banana")), QString());
}

TEST_F(SphinxRecognizerTest, ResamplesSoundAtAnotherRate)
{
    // The word at 44.1 kHz in stereo, as a sound card may deliver it.
    const PcmBuffer word = say("bingo", "rms");
    PcmBuffer up = toMono(word, 44100);
    PcmBuffer stereo;
    stereo.sampleRate = 44100;
    stereo.channels = 2;
    for (qsizetype i = 0; i + 1 < up.samples.size(); i += 2)
        stereo.samples += up.samples.mid(i, 2) + up.samples.mid(i, 2);
    EXPECT_EQ(recognizer->recognize(stereo), QStringLiteral("bingo"));
}

TEST(ListenTool, PrintsTheCommandOfARecordingOrAnEmptyLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const char *name, const PcmBuffer &pcm) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(wavFile(pcm));
        return f.fileName();
    };
    const QString painting = write("painting.wav", say("I want a painting", "rms"));
    const QString hello = write("hello.wav", say("hello there"));

    const QString tool = QStringLiteral(ZORBELLE_BINARY_DIR "/tools/listen/zorbelle-listen");
    auto run = [&](const QStringList &args) {
        QProcess p;
        p.start(tool, args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()));
    };
    EXPECT_EQ(run({QStringLiteral("--words"), QStringLiteral("painting,symbol,you,bingo"), painting}),
              std::make_pair(0, QStringLiteral("painting\n")));
    EXPECT_EQ(run({QStringLiteral("--words"), QStringLiteral("painting,symbol,you,bingo"), hello}),
              std::make_pair(0, QStringLiteral("\n")));
    EXPECT_EQ(run({QStringLiteral("--words"), QStringLiteral("symbol"), painting}),
              std::make_pair(0, QStringLiteral("\n")));
    EXPECT_EQ(run({dir.filePath(QStringLiteral("missing.wav"))}).first, 1);
    EXPECT_EQ(run({}).first, 2);
}

namespace {

// Hands `said` over in pieces of 50 ms, as the microphone gives them.
void feedInPieces(Utterance &utterance, const PcmBuffer &said)
{
    const qsizetype piece = 16000 / 20 * 2;
    for (qsizetype at = 0; at < said.samples.size(); at += piece) {
        PcmBuffer p = said;
        p.samples = said.samples.mid(at, piece);
        utterance.feed(p);
    }
}

} // namespace

TEST_F(SphinxRecognizerTest, DecodesAnUtteranceAsItComesIn)
{
    const QVector<VoiceCommand> words = listenWindowCommands(kDefaultWords);
    const QVector<VoiceCommand> fruit = listenWindowCommands({QStringLiteral("banana")});
    struct Case {
        const char *text; // nullptr: nothing heard
        const char *voice;
        QVector<VoiceCommand> atRelease; // the commands when the key is let go
        const char *command;
    } cases[] = {
        {"painting", "slt", words, "painting"},
        {"I want a painting", "rms", words, "painting"},
        {"bingo please", "awb", words, "bingo"},
        {"hello there", "slt", words, ""},
        {nullptr, "slt", words, ""},
        // The words changed while the key was held.
        {"a banana please", "rms", fruit, "banana"},
        {"painting", "slt", fruit, ""},
        {"painting", "slt", {}, ""},
    };
    for (const Case &c : cases) {
        auto utterance = recognizer->begin(words);
        if (c.text)
            feedInPieces(*utterance, toMono(say(c.text, c.voice)));
        EXPECT_EQ(utterance->finish(c.atRelease), QString::fromLatin1(c.command))
            << (c.text ? c.text : "(nothing)") << " (" << c.voice << ")";
    }
}

// An utterance left unfinished, or one during which the recogniser heard
// something else, leaves the recogniser as good as before.
TEST_F(SphinxRecognizerTest, AnUtteranceInterruptedOrDroppedLeavesTheRecogniserWorking)
{
    const QVector<VoiceCommand> words = listenWindowCommands(kDefaultWords);
    {
        auto dropped = recognizer->begin(words);
        feedInPieces(*dropped, toMono(say("bingo")));
    }
    EXPECT_EQ(recognizer->recognize(say("symbol", "awb")), QStringLiteral("symbol"));

    auto utterance = recognizer->begin(words);
    feedInPieces(*utterance, toMono(say("I want a painting")));
    EXPECT_EQ(recognizer->recognize(say("bingo", "rms")), QStringLiteral("bingo"));
    feedInPieces(*utterance, toMono(say("please")));
    EXPECT_EQ(utterance->finish(words), QStringLiteral("painting"));
}


// Lanes that divide every frequency by their warp start and hear, even a
// warp too large to be heard as a lower sample rate alone with the filter
// bank the model learnt.
TEST(SphinxRecognizerWarps, EveryLaneStartsAndHearsWhateverItsWarp)
{
    SphinxRecognizer::Options options;
    options.confirmWithLanguageModel = false; // the grammar alone: quick to load
    options.warps = {1.0, 1.15, 1.5};
    options.warpBySampleRate = true;
    options.childWarps.clear(); // the adult model's lanes only
    SphinxRecognizer recognizer(options);
    ASSERT_TRUE(recognizer.isReady()) << recognizer.errorString().toStdString();
    recognizer.setCommands(listenWindowCommands(kDefaultWords));
    EXPECT_EQ(recognizer.recognize(withHiss(say("painting"))), QStringLiteral("painting"))
        << recognizer.lastTrace().summary().toStdString();
    const SphinxRecognizer::Trace trace = recognizer.lastTrace();
    ASSERT_EQ(trace.lanes.size(), 3);
    for (const SphinxRecognizer::Lane &lane : trace.lanes)
        EXPECT_TRUE(std::isfinite(lane.fit)) << lane.warp; // every lane decoded the sound
}

// The model adapted to children, as the program finds it, hears in a lane of
// its own beside the adult model's: a high, quick voice's command is heard,
// and the children's lane scores the sound otherwise than the adult lane
// (its own means and weights were loaded). A folder without the model
// leaves the adult lanes, still listening.
TEST(SphinxRecognizerChildModel, HearsInALaneOfItsOwnAndIsLeftOutWhenMissing)
{
    ASSERT_FALSE(SphinxRecognizer::installedChildModel().isEmpty());
    SphinxRecognizer::Options options;
    options.confirmWithLanguageModel = false; // the grammar alone: quick to load
    options.warps = {1.0};
    options.childWarps = {1.0};
    SphinxRecognizer recognizer(options);
    ASSERT_TRUE(recognizer.isReady()) << recognizer.errorString().toStdString();
    EXPECT_TRUE(recognizer.hearsChildren());
    recognizer.setCommands(listenWindowCommands(kDefaultWords));
    EXPECT_EQ(recognizer.recognize(withHiss(say("bingo", "slt", 1.2, 320))), QStringLiteral("bingo"))
        << recognizer.lastTrace().summary().toStdString();
    const SphinxRecognizer::Trace trace = recognizer.lastTrace();
    ASSERT_EQ(trace.lanes.size(), 2);
    EXPECT_FALSE(trace.lanes[0].child);
    EXPECT_TRUE(trace.lanes[1].child);
    EXPECT_TRUE(std::isfinite(trace.lanes[1].fit));
    EXPECT_NE(trace.lanes[0].fit, trace.lanes[1].fit);

    QTemporaryDir empty;
    options.childModelDir = empty.path();
    SphinxRecognizer adultOnly(options);
    ASSERT_TRUE(adultOnly.isReady()) << adultOnly.errorString().toStdString();
    EXPECT_FALSE(adultOnly.hearsChildren());
    adultOnly.setCommands(listenWindowCommands(kDefaultWords));
    adultOnly.recognize(say("painting"));
    EXPECT_EQ(adultOnly.lastTrace().lanes.size(), 1);
}

// The grammar's decoders start with no dictionary and are given the words
// the commands name: every command keeps every word, with every
// pronunciation the model's dictionary has (or flite's, for a word it
// lacks), in each lane; a later list adds its new words beside them.
TEST(SphinxRecognizerWords, TheGrammarKnowsEveryWordItsCommandsNameInEveryLane)
{
    SphinxRecognizer::Options options;
    options.confirmWithLanguageModel = false; // the grammar alone: quick to load
    options.warps = {1.0, 1.3};
    SphinxRecognizer recognizer(options);
    ASSERT_TRUE(recognizer.isReady()) << recognizer.errorString().toStdString();
    const PronouncingDictionary dictionary(options.modelDir + QStringLiteral("/cmudict-en-us.dict"));
    ASSERT_FALSE(dictionary.isEmpty());

    struct Case {
        const char *word;
        bool inDictionary;
    } cases[] = {
        {"painting", true}, {"you", true},     {"either", true}, // two pronunciations
        {"read", true},     {"the", true},     {"zorbix", false}, {"grufflepuff", false},
    };
    QStringList words;
    for (const Case &c : cases)
        words << QString::fromLatin1(c.word);
    const QVector<VoiceCommand> commands = listenWindowCommands(words);
    recognizer.setCommands(commands);
    EXPECT_EQ(recognizer.commands(), words);
    for (const Case &c : cases) {
        const QString word = QString::fromLatin1(c.word);
        const QStringList known = dictionary.pronunciations(word);
        ASSERT_EQ(!known.isEmpty(), c.inDictionary) << c.word;
        if (c.inDictionary)
            EXPECT_EQ(recognizer.pronunciationsOf(word), known) << c.word;
        else
            EXPECT_EQ(recognizer.pronunciationsOf(word).size(), 1) << c.word;
    }
    EXPECT_GE(recognizer.pronunciationsOf(QStringLiteral("either")).size(), 2);
    EXPECT_TRUE(recognizer.pronunciationsOf(QStringLiteral("banana")).isEmpty()); // never named

    // A phrase of several words, two commands sharing one, and words given
    // before: all kept.
    const QVector<VoiceCommand> more = {{QStringLiteral("hello"), QStringLiteral("...hello there...")},
                                        {QStringLiteral("read"), QStringLiteral("...read it...")},
                                        {QStringLiteral("zorbix"), QStringLiteral("zorbix")}};
    recognizer.setCommands(more);
    EXPECT_EQ(recognizer.commands(), (QStringList{"hello", "read", "zorbix"}));
    for (const char *w : {"hello", "there", "it", "read"})
        EXPECT_EQ(recognizer.pronunciationsOf(QString::fromLatin1(w)), dictionary.pronunciations(QString::fromLatin1(w)))
            << w;
    EXPECT_EQ(recognizer.recognize(say("hello there")), QStringLiteral("hello"))
        << recognizer.lastTrace().summary().toStdString();
}
