// A line spoken phrase by phrase: where it is cut, how the parts are
// spliced inside their pauses, and the real voice across the join.
#include "platform/speech/phrasedspeech.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <cstring>

using namespace platform;

namespace {

// Frames numbered from `from` on, one sample each.
QByteArray numbered(int from, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        const qint16 v = qint16(from + i);
        bytes.append(reinterpret_cast<const char *>(&v), 2);
    }
    return bytes;
}

QVector<qint16> samplesOf(const QByteArray &bytes)
{
    QVector<qint16> v(bytes.size() / 2);
    std::memcpy(v.data(), bytes.constData(), size_t(v.size()) * 2);
    return v;
}

// Feeds a part's frames in uneven pieces, as the synthesiser hands them over.
QByteArray feed(SpeechSplicer &splicer, const QByteArray &part)
{
    QByteArray kept;
    for (qsizetype at = 0, size = 14; at < part.size(); at += size, size = size == 14 ? 6 : 14)
        kept += splicer.take(part.mid(at, size));
    return kept;
}

QStringList namesOf(const QVector<PhoneTiming> &phones)
{
    QStringList names;
    for (const PhoneTiming &p : phones)
        names << p.phone;
    return names;
}

} // namespace

TEST(PhrasedSpeech, TheFirstPhraseEndsAtAClauseOrBeforeAPhraseStartOrAfterAFewWords)
{
    struct Case {
        const char *line, *first, *rest;
        bool punctuation;
    } cases[] = {
        {"Hello, I am Pemmick. Drag my head to the letter!", "Hello,", "I am Pemmick. Drag my head to the letter!", true},
        {"drag my head to the letter", "drag my head", "to the letter", false},
        {"otherwise click your right mouse button on the pictures at the bottom right of the screen",
         "otherwise click your right mouse button", "on the pictures at the bottom right of the screen", false},
        {"press down the number 1 on your keyboard and speak into the microphone", "press down the number 1",
         "on your keyboard and speak into the microphone", false},
        // No phrase start among the first words of a long line: a few words.
        {"look very closely now please little friend every single picture shows something",
         "look very closely now", "please little friend every single picture shows something", false},
        // Short lines are made in one go; a phrase start as the last word does not cut.
        {"ha ha ha", "ha ha ha", "", false},
        {"i was hiding from you", "i was hiding", "from you", false},
        {"what a lovely day to", "what a lovely day to", "", false},
        {"bingo!", "bingo!", "", false},
        {"", "", "", false},
    };
    for (const Case &c : cases) {
        const PhraseSplit s = splitFirstPhrase(QString::fromUtf8(c.line));
        EXPECT_EQ(s.first, QString::fromUtf8(c.first)) << c.line;
        EXPECT_EQ(s.rest, QString::fromUtf8(c.rest)) << c.line;
        EXPECT_EQ(s.atPunctuation, c.punctuation) << c.line;
    }
}

TEST(PhrasedSpeech, PartsAreCutInsideTheirPausesAndThePhonesFollowOnOneTimeLine)
{
    // 100 frames a second: part one is 0.7 s, speech from 0.2 to 0.5 s;
    // part two is 0.4 s, speech from 0.1 to 0.3 s.
    SpeechSplicer splicer(100, 1);
    const QVector<PhoneTiming> one = splicer.beginPart({{"pau", 0.2}, {"aa", 0.5}, {"pau", 0.7}}, 0.05, 0.02);
    EXPECT_EQ(feed(splicer, numbered(1000, 70)), numbered(1015, 37)) << "from 0.15 s to 0.52 s";
    EXPECT_TRUE(splicer.partDone());
    const QVector<PhoneTiming> two = splicer.beginPart({{"pau", 0.1}, {"m", 0.3}, {"pau", 0.4}}, 0.02, -1);
    EXPECT_FALSE(splicer.partDone());
    EXPECT_EQ(feed(splicer, numbered(2000, 40)), numbered(2008, 32)) << "from 0.08 s to its end";
    EXPECT_FALSE(splicer.partDone()) << "the last part is kept to its end";
    EXPECT_EQ(splicer.framesOut(), 69);

    struct Phone {
        const char *name;
        double end;
    };
    const Phone expected[] = {{"pau", 0.05}, {"aa", 0.35}, {"pau", 0.37}, // the trailing pause up to the cut
                              {"pau", 0.39}, {"m", 0.59},  {"pau", 0.69}}; // shifted by part one's 0.37 s
    const QVector<PhoneTiming> joined = one + two;
    ASSERT_EQ(joined.size(), int(std::size(expected)));
    for (int i = 0; i < joined.size(); ++i) {
        EXPECT_EQ(joined[i].phone, expected[i].name) << i;
        EXPECT_NEAR(joined[i].endSec, expected[i].end, 1e-9) << i;
    }
}

