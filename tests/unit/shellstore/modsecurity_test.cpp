// The program's registry routines, the readers' conversions and the
// first-run values, on a store in memory.
#include "shell/modsecurity.h"

#include "platform/core/services.h"
#include "platform/store/settingsstore.h"
#include "support/memorystore.h"
#include "../store/qtprint.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Passes everything to a store in memory and remembers each value set, in order.
class RecordingStore final : public SettingsStore {
public:
    // Every call passes straight through to the in-memory store; only setValue also records
    // something.
    bool keyExists(Hive h, const QString &k) const override { return inner.keyExists(h, k); }
    bool createKey(Hive h, const QString &k) override { return inner.createKey(h, k); }
    std::optional<RegValue> query(Hive h, const QString &k, const QString &n) const override
    {
        return inner.query(h, k, n);
    }
    bool setValue(Hive h, const QString &k, const QString &n, const RegValue &v) override
    {
        // Only successful writes are logged, as "key|name=data" with the bytes read as Latin-1. A
        // refused write leaves no entry, which the unwritable-store test relies on.
        const bool ok = inner.setValue(h, k, n, v);
        if (ok)
            sets << k + "|" + n + "=" + QString::fromLatin1(v.data);
        return ok;
    }
    bool deleteValue(Hive h, const QString &k, const QString &n) override { return inner.deleteValue(h, k, n); }
    bool deleteKey(Hive h, const QString &k) override { return inner.deleteKey(h, k); }
    QStringList valueNames(Hive h, const QString &k) const override { return inner.valueNames(h, k); }
    QStringList subKeys(Hive h, const QString &k) const override { return inner.subKeys(h, k); }

    testing_support::MemoryStore inner;
    QStringList sets;
};

class Modsecurity : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recording store is the only service installed; TearDown puts the saved services
        // back.
        saved = services();
        Services s;
        s.store = &store;
        installServices(s);
    }
    void TearDown() override { installServices(saved); }

    Services saved;
    RecordingStore store;
};

} // namespace

