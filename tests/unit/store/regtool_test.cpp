// zorbelle-reg, run as a user runs it, on a store in a temporary data folder.
#include "platform/drives/drives.h"
#include "platform/drives/machinedrivemap.h"
#include "platform/store/sqlitesettingsstore.h"
#include "qtprint.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Result {
    int code;
    QString out, err;
};

class RegTool : public ::testing::Test {
protected:
    Result run(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", tmp.filePath("data"));
        env.insert("XDG_CONFIG_DIRS", tmp.filePath("etc"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZORBELLE_BINARY_DIR "/tools/reg/zorbelle-reg"), args);
        EXPECT_TRUE(p.waitForFinished(30000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    QString storePath() const { return tmp.filePath("data/zorbelle/registry.sqlite3"); }

    QTemporaryDir tmp;
};

} // namespace

TEST_F(RegTool, SetQueryAndDeleteValues)
{
    const QString music = "SOFTWARE\\Kestrune\\Oxel\\music";
    EXPECT_EQ(run({"set", "HKLM", music, "musicon", "False"}).code, 0);
    EXPECT_EQ(run({"set", "hklm", music, "volume", "0x20", "--type", "REG_DWORD"}).code, 0);
    EXPECT_EQ(run({"set", "HKCU", "Control Panel\\Appearance", "Current", QString::fromUtf8("Gro\u00df (large)")}).code, 0);

    const Result one = run({"query", "HKLM", "software\\kestrune\\oxel\\MUSIC", "MUSICON"});
    EXPECT_EQ(one.code, 0) << str(one.err);
    EXPECT_TRUE(one.out.contains("musicon    REG_SZ    False")) << str(one.out);
    const Result all = run({"query", "HKEY_LOCAL_MACHINE", music});
    EXPECT_TRUE(all.out.contains("volume    REG_DWORD    0x20")) << str(all.out);
    EXPECT_TRUE(run({"query", "HKLM", "SOFTWARE\\Kestrune"}).out.contains("HKEY_LOCAL_MACHINE\\SOFTWARE\\Kestrune\\Oxel"));

    {
        // What the program itself reads: ANSI text of the string type.
        SqliteSettingsStore store(storePath());
        EXPECT_EQ(store.query(Hive::Machine, music, "musicon")->data, QByteArray("False"));
        EXPECT_EQ(store.query(Hive::User, "Control Panel\\Appearance", "Current")->data, QByteArray("Gro\xdf (large)"));
        EXPECT_EQ(store.readDword(Hive::Machine, music, "volume"), 0x20u);
    }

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
    const Result warned = run({"drive", "set", "E:", tmp.filePath("later"), "--type", "fixed"});
    EXPECT_EQ(warned.code, 0);
    EXPECT_TRUE(warned.err.contains("warning")) << str(warned.err);
    // The machine's drives show where the user's map leaves the letter free.
    ASSERT_TRUE(MachineDriveMap::set(tmp.filePath("etc/zorbelle/drives.conf"), 'D', "/var/lib/zorbelle/cd",
                                     DriveType::CdRom));
    ASSERT_TRUE(MachineDriveMap::set(tmp.filePath("etc/zorbelle/drives.conf"), 'F', tmp.path(), DriveType::CdRom));

    const Result list = run({"drive", "list"});
    EXPECT_EQ(list.code, 0);
    EXPECT_TRUE(list.out.contains("D:  cdrom     " + tmp.filePath("tree") + "  (drive map)")) << str(list.out);
    EXPECT_TRUE(list.out.contains("F:  cdrom     " + tmp.path() + "  (machine drive map)")) << str(list.out);
    EXPECT_FALSE(list.out.contains("/var/lib/zorbelle/cd")) << str(list.out);
    EXPECT_TRUE(list.out.contains("E:  fixed     " + tmp.filePath("later") + "  (drive map, folder missing)"))
        << str(list.out);
    {
        SqliteSettingsStore store(storePath());
        const auto e = DriveMap(store).entries();
        ASSERT_EQ(e.size(), 2);
        EXPECT_EQ(e[0].type, DriveType::CdRom);
    }
    EXPECT_EQ(run({"drive", "remove", "E"}).code, 0);
    EXPECT_EQ(run({"drive", "remove", "E"}).code, 1);
    EXPECT_FALSE(run({"drive", "list"}).out.contains("E:"));
}
