// The rules every settings store keeps, checked on the SQLite store and on
// the in-memory store the other tests use.
#include "platform/store/sqlitesettingsstore.h"
#include "support/memorystore.h"
#include "qtprint.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// The factory keeps the QTemporaryDir as a member, so each fixture gets a fresh r.sqlite3 in its
// own directory. QTemporaryDir removes that directory when the factory is destroyed.
struct SqliteFactory {
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> make() { return std::make_unique<SqliteSettingsStore>(dir.filePath("r.sqlite3")); }
};
struct MemoryFactory {
    std::unique_ptr<SettingsStore> make() { return std::make_unique<testing_support::MemoryStore>(); }
};

// The factory is declared before the store, so it is built first and make() can be called from the
// store's initialiser. The store is destroyed first, so the SQLite file is closed before its
// directory goes.
template<typename Factory>
class StoreContract : public ::testing::Test {
protected:
    Factory factory;
    std::unique_ptr<SettingsStore> store = factory.make();
};

using Factories = ::testing::Types<SqliteFactory, MemoryFactory>;
TYPED_TEST_SUITE(StoreContract, Factories);

} // namespace

// All cases are written before any is read, so the check also proves that values under one key do
// not overwrite each other. The cases cover empty data, an embedded NUL kept as 5 bytes, non-text
// bytes such as 0xff, and a value name with SQL quoting that must be stored as plain data.
TYPED_TEST(StoreContract, TypedValuesRoundTripByteForByte)
{
    SettingsStore &s = *this->store;
    const struct {
        const char *name;
        RegValue value;
    } cases[] = {
        {"text", {RegType::Sz, QByteArray("Times New Roman")}},
        {"empty", {RegType::Sz, QByteArray()}},
        {"withnul", {RegType::Sz, QByteArray("ab\0cd", 5)}},
        {"number", {RegType::Dword, QByteArray("\x01\x00\x00\x00", 4)}},
        {"blob", {RegType::Binary, QByteArray("\xff\x00\x7f", 3)}},
        {"quote'); DROP TABLE reg_keys;--", {RegType::ExpandSz, QByteArray("%HOME%")}},
    };
    // Streaming c.name into the assertion names the failing case in the message.
    for (const auto &c : cases)
        ASSERT_TRUE(s.setValue(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\font", c.name, c.value)) << c.name;
    for (const auto &c : cases) {
        const auto v = s.query(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\font", c.name);
        ASSERT_TRUE(v) << c.name;
        EXPECT_EQ(v->type, c.value.type) << c.name;
        EXPECT_EQ(v->data, c.value.data) << c.name;
    }
    EXPECT_FALSE(s.query(Hive::User, "SOFTWARE\\Kestrune\\Oxel\\font", "text")) << "hives are apart";
}

// Key and value names compare without case, but each keeps the spelling it had when it was first
// written. The second write therefore replaces the value "True" with "False" while "MusicOn" and
// "Music" keep their capitals.
TYPED_TEST(StoreContract, NamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    SettingsStore &s = *this->store;
    ASSERT_TRUE(s.writeString(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\Music", "MusicOn", "True"));
    ASSERT_TRUE(s.writeString(Hive::Machine, "software\\KESTRUNE\\oxel\\music", "musicon", "False"));
    // Leading, trailing and doubled backslashes address the same key, so this value lands beside
    // MusicOn.
    ASSERT_TRUE(s.writeString(Hive::Machine, "\\software\\\\kestrune\\oxel\\music\\", "musicfilename", "x.mid"));

    EXPECT_EQ(s.readString(Hive::Machine, "SOFTWARE\\KESTRUNE\\OXEL\\MUSIC", "MUSICON"), QString("False"));
    // The key was created as "SOFTWARE\\Kestrune..." and later written as "KESTRUNE", yet it is
    // listed with its first spelling.
    EXPECT_EQ(s.subKeys(Hive::Machine, "software"), QStringList{"Kestrune"});
    EXPECT_EQ(s.subKeys(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel"), QStringList{"Music"});
    EXPECT_EQ(s.valueNames(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\music"),
              (QStringList{"MusicOn", "musicfilename"}));
    EXPECT_TRUE(s.keyExists(Hive::Machine, "SOFTWARE\\Kestrune")) << "parents are created with the key";
    EXPECT_FALSE(s.keyExists(Hive::Machine, "SOFTWARE\\Kestrune\\Other"));
}

TYPED_TEST(StoreContract, DeletingValuesAndKeys)
{
    SettingsStore &s = *this->store;
    ASSERT_TRUE(s.writeString(Hive::Machine, "A\\B\\C", "v", "1"));
    ASSERT_TRUE(s.writeString(Hive::Machine, "A\\B", "w", "2"));
    ASSERT_TRUE(s.createKey(Hive::Machine, "A\\D"));
    EXPECT_TRUE(s.keyExists(Hive::Machine, "a\\d"));

    // Deleting a value that does not exist reports false rather than success.
    EXPECT_FALSE(s.deleteValue(Hive::Machine, "A\\B", "absent"));
    // Deletes match names without case too: "W" under "a\\b" removes "w" under "A\\B".
    EXPECT_TRUE(s.deleteValue(Hive::Machine, "a\\b", "W"));
    EXPECT_FALSE(s.query(Hive::Machine, "A\\B", "w"));

    EXPECT_FALSE(s.deleteKey(Hive::Machine, "A\\Nothing"));
    // An empty path is the hive's root, and deleting it is refused.
    EXPECT_FALSE(s.deleteKey(Hive::Machine, "")) << "a hive's root stays";
    // Deleting A\\B takes its sub key C and C's value with it, but leaves the sibling A\\D.
    EXPECT_TRUE(s.deleteKey(Hive::Machine, "A\\B"));
    EXPECT_FALSE(s.keyExists(Hive::Machine, "A\\B\\C")) << "sub keys go with their key";
    EXPECT_FALSE(s.query(Hive::Machine, "A\\B\\C", "v"));
    EXPECT_EQ(s.subKeys(Hive::Machine, "A"), QStringList{"D"});
    // A key deleted and made again starts empty.
    ASSERT_TRUE(s.createKey(Hive::Machine, "A\\B\\C"));
    // The value v from before the delete must not come back when the key is created again.
    EXPECT_TRUE(s.valueNames(Hive::Machine, "A\\B\\C").isEmpty());
}

TYPED_TEST(StoreContract, StringAndNumberConveniences)
{
    SettingsStore &s = *this->store;
    const QByteArray withNul("True\0", 5);
    // readString drops the trailing NUL, so the 5 bytes "True\0" read back as "True", the same as
    // the plain case.
    ASSERT_TRUE(s.setValue(Hive::User, "K", "nul", {RegType::Sz, withNul}));
    ASSERT_TRUE(s.setValue(Hive::User, "K", "plain", {RegType::Sz, "True"}));
    // The single byte 0xe9 is not valid UTF-8, yet readString still returns the one character é.
    ASSERT_TRUE(s.setValue(Hive::User, "K", "ansi", {RegType::Sz, "caf\xe9"}));
    ASSERT_TRUE(s.writeString(Hive::User, "K", "utf8", QString::fromUtf8("Zo\u00eb")));
    ASSERT_TRUE(s.writeDword(Hive::User, "K", "n", 0x12345678u));

    EXPECT_EQ(s.readString(Hive::User, "K", "nul"), QString("True"));
    EXPECT_EQ(s.readString(Hive::User, "K", "plain"), QString("True"));
    EXPECT_EQ(s.readString(Hive::User, "K", "ansi"), QString::fromUtf8("caf\u00e9"));
    EXPECT_EQ(s.readString(Hive::User, "K", "utf8"), QString::fromUtf8("Zo\u00eb"));
    EXPECT_EQ(s.readDword(Hive::User, "K", "n"), 0x12345678u);
    // The typed readers refuse the wrong type: text from a Dword and a number from an Sz both come
    // back empty.
    EXPECT_FALSE(s.readString(Hive::User, "K", "n")) << "a number is not text";
    EXPECT_FALSE(s.readDword(Hive::User, "K", "plain"));
}

TYPED_TEST(StoreContract, NamesLongerThanTheRegistryAllowsAreRefused)
{
    SettingsStore &s = *this->store;
    // Each backslash-separated segment may be up to kMaxKeyNameLength characters, wherever it
    // stands in the path. The third case fails on its first segment even though its last one, B,
    // fits.
    const QString key255(kMaxKeyNameLength, QLatin1Char('k'));
    const QString value16383(kMaxValueNameLength, QLatin1Char('v'));
    const struct {
        QString key, name;
        bool keyFits, nameFits;
    } cases[] = {
        {"A\\" + key255, "v", true, true},
        {"A\\" + key255 + "k", "v", false, true},
        {key255 + "k\\B", "v", false, true},
        {"A", value16383, true, true},
        {"A", value16383 + "v", true, false},
    };
    for (const auto &c : cases) {
        // The trace shows only the lengths, since the names are too long to read in a failure
        // message.
        SCOPED_TRACE(testing::Message() << c.key.size() << " / " << c.name.size());
        // A refused write must leave nothing to read back. createKey only depends on whether the
        // key fits, because no value name is involved.
        const bool kept = c.keyFits && c.nameFits;
        EXPECT_EQ(s.writeString(Hive::Machine, c.key, c.name, "x"), kept);
        EXPECT_EQ(s.readString(Hive::Machine, c.key, c.name).has_value(), kept);
        EXPECT_EQ(s.createKey(Hive::Machine, c.key + "\\Sub"), c.keyFits);
    }
}

// With refuseWrites on, every changing call returns false and the earlier value survives.
// writeCount stays 1, so refused calls are not counted.
TEST(MemoryStore, RefusingWritesKeepsWhatItHas)
{
    testing_support::MemoryStore s;
    ASSERT_TRUE(s.writeString(Hive::Machine, "K", "v", "1"));
    s.refuseWrites(true);
    EXPECT_FALSE(s.writeString(Hive::Machine, "K", "v", "2"));
    EXPECT_FALSE(s.createKey(Hive::Machine, "K\\New"));
    EXPECT_FALSE(s.deleteValue(Hive::Machine, "K", "v"));
    EXPECT_FALSE(s.deleteKey(Hive::Machine, "K"));
    EXPECT_EQ(s.readString(Hive::Machine, "K", "v"), QString("1"));
    EXPECT_EQ(s.writeCount(), 1);
}