TEST_F(Modsecurity, WritesAnsiStringsWithoutATerminatingNul)
{
    // Text the code page can hold is stored as an Sz value of single code-page bytes with no
    // terminating nul, and readregistry converts it back to the same text.
    writeregistry(HKEY_LOCAL_MACHINE, kFontKey, kFontValue, QString::fromUtf8("Caf\u00e9 \u20ac"));
    const auto v = store.query(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\font", "font");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->type, RegType::Sz);
    EXPECT_EQ(v->data, QByteArray("Caf\xe9 \x80"));
    EXPECT_EQ(readregistry(HKEY_LOCAL_MACHINE, kFontKey, kFontValue), QString::fromUtf8("Caf\u00e9 \u20ac"));

    // HKEY_CURRENT_USER maps to the User hive, and key and value names match regardless of case.
    // The same key under HKEY_LOCAL_MACHINE reads as absent.
    writeregistry(HKEY_CURRENT_USER, "Some\\Key", "v", "user");
    EXPECT_EQ(readregistry(HKEY_CURRENT_USER, "some\\key", "V"), QString("user"));
    EXPECT_FALSE(readregistry(HKEY_LOCAL_MACHINE, "Some\\Key", "v"));
    // A write to this unnamed root handle creates nothing in the Machine hive, and a read from
    // another unnamed handle finds nothing.
    writeregistry(0x80000000u, "Some\\Key", "w", "nowhere");
    EXPECT_FALSE(store.keyExists(Hive::Machine, "Some"));
    EXPECT_FALSE(readregistry(0x80000003u, "Some\\Key", "v"));
}

TEST_F(Modsecurity, TextTheCodePageCannotHoldRoundTripsAsUtf8)
{
    const struct {
        const char *utf8;
        bool ansi; // stored as Windows-1252 bytes, as the desktop stored it
    } cases[] = {
        {"Times New Roman", true},
        {"D:\\M\u00fcsik\\K\u00f6ln.mid", true},
        {"\u0436\u0443\u043a", false},           // Cyrillic
        {"\u5b66", false},                         // CJK
        {"caf\u00e9 \u5b66", false},              // mixed: the whole text as UTF-8
        {"\U0001F600 smile", false},                // beyond the basic plane
        {"\u00c3\u00b6", false},                  // its ANSI bytes would read back as "\u00f6"
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        // Each case overwrites the same value, so each check sees only that case's bytes.
        writeregistry(HKEY_LOCAL_MACHINE, kMusicKey, kMusicFileNameValue, text);
        const auto stored = store.query(Hive::Machine, kMusicKey, kMusicFileNameValue);
        ASSERT_TRUE(stored) << c.utf8;
        // The ANSI cases hold only Latin-1 letters, whose code-page bytes are the same.
        EXPECT_EQ(stored->data, c.ansi ? text.toLatin1() : text.toUtf8()) << c.utf8;
        EXPECT_EQ(readregistry(HKEY_LOCAL_MACHINE, kMusicKey, kMusicFileNameValue), text) << c.utf8;
        // The store's own string reader gives the same text as readregistry, so both readers agree
        // on the stored form.
        EXPECT_EQ(store.readString(Hive::Machine, kMusicKey, kMusicFileNameValue), text) << c.utf8;
    }
}

TEST_F(Modsecurity, ReadsCutAtTheFirstNulAndOnlyStringsCount)
{
    const struct {
        const char *name;
        RegValue value;
        std::optional<QString> read;
    } cases[] = {
        {"plain", {RegType::Sz, QByteArray("True")}, QString("True")},
        {"terminated", {RegType::Sz, QByteArray("True\0", 5)}, QString("True")},
        {"inner nul", {RegType::Sz, QByteArray("Tr\0ue", 5)}, QString("Tr")},
        {"empty", {RegType::Sz, QByteArray()}, QString("")},
        {"dword", {RegType::Dword, QByteArray("\x01\0\0\0", 4)}, std::nullopt},
        {"expand", {RegType::ExpandSz, QByteArray("True")}, std::nullopt},
        {"binary", {RegType::Binary, QByteArray("True")}, std::nullopt},
    };
    // setValue is called on the store directly, bypassing writeregistry, so that raw types and
    // embedded nuls can be planted.
    for (const auto &c : cases)
        store.setValue(Hive::Machine, kMusicKey, c.name, c.value);
    // A read stops at the first nul; an empty Sz reads as an empty string, not as absent. Dword,
    // ExpandSz and Binary all read as absent, even when their bytes spell "True".
    for (const auto &c : cases)
        EXPECT_EQ(readregistry(HKEY_LOCAL_MACHINE, kMusicKey, c.name), c.read) << c.name;

    EXPECT_FALSE(readregistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Absent\\Key", "v"));
    EXPECT_FALSE(store.keyExists(Hive::Machine, "SOFTWARE\\Absent")) << "reading never creates a key";
}

TEST_F(Modsecurity, ReadersConvertAsTheWindowsExpect)
{
    using T = std::optional<QString>;
    const T absent;
    // Only the exact text "True" is true; absent and any other text read as false.
    EXPECT_EQ(registryboolean(T("True")), vbTrue);
    EXPECT_EQ(registryboolean(T("False")), vbFalse);
    EXPECT_EQ(registryboolean(absent), vbFalse);
    EXPECT_EQ(registryboolean(T("maybe")), vbFalse);

    // Music is off only for "False" with blanks around it allowed; absent, empty and any other
    // text leave it on.
    const struct {
        T text;
        VbInt on;
    } music[] = {{T("True"), vbTrue}, {T("  False "), vbFalse}, {T(" True"), vbTrue},
                 {absent, vbTrue},    {T("off"), vbTrue},       {T(""), vbTrue}};
    for (const auto &m : music)
        EXPECT_EQ(registrymusicon(m.text), m.on) << (m.text ? str(*m.text) : "absent");

    // Setup-destroy needs exactly "True": a change of case or a trailing blank makes it false.
    EXPECT_EQ(registrysetupdestroy(T("True")), vbTrue);
    EXPECT_EQ(registrysetupdestroy(T("true")), vbFalse);
    EXPECT_EQ(registrysetupdestroy(T("True ")), vbFalse);
    EXPECT_EQ(registrysetupdestroy(absent), vbFalse);

    // Only the lower-case "(large)" spelling counts as a large scheme.
    EXPECT_TRUE(registryschemeislarge(T("Windows Standard (large)")));
    EXPECT_FALSE(registryschemeislarge(T("Windows Standard (Large)")));
    EXPECT_FALSE(registryschemeislarge(absent));
    // registrytext turns absent into an empty string and passes any other text through unchanged.
    EXPECT_EQ(registrytext(absent), QString());
    EXPECT_EQ(registrytext(T("painting")), QString("painting"));
}

TEST(FontMean, ReadsAsTheSliderWroteItAndAnythingUnusableAsTheMiddle)
{
    using T = std::optional<QString>;
    const struct {
        T text;
        float mean;
    } cases[] = {
        // What the teachers' slider writes, and hand-written numbers, stand.
        {T(" 1.090909"), 1.090909f},
        {T("1"), 1.0f},
        {T("2.5 "), 2.5f},
        {T(" 9.090909E-02"), 0.09090909f}, // the slider's leftmost
        {T(" 1.909091"), 1.909091f},       // its rightmost
        // Nothing, or nothing a number: the middle of the slider.
        {T(), 1.0f},
        {T(""), 1.0f},
        {T("big"), 1.0f},
        {T("1,09"), 1.0f},
        // Sizes that would draw letters at a pixel or beyond any window.
        {T("0"), 1.0f},
        {T("-1"), 1.0f},
        {T("0.01"), 1.0f},
        {T("1e30"), 1.0f},
        {T("40"), 1.0f},
        {T("nan"), 1.0f},
        {T("inf"), 1.0f},
    };
    // In these cases values from about 0.09 to 2.5 are kept. 0.01, 40, non-positive values, nan,
    // inf and text that is not a dot-decimal number, such as "1,09", all read as 1.
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(registryfontmean(c.text), c.mean) << (c.text ? c.text->toStdString() : "absent");
}

TEST_F(Modsecurity, TheAppearanceSchemeIsTheUsers)
{
    // Only the User hive's scheme counts; the same text under Machine has no effect.
    EXPECT_FALSE(appearanceislarge());
    store.writeString(Hive::Machine, kAppearanceKey, kCurrentValue, "extra large");
    EXPECT_FALSE(appearanceislarge());
    store.writeString(Hive::User, kAppearanceKey, kCurrentValue, "extra large");
    EXPECT_TRUE(appearanceislarge());
}

TEST_F(Modsecurity, FontMeanWrittenWithASignBlankReadsBack)
{
    // 12/11 = 1.0909090…; formatted to six decimals with a blank in the sign position, it becomes
    // " 1.090909", which the font-mean reader accepts.
    writeregistry(HKEY_LOCAL_MACHINE, kFontKey, kFontMeanValue, vbStr(12.0 / 11.0, true));
    EXPECT_EQ(readregistry(HKEY_LOCAL_MACHINE, kFontKey, kFontMeanValue), QString(" 1.090909"));
    EXPECT_FLOAT_EQ(registryfontmean(readregistry(HKEY_LOCAL_MACHINE, kFontKey, kFontMeanValue)), 1.090909f);
}

TEST_F(Modsecurity, FirstRunValuesAreWrittenInOrderOncePerMachine)
{
    ASSERT_TRUE(writefirstrunvalues());
    const QString oxel = "SOFTWARE\\Kestrune\\Oxel\\";
    const QStringList expected = {
        oxel + "screen|full=False",
        oxel + "pemmick|voice=True",
        oxel + "startup|message=True",
        oxel + "music|musicon=True",
        oxel + "music|musicfilename=oxel files\\music\\Yakety Sax.mid",
        oxel + "sound inputs|picture=painting",
        oxel + "sound inputs|label=symbol",
        oxel + "sound inputs|speak=you",
        oxel + "sound inputs|next=bingo",
        oxel + "font|font=Times New Roman",
        oxel + "font|fontmean=1",
        oxel + "font|bold=False",
        oxel + "teachers|accessword=v1$20000$5a0f3c9e81b24d7765e1a0c3f29b8d14$"
               "6ac91e04772daf5bd5f1cf98b42e580bed7e1639a0ab73a41d87f1abf2e04167",
    };
    // Thirteen values are written in this exact order, then one more write under the platform's
    // Setup key marks the machine.
    ASSERT_EQ(store.sets.size(), expected.size() + 1);
    EXPECT_EQ(store.sets.mid(0, expected.size()), expected);
    EXPECT_TRUE(store.sets.last().startsWith(platformKey("Setup") + "|")) << "the machine's mark comes last";
    // No destroy key is created on a first run.
    EXPECT_FALSE(store.keyExists(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\destroy"));

    // The teacher changes things, even removes the program's key: no
    // first-run value comes back on the next start.
    writeregistry(HKEY_LOCAL_MACHINE, kPemmickKey, kVoiceValue, "False");
    store.deleteKey(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\font");
    store.sets.clear();
    // Once the machine is marked, the call returns false and writes nothing, even though the font
    // key was deleted.
    EXPECT_FALSE(writefirstrunvalues());
    EXPECT_TRUE(store.sets.isEmpty());
    EXPECT_EQ(readregistry(HKEY_LOCAL_MACHINE, kPemmickKey, kVoiceValue), QString("False"));
}

TEST_F(Modsecurity, FirstStartKeepsValuesSetBeforeIt)
{
    // An administrator prepared the machine before the program ever ran.
    const struct {
        const char *key, *name, *preset;
    } preset[] = {
        {kMusicKey, kMusicOnValue, "False"},
        {kScreenKey, kFullValue, "True"},
        {kFontKey, kFontMeanValue, " 1.545455"},
        {kSoundInputsKey, kNextInputValue, "weiter"},
    };
    for (const auto &p : preset)
        writeregistry(HKEY_LOCAL_MACHINE, p.key, p.name, p.preset);
    store.sets.clear();

    ASSERT_TRUE(writefirstrunvalues());
    for (const auto &p : preset)
        EXPECT_EQ(readregistry(HKEY_LOCAL_MACHINE, p.key, p.name), QString(p.preset)) << p.name;
    // The absent values are written, and the machine is marked all the same.
    EXPECT_EQ(store.sets.size(), 13 - int(std::size(preset)) + 1);
    EXPECT_EQ(readregistry(HKEY_LOCAL_MACHINE, kPemmickKey, kVoiceValue), QString("True"));
    EXPECT_EQ(readregistry(HKEY_LOCAL_MACHINE, kFontKey, kBoldValue), QString("False"));
    // The mark is set even though some values were skipped, so a second call writes nothing.
    EXPECT_FALSE(writefirstrunvalues());
}

TEST_F(Modsecurity, AMachineMarkedWithoutAnAccessWordGetsTheDefaultOnly)
{
    // Marked by a version that kept the default word in the code.
    store.writeString(Hive::Machine, platformKey("Setup"), "FirstRunValuesWritten", "2026-01-01");
    store.sets.clear();
    EXPECT_FALSE(writefirstrunvalues());
    // The call returns false yet still writes exactly one value: the access word.
    ASSERT_EQ(store.sets.size(), 1);
    EXPECT_TRUE(store.sets.first().startsWith("SOFTWARE\\Kestrune\\Oxel\\teachers|accessword=v1$")) << qPrintable(store.sets.first());
    store.sets.clear();
    // With the word now present, a further call writes nothing.
    EXPECT_FALSE(writefirstrunvalues());
    EXPECT_TRUE(store.sets.isEmpty());
}

TEST_F(Modsecurity, AFirstStartOnAnUnwritableStoreTriesAgainNextTime)
{
    store.inner.refuseWrites(true);
    // While writes are refused, no value and no mark is stored, so the machine stays unmarked.
    writefirstrunvalues();
    EXPECT_TRUE(store.sets.isEmpty());
    store.inner.refuseWrites(false);
    // The next call finds no mark, returns true and writes the first-run values, for example
    // next=bingo.
    EXPECT_TRUE(writefirstrunvalues());
    EXPECT_EQ(readregistry(HKEY_LOCAL_MACHINE, kSoundInputsKey, kNextInputValue), QString("bingo"));
}