TEST(PhrasedSpeech, AWholePauseCutOffLeavesNoPhoneAndAPartWithoutPausesIsKeptWhole)
{
    SpeechSplicer splicer(100, 1);
    const QVector<PhoneTiming> one =
        splicer.beginPart({{"aa", 0.3}, {"pau", 0.4}, {"pau", 0.6}}, 0.05, 0.0); // cut at 0.3 s
    EXPECT_EQ(namesOf(one), QStringList({"aa"}));
    EXPECT_EQ(feed(splicer, numbered(0, 60)), numbered(0, 30)) << "no leading pause: kept from the start";
    splicer.beginPart({{"ih", 0.2}}, 0.05, 0.05);
    EXPECT_EQ(feed(splicer, numbered(100, 20)), numbered(100, 20)) << "no pauses: nothing cut";

    // A carried word cut off inside the speech: its phones go, the sound
    // before the cut fades out to it.
    SpeechSplicer carried(1000, 1);
    const QVector<PhoneTiming> said =
        carried.beginPart({{"pau", 0.01}, {"n", 0.05, true}, {"aa", 0.08}, {"n", 0.1, true}, {"pau", 0.12}}, 0.0, 0.0, 0.05);
    EXPECT_EQ(namesOf(said), QStringList({"pau", "n"}));
    const QVector<qint16> kept = samplesOf(feed(carried, numbered(1000, 120)));
    ASSERT_EQ(kept.size(), 40) << "from 0.01 s to the cut at 0.05 s";
    EXPECT_EQ(kept[30], 1040) << "untouched before the fade";
    EXPECT_LT(kept.last(), 1049 / 4) << "faded out";
    EXPECT_TRUE(std::is_sorted(kept.begin() + 33, kept.end(), std::greater<>())) << "a steady fade";
}

