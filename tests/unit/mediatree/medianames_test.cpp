/*
 * Checks the program-side media names against fixed strings: per-letter pictures and recordings
 * built from character codes, the sentence files, the marker and the head frames. It also checks
 * that the program's tree lists each file under "oxel files\" with backslashes, once when case is
 * ignored, including a sample of named files.
 */
#include "app/programcontent.h"
#include "shell/medianames.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace media;

TEST(MediaNames, PerLetterRuleBuildsTheStems)
{
    // Codes 65 and 90 are the ends of A–Z and give the bare capital as the stem. Codes 97 and 122
    // are the ends of a–z and give the letter plus "l", so 'a' becomes "al".
    const struct {
        int code;
        const char *picture, *recording;
    } cases[] = {
        {65, "oxel files\\picwav\\A.bmp", "oxel files\\picwav\\A.wav"},
        {90, "oxel files\\picwav\\Z.bmp", "oxel files\\picwav\\Z.wav"},
        {97, "oxel files\\picwav\\al.bmp", "oxel files\\picwav\\al.wav"},
        {122, "oxel files\\picwav\\zl.bmp", "oxel files\\picwav\\zl.wav"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(letterPicture(c.code), QLatin1String(c.picture));
        EXPECT_EQ(letterRecording(c.code), QLatin1String(c.recording));
    }
    // The sentence recording stem is the capital plus "s", even for a lower-case 'a'. The sentence
    // picture is lower-cased under sentence\, and the marker is the sentence picture for 'a'.
    EXPECT_EQ(sentenceRecording(QLatin1Char('a')), QStringLiteral("oxel files\\picwav\\As.wav"));
    EXPECT_EQ(sentencePicture(QLatin1Char('A')), QStringLiteral("oxel files\\picwav\\sentence\\a.bmp"));
    EXPECT_EQ(markerFile(), QStringLiteral("oxel files\\picwav\\sentence\\a.bmp"));
}

TEST(MediaNames, HeadFramesHaveNoBlankBeforePositiveNumbers)
{
    // A negative offset keeps its minus sign inside the parentheses. Zero and positive offsets are
    // written bare, with no plus sign or blank.
    EXPECT_EQ(headFrame(-4), QStringLiteral("oxel files\\800 600 head\\362 326head(-4).bmp"));
    EXPECT_EQ(headFrame(0), QStringLiteral("oxel files\\800 600 head\\362 326head(0).bmp"));
    EXPECT_EQ(headFrame(4), QStringLiteral("oxel files\\800 600 head\\362 326head(4).bmp"));
}

TEST(MediaNames, TreeHoldsEveryFileOnceWithoutRegardToCase)
{
    QSet<QString> seen;
    for (const MediaFile &f : app::mediatree()) {
        EXPECT_TRUE(f.path.startsWith(QLatin1String("oxel files\\"))) << qPrintable(f.path);
        EXPECT_FALSE(f.path.contains(QLatin1Char('/'))) << qPrintable(f.path);
        // the disc ignores case: two names differing only in case would be one file
        EXPECT_FALSE(seen.contains(f.path.toLower())) << qPrintable(f.path);
        seen.insert(f.path.toLower());
        if (f.kind == MediaKind::Picture) {
            EXPECT_TRUE(f.size.isValid() && !f.size.isEmpty()) << qPrintable(f.path);
        }
    }
    // A sample of files from different folders that must be present, compared lower-cased like the
    // set.
    for (const char *name : {"oxel files\\music\\Yakety Sax.mid", "oxel files\\pemmick\\pemmick.acs",
                             "oxel files\\help\\help.html", "oxel files\\frmstart\\frmstart image1 click.wav",
                             "oxel files\\shared\\Left sequential.wav", "oxel files\\background\\no border.bmp"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(name).toLower())) << name;
}
