/*
 * Checks a pronouncing dictionary read from "word PHONES" lines. Pronunciations are grouped under
 * the base word, with the unnumbered one first and the rest ordered by the number in parentheses.
 * Raw entries stay in file order. A missing or empty file gives an empty dictionary.
 */
#include "platform/recognition/pronouncingdictionary.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Uses EXPECT rather than ASSERT because gtest's ASSERT only works in functions returning void.
// Truncating means a later call in the same folder replaces the file.
PronouncingDictionary dictionaryOf(const QTemporaryDir &dir, const QByteArray &text)
{
    const QString path = dir.filePath(QStringLiteral("words.dict"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    return PronouncingDictionary(path);
}

} // namespace

// Each word with all its pronunciations, the plain one first and the others
// by their numbers, whatever order the file gives them in and however it
// spaces them; lines without phones are no words.
TEST(PronouncingDictionary, GivesEveryPronunciationOfAWordInItsNumbersOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Covers lines out of order, blank and space-only lines, tabs and doubled spaces, a CR line
    // end, a word without phones, a non-numeric suffix and no final newline.
    const PronouncingDictionary d = dictionaryOf(dir, "taylor(3) T EY L ER Z\n"
                                                      "read R EH D\n"
                                                      "read's R IY D Z\n"
                                                      "taylor T EY L ER\n"
                                                      "read(2) R IY D\n"
                                                      "taylor(2) T AY L ER\n"
                                                      "\n"
                                                      "   \n"
                                                      "lonely\n"
                                                      "spaced \t S  P EY S T \r\n"
                                                      "a(10) EY T EH N\n"
                                                      "a AH\n"
                                                      "a(2) EY\n"
                                                      "odd(x) AA D\n"
                                                      "last L AE S T");
    struct Case {
        const char *word;
        QStringList pronunciations;
    } cases[] = {
        {"read", {"R EH D", "R IY D"}},
        {"read's", {"R IY D Z"}},
        {"taylor", {"T EY L ER", "T AY L ER", "T EY L ER Z"}},
        {"a", {"AH", "EY", "EY T EH N"}}, // (10) after (2)
        {"spaced", {"S P EY S T"}},
        {"odd(x)", {"AA D"}}, // no number: a word of its own
        {"last", {"L AE S T"}},  // no line end
        {"lonely", {}},
        {"missing", {}},
        {"", {}},
        {"Read", {}}, // as written
    };
    for (const Case &c : cases)
        EXPECT_EQ(d.pronunciations(QString::fromLatin1(c.word)), c.pronunciations) << c.word;
    // Twelve lines carry phones: "lonely" and the blank lines are not entries. Entry 0 is the
    // first line, and only entryBaseWord strips its "(3)".
    EXPECT_EQ(d.size(), 12);
    EXPECT_EQ(d.entryWord(0), QByteArrayView("taylor(3)"));
    EXPECT_EQ(d.entryBaseWord(0), QByteArrayView("taylor"));
    EXPECT_EQ(d.entryPhones(0), QByteArrayView("T EY L ER Z"));

    // A file that does not exist and a file with no text both leave the dictionary empty.
    EXPECT_TRUE(PronouncingDictionary(dir.filePath(QStringLiteral("none.dict"))).isEmpty());
    EXPECT_TRUE(dictionaryOf(dir, "").isEmpty());
}