TEST(PhrasedSpeech, ALongLineIsItsFirstPhraseThenTheRestWithoutAGapOrAClick)
{
    // flite's voice excites its unvoiced sounds with rand(), which other
    // code (FluidSynth, earlier speech) moves on: the same noise whatever
    // ran before in this process, so the samples checked below do not
    // depend on the order the tests run in.
    std::srand(1);
    const QString line = QStringLiteral("otherwise click your right mouse button on the pictures at the bottom "
                                        "right of the screen");
    const PhraseSplit split = splitFirstPhrase(line);
    QVector<SpeechPiece> pieces;
    const SpeechResult r = speakInPhrases(line, {}, [&](const SpeechPiece &p) {
        pieces.push_back(p);
        return true;
    });
    ASSERT_TRUE(r.ok);
    QByteArray joined;
    QVector<PhoneTiming> phones;
    int batches = 0, secondBatchPiece = -1;
    for (int i = 0; i < pieces.size(); ++i) {
        joined += pieces[i].pcm.samples;
        if (!pieces[i].phones.isEmpty() && ++batches == 2)
            secondBatchPiece = i;
        phones += pieces[i].phones;
    }
    EXPECT_EQ(joined, r.pcm.samples);
    EXPECT_EQ(phones.size(), r.phones.size());
    ASSERT_EQ(batches, 2) << "one batch of phones a phrase";
    ASSERT_FALSE(pieces.first().phones.isEmpty()) << "the first phrase's phones come with its first piece";

    // Each phrase says all its phones, at their own lengths, the second
    // phrase's shifted to where its sound is. The first is made with the
    // next word, which is cut off.
    const SpeechResult first = Synthesizer::speak(split.first + " on"), rest = Synthesizer::speak(split.rest);
    const int firstWords = int(std::count_if(first.phones.begin(), first.phones.end(),
                                             [](const PhoneTiming &p) { return p.endsWord; })) - 1;
    QVector<PhoneTiming> firstSaid;
    for (int words = 0; words < firstWords;) {
        firstSaid.push_back(first.phones[firstSaid.size()]);
        words += firstSaid.last().endsWord;
    }
    const auto speechPhones = [](const QVector<PhoneTiming> &ps) {
        QVector<PhoneTiming> spoken;
        double begin = 0;
        for (const PhoneTiming &p : ps) {
            if (p.phone != QLatin1String("pau"))
                spoken.push_back({p.phone, p.endSec - begin}); // its length
            begin = p.endSec;
        }
        return spoken;
    };
    const QVector<PhoneTiming> spoken = speechPhones(r.phones), expected = speechPhones(firstSaid + rest.phones);
    ASSERT_EQ(namesOf(spoken), namesOf(expected));
    for (int i = 0; i < spoken.size(); ++i)
        EXPECT_NEAR(spoken[i].endSec, expected[i].endSec, 1e-3) << i << " " << spoken[i].phone.toStdString();
    qint64 before = 0;
    for (int i = 0; i < secondBatchPiece; ++i)
        before += pieces[i].pcm.samples.size() / 2;
    const PhoneTiming &restStart = pieces[secondBatchPiece].phones.first(); // its leading pause
    EXPECT_GT(restStart.endSec, before / 16000.0) << "the second phrase's phones are where its sound is";
    EXPECT_LT(restStart.endSec, before / 16000.0 + 0.1);

    // Speech begins soon; between the phrases the voice goes on at once,
    // the samples at the join quiet and without a jump.
    EXPECT_LT(r.phones.first().endSec, 0.1);
    double lastFirst = 0, firstRest = 0;
    for (int i = 1; i < r.phones.size(); ++i)
        if (r.phones[i].phone == QLatin1String("pau") && r.phones[i - 1].phone != QLatin1String("pau")) {
            lastFirst = r.phones[i - 1].endSec;
            while (i + 1 < r.phones.size() && r.phones[i].phone == QLatin1String("pau"))
                ++i;
            firstRest = r.phones[i - 1].endSec;
            break;
        }
    ASSERT_GT(lastFirst, 0.5);
    EXPECT_LT(firstRest - lastFirst, 0.05) << "no gap between the phrases";
    const QVector<qint16> s = samplesOf(r.pcm.samples);
    int loudest = 0, jump = 0;
    for (int i = int(lastFirst * 16000) - 80; i < int(firstRest * 16000) - 80; ++i) {
        if (i >= int(lastFirst * 16000))
            loudest = std::max(loudest, std::abs(int(s[i])));
        jump = std::max(jump, std::abs(s[i + 1] - s[i]));
    }
    EXPECT_LT(loudest, 1000) << "faded out, then the pause";
    EXPECT_LT(jump, 500) << "no click";
}

TEST(PhrasedSpeech, RefusingAPieceStopsEverythingAndNoLaterPhraseIsMade)
{
    const QString line = QStringLiteral("press down the number 1 on your keyboard and speak into the microphone");
    int asked = 0;
    const SpeechResult r = speakInPhrases(line, {}, [&](const SpeechPiece &) { return ++asked < 2; });
    EXPECT_EQ(asked, 2);
    EXPECT_LT(r.pcm.durationUs(), 200000) << "only the two pieces were made";
}

TEST(PhrasedSpeech, ACarriedWordIsSaidOnceEvenWhenTheFirstPhraseSaysNothing)
{
    // The first phrase "- -" has no word to say: only the carried "on" would be.
    const SpeechResult r = speakInPhrases(QStringLiteral("- - on the letter"), {}, {});
    ASSERT_TRUE(r.ok);
    QStringList said;
    for (const PhoneTiming &p : r.phones)
        if (p.phone != QLatin1String("pau"))
            said << p.phone;
    EXPECT_EQ(said.join(' ').toStdString(), "aa n dh ax l eh t er");
}
