// Compound text, as older programs title their windows, to Unicode.
#include "platform/windows/compoundtext.h"

#include <gtest/gtest.h>

using platform::decodeCompoundText;

// Each row pairs the raw bytes of a title property with the Unicode text decodeCompoundText must
// return, and the row's name goes into the failure message so a failing row can be told from the
// rest.
TEST(CompoundText, TheSetsOfTitlesDecode)
{
    // The rows show the decoder's rules: controls other than tab and newline and direction
    // controls are dropped, an unknown set gives replacement characters while later ASCII still
    // decodes, and input cut inside an escape or named segment keeps the text decoded before the
    // cut.
    const struct {
        const char *name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"ASCII", "Calculator", QStringLiteral("Calculator")},
        // As xmessage -title writes it under a UTF-8 locale: Latin-1 in the
        // right half, then JIS X 0208 into the left half.
        {"Latin-1 and JIS X 0208", QByteArray("\xdcn\xef" "c\xf8" "d\xe9 \x1b$(B3X"),
         QString::fromUtf8("Ünïcødé 学")},
        {"back to ASCII after a double-byte set", QByteArray("\x1b$(B3X\x1b(B ok"), QString::fromUtf8("学 ok")},
        {"GB 2312 in the right half", QByteArray("\x1b$)A\xd1\xa7"), QString::fromUtf8("学")},
        {"KS C 5601 in the right half", QByteArray("\x1b$)C\xc7\xd0"), QString::fromUtf8("학")},
        {"Cyrillic", QByteArray("\x1b-L\xbf\xe0\xd8\xd2\xd5\xe2"), QString::fromUtf8("Привет")},
        {"Greek, then Latin-1 again", QByteArray("\x1b-F\xe1\x1b-A\xe9"), QString::fromUtf8("αé")},
        {"a UTF-8 segment", QByteArray("a\x1b%G\xe2\x98\x83\x1b%@b"), QString::fromUtf8("a☃b")},
        {"a named segment", QByteArray("\x1b%/1\x80\x8ciso8859-15\x02\xa4"), QString::fromUtf8("€")},
        {"a direction control shows nothing", QByteArray("a\x1b[1]b\x1b[]"), QStringLiteral("ab")},
        {"controls other than tab and newline show nothing", QByteArray("a\x07\tb\x85"), QStringLiteral("a\tb")},
        {"an unknown set", QByteArray("\x1b$)Z\xa1\xa1!"), QString(2, QChar::ReplacementCharacter) + QLatin1Char('!')},
        {"a cut escape", QByteArray("abc\x1b$"), QStringLiteral("abc")},
        {"a cut named segment", QByteArray("x\x1b%/1\x80\xff"), QStringLiteral("x")},
    };
    // EXPECT_EQ rather than ASSERT_EQ lets every row run and report, even after an earlier row
    // fails.
    for (const auto &c : cases)
        EXPECT_EQ(decodeCompoundText(c.bytes), c.text) << c.name;
}
