#include "platform/recognition/soundalikes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

TEST(SoundAlikes, WordsOnePhoneApartAreFoundOthersNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("words.dict"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("symbol S IH M B AH L\n"
               "simple S IH M P AH L\n"
               "cymbal S IH M B AH L\n"      // sounds the same
               "nimble N IH M B AH L\n"
               "symbols S IH M B AH L Z\n"   // one phone more
               "sample S AE M P AH L\n"      // two phones apart
               "thimble(2) TH IH M B AH L\n" // another pronunciation
               "nimble's N IH M B AH L Z\n"  // no plain word
               "bingo B IH NG G OW\n"
               "dingo D IH NG G OW\n"
               "you Y UW\n"
               "two T UW\n"
               "tyler T AY L ER\n"
               "tiler T AY L ER\n"
               "taylor T EY L ER\n"
               "taylor(2) T AY L ER\n");
    file.close();

    struct Case {
        QHash<QString, QStringList> words;
        QHash<QString, QStringList> alikes;
    } cases[] = {
        {{{"symbol", {"S IH M B AH L"}}}, {{"symbol", {"nimble", "simple", "thimble"}}}},
        // The commands, and words sounding like one, are never other speech.
        {{{"symbol", {"S IH M B AH L"}}, {"simple", {"S IH M P AH L"}}},
         {{"symbol", {"nimble", "thimble"}}, {"simple", {"sample"}}}},
        // Too short a word: nearly every short word resembles it.
        {{{"you", {"Y UW"}}, {"bingo", {"B IH NG G OW"}}}, {{"bingo", {"dingo"}}}},
        // A word that can sound exactly like it, under any pronunciation, is no other speech.
        {{{"tyler", {"T AY L ER"}}}, {}},
        {{{"zorbix", {"Z AO R B IH K S"}}}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(soundAlikes(PronouncingDictionary(path), c.words), c.alikes) << c.words.keys().join(',').toStdString();
    EXPECT_TRUE(soundAlikes(PronouncingDictionary(dir.filePath(QStringLiteral("missing.dict"))), cases[0].words).isEmpty());
}
