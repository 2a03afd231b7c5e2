// zorbelle-reg, run as a user runs it, on a store in a temporary data folder.
#include "platform/core/services.h"
#include "platform/drives/drives.h"
#include "platform/drives/machinedrivemap.h"
#include "platform/store/sqlitesettingsstore.h"
#include "shell/modsecurity.h"
#include "lockholder.h"
#include "qtprint.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The tool's exit code, with its stdout and stderr decoded as UTF-8.
struct Result {
    int code;
    QString out, err;
};

class RegTool : public ::testing::Test {
protected:
    // Runs the built tool with the inherited environment, except that `XDG_DATA_HOME` and
    // `XDG_CONFIG_DIRS` point into `tmp`. The store and the machine drive map therefore land in
    // the temporary folder, never in the user's own.
    Result run(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", tmp.filePath("data"));
        env.insert("XDG_CONFIG_DIRS", tmp.filePath("etc"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZORBELLE_BINARY_DIR "/tools/reg/zorbelle-reg"), args);
        // Waits at most 30 seconds. On a timeout the expectation fails, and the exit code and
        // output are still read.
        EXPECT_TRUE(p.waitForFinished(30000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // Where the tool puts its store when `XDG_DATA_HOME` is `tmp/data`.
    QString storePath() const { return tmp.filePath("data/zorbelle/registry.sqlite3"); }

    QTemporaryDir tmp;
};

} // namespace

TEST_F(RegTool, SetQueryAndDeleteValues)
{
    const QString music = "SOFTWARE\\Kestrune\\Oxel\\music";
    EXPECT_EQ(run({"set", "HKLM", music, "musicon", "False"}).code, 0);
    // The hive name is matched regardless of case, and `0x20` is accepted as hexadecimal DWORD
    // data.
    EXPECT_EQ(run({"set", "hklm", music, "volume", "0x20", "--type", "REG_DWORD"}).code, 0);
    EXPECT_EQ(run({"set", "HKCU", "Control Panel\\Appearance", "Current", QString::fromUtf8("Gro\u00df (large)")}).code, 0);

    // Key and value names are matched regardless of case. Output lines are name, type and data
    // separated by four spaces.
    const Result one = run({"query", "HKLM", "software\\kestrune\\oxel\\MUSIC", "MUSICON"});
    EXPECT_EQ(one.code, 0) << str(one.err);
    EXPECT_TRUE(one.out.contains("musicon    REG_SZ    False")) << str(one.out);
    const Result all = run({"query", "HKEY_LOCAL_MACHINE", music});
    EXPECT_TRUE(all.out.contains("volume    REG_DWORD    0x20")) << str(all.out);
    // Querying a parent key lists its subkeys by full path under `HKEY_LOCAL_MACHINE`.
    EXPECT_TRUE(run({"query", "HKLM", "SOFTWARE\\Kestrune"}).out.contains("HKEY_LOCAL_MACHINE\\SOFTWARE\\Kestrune\\Oxel"));

    {
        // What the program itself reads: ANSI text of the string type.
        SqliteSettingsStore store(storePath());
        const auto musicon = store.query(Hive::Machine, music, "musicon");
        const auto current = store.query(Hive::User, "Control Panel\\Appearance", "Current");
        ASSERT_TRUE(musicon && current);
        EXPECT_EQ(musicon->data, QByteArray("False"));
        // The non-ASCII text is stored as ANSI bytes: ß is the single byte `\xdf`, not its two
        // UTF-8 bytes.
        EXPECT_EQ(current->data, QByteArray("Gro\xdf (large)"));
        EXPECT_EQ(store.readDword(Hive::Machine, music, "volume"), 0x20u);
    }

    // Exit code 0 means done and 1 means the key or value was not there. Deleting
    // `SOFTWARE\Kestrune` also removes the music key below it.
    EXPECT_EQ(run({"delete", "HKLM", music, "musicon"}).code, 0);
    EXPECT_EQ(run({"query", "HKLM", music, "musicon"}).code, 1);
    EXPECT_EQ(run({"delete", "HKLM", music, "musicon"}).code, 1);
    EXPECT_EQ(run({"delete", "HKLM", "SOFTWARE\\Kestrune"}).code, 0);
    const Result gone = run({"query", "HKLM", music});
    EXPECT_EQ(gone.code, 1);
    EXPECT_TRUE(gone.err.contains("no key")) << str(gone.err);
}

TEST_F(RegTool, BadCommandLinesAreRefusedWithUsage)
{
    // In order: no command, a query without a hive, an unknown hive, set without data, non-numeric
    // DWORD data, an unsupported type, an empty key for delete, a two-letter drive, an unknown
    // drive type and an unknown command. Each must exit 2 and print usage on stderr.
    const QStringList bad[] = {
        {},
        {"query"},
        {"query", "HKXX", "K"},
        {"set", "HKLM", "K", "v"},
        {"set", "HKLM", "K", "v", "12x", "--type", "REG_DWORD"},
        {"set", "HKLM", "K", "v", "1", "--type", "REG_BINARY"},
        {"delete", "HKLM", ""},
        {"drive", "set", "DD", "/tmp"},
        {"drive", "set", "D", "/tmp", "--type", "floppydisk"},
        {"frobnicate"},
    };
    for (const QStringList &args : bad) {
        const Result r = run(args);
        EXPECT_EQ(r.code, 2) << str(args.join(' '));
        EXPECT_TRUE(r.err.contains("usage:")) << str(args.join(' '));
    }
    EXPECT_EQ(run({"--help"}).code, 0);
}

TEST_F(RegTool, DrivesAreMappedListedAndRemoved)
{
    QDir().mkpath(tmp.filePath("tree"));
    EXPECT_EQ(run({"drive", "set", "d", tmp.filePath("tree")}).code, 0);
    // The folder does not exist: the mapping is still stored and exit is 0, with only a warning on
    // stderr.
    const Result warned = run({"drive", "set", "E:", tmp.filePath("later"), "--type", "fixed"});
    EXPECT_EQ(warned.code, 0);
    EXPECT_TRUE(warned.err.contains("warning")) << str(warned.err);
    // The machine's drives show where the user's map leaves the letter free.
    ASSERT_TRUE(MachineDriveMap::set(tmp.filePath("etc/zorbelle/drives.conf"), 'D', "/var/lib/zorbelle/cd",
                                     DriveType::CdRom));
    ASSERT_TRUE(MachineDriveMap::set(tmp.filePath("etc/zorbelle/drives.conf"), 'F', tmp.path(), DriveType::CdRom));

    const Result list = run({"drive", "list"});
    EXPECT_EQ(list.code, 0);
    // Each list line gives the letter, the type padded to a column, the folder and its source. The
    // machine map's own D is not shown because the user's D holds the letter.
    EXPECT_TRUE(list.out.contains("D:  cdrom     " + tmp.filePath("tree") + "  (drive map)")) << str(list.out);
    EXPECT_TRUE(list.out.contains("F:  cdrom     " + tmp.path() + "  (machine drive map)")) << str(list.out);
    EXPECT_FALSE(list.out.contains("/var/lib/zorbelle/cd")) << str(list.out);
    EXPECT_TRUE(list.out.contains("E:  fixed     " + tmp.filePath("later") + "  (drive map, folder missing)"))
        << str(list.out);
    {
        SqliteSettingsStore store(storePath());
        // The tool writes into the same store that `DriveMap` reads, and both D and E are there.
        const auto e = DriveMap(store).entries();
        ASSERT_EQ(e.size(), 2);
        EXPECT_EQ(e[0].type, DriveType::CdRom);
    }
    EXPECT_EQ(run({"drive", "remove", "E"}).code, 0);
    // A second remove of the same letter finds nothing and exits 1.
    EXPECT_EQ(run({"drive", "remove", "E"}).code, 1);
    EXPECT_FALSE(run({"drive", "list"}).out.contains("E:"));
}

TEST_F(RegTool, KeysAreNamedWithSingleBackslashesAndAMissingKeyIsTheAnswer)
{
    const QString music = "SOFTWARE\\Kestrune\\Oxel\\music";
    ASSERT_EQ(run({"set", "HKLM", music, "musicon", "True"}).code, 0);
    // An empty key, one backslash and two backslashes all mean the hive's root. Output begins with
    // the hive line and never shows a doubled backslash.
    for (const QString root : {"", "\\", "\\\\"}) {
        const Result r = run({"query", "HKLM", root});
        EXPECT_EQ(r.code, 0) << str(root);
        EXPECT_TRUE(r.out.startsWith("HKEY_LOCAL_MACHINE\n")) << str(r.out);
        EXPECT_TRUE(r.out.contains("\nHKEY_LOCAL_MACHINE\\SOFTWARE\n")) << str(r.out);
        EXPECT_FALSE(r.out.contains("\\\\")) << str(r.out);
    }
    // Leading, doubled and trailing backslashes are collapsed before the key is looked up.
    EXPECT_TRUE(run({"query", "HKLM", "\\SOFTWARE\\\\Kestrune\\"}).out.contains(
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Kestrune\\Oxel\n"));

    const struct {
        QStringList args;
        const char *answer;
    } missing[] = {
        {{"query", "HKLM", "SOFTWARE\\Absent", "musicon"}, "no key HKEY_LOCAL_MACHINE\\SOFTWARE\\Absent\n"},
        {{"delete", "HKLM", "SOFTWARE\\Absent", "musicon"}, "no key HKEY_LOCAL_MACHINE\\SOFTWARE\\Absent\n"},
        {{"query", "HKLM", "SOFTWARE\\Absent"}, "no key HKEY_LOCAL_MACHINE\\SOFTWARE\\Absent\n"},
        {{"query", "HKLM", music, "volume"}, "no value \"volume\" in HKEY_LOCAL_MACHINE\\SOFTWARE\\Kestrune\\Oxel\\music\n"},
        {{"delete", "HKLM", music, "volume"}, "no value \"volume\" in HKEY_LOCAL_MACHINE\\SOFTWARE\\Kestrune\\Oxel\\music\n"},
    };
    // A missing key or value exits 1 with exactly one stderr line prefixed by the tool's name.
    // Delete reports a missing value in the same words as query.
    for (const auto &m : missing) {
        const Result r = run(m.args);
        EXPECT_EQ(r.code, 1) << str(m.args.join(' '));
        EXPECT_EQ(r.err, QString("zorbelle-reg: ") + m.answer) << str(m.args.join(' '));
    }
}

TEST_F(RegTool, NamesLongerThanTheRegistryAllowsAreRefused)
{
    // The key limit applies per key name: `Limits\` plus 255 characters is a 262-character path
    // and is still accepted. Names are limited to 16383 characters.
    const QString longKey(256, 'k'), longName(16384, 'v');
    const struct {
        QString key, name;
        int code;
        const char *says;
    } cases[] = {
        {"Limits\\" + longKey.left(255), "v", 0, ""},
        {"Limits\\" + longKey, "v", 2, "longer than 255 characters"},
        {"Limits", longName.left(16383), 0, ""},
        {"Limits", longName, 2, "longer than 16383 characters"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.key.size() << " / " << c.name.size());
        const Result r = run({"set", "HKLM", c.key, c.name, "x"});
        EXPECT_EQ(r.code, c.code) << str(r.err);
        EXPECT_TRUE(r.err.contains(c.says)) << str(r.err);
        // A refused key or name is never created, so querying it afterwards finds nothing and
        // exits 1.
        EXPECT_EQ(run({"query", "HKLM", c.key, c.name}).code, c.code == 0 ? 0 : 1);
    }
}

TEST_F(RegTool, ABusyStoreAnswersBusy)
{
    ASSERT_EQ(run({"set", "HKLM", "SOFTWARE\\Kestrune\\Oxel\\music", "musicon", "True"}).code, 0);
    // A second process holds a write lock on the whole store file for as long as `other` lives.
    LockHolder other(storePath());
    ASSERT_TRUE(other.locked());
    const QStringList commands[] = {
        {"query", "HKLM", "SOFTWARE\\Kestrune\\Oxel\\music", "musicon"},
        {"set", "HKLM", "SOFTWARE\\Kestrune\\Oxel\\music", "musicon", "False"},
    };
    for (const QStringList &args : commands) {
        const Result r = run(args);
        // Both a read and a write must exit 4 with a single "busy" line naming the store, and must
        // not report the key as missing.
        EXPECT_EQ(r.code, 4) << str(args.join(' '));
        EXPECT_TRUE(r.err.startsWith("zorbelle-reg: busy")) << str(r.err);
        EXPECT_TRUE(r.err.contains(storePath())) << str(r.err);
        EXPECT_FALSE(r.err.contains("no key")) << str(r.err);
        EXPECT_EQ(r.err.count('\n'), 1) << str(r.err);
    }
}

TEST_F(RegTool, TextReadsTheSameInTheToolAndInTheProgram)
{
    // Plain ASCII, accented Latin, Cyrillic and CJK texts, plus one more pair of non-ASCII
    // characters; each must survive both directions unchanged.
    const char *texts[] = {"Yakety Sax.mid", "/home/l\u00e9a/M\u00fcsik/K\u00f6ln.mid", "\u0436\u0443\u043a",
                           "\u5b66\u4e60", "\u00c3\u00b6"};
    const QString music = "SOFTWARE\\Kestrune\\Oxel\\music";
    // The installed services are process-wide; they are saved here and put back after each round
    // so that other tests are not affected.
    const Services saved = services();
    for (const char *utf8 : texts) {
        const QString text = QString::fromUtf8(utf8);
        SCOPED_TRACE(utf8);
        // The tool writes, the program reads.
        ASSERT_EQ(run({"set", "HKLM", music, "musicfilename", text}).code, 0);
        {
            SqliteSettingsStore store(storePath());
            Services s;
            s.store = &store;
            // `readregistry` and `writeregistry` go through the installed services, so installing
            // this store makes them read and write the tool's file.
            installServices(s);
            EXPECT_EQ(readregistry(HKEY_LOCAL_MACHINE, kMusicKey, kMusicFileNameValue), text);
            // The program writes, the tool reads.
            writeregistry(HKEY_LOCAL_MACHINE, kSoundInputsKey, kPictureInputValue, text);
            // The saved services are restored while `store` still exists, so the process-wide
            // services never point at a destroyed store.
            installServices(saved);
        }
        // The tool must find, as `REG_SZ`, the text the program wrote through `kSoundInputsKey`
        // and `kPictureInputValue`.
        const Result r = run({"query", "HKLM", "SOFTWARE\\Kestrune\\Oxel\\sound inputs", "picture"});
        EXPECT_TRUE(r.out.contains("picture    REG_SZ    " + text + "\n")) << str(r.out);
    }
}
