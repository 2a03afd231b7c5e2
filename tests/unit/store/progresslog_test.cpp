// The progress log on disk: rows kept across opens with their text as
// given, old rows dropped at opening, and a log that cannot be written
// costing one line on stderr.
#include "platform/store/progresslog.h"
#include "support/capturestderr.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::captureStderr;

namespace {

// One day in milliseconds: 24 × 60 × 60 × 1000 = 86,400,000.
constexpr qint64 kDay = 24LL * 60 * 60 * 1000;
// A fixed "now" in milliseconds, passed to the log as its clock, so pruning does not depend on the
// real time.
constexpr qint64 kNow = 1'800'000'000'000LL;

TEST(ProgressLog, KeepsRowsAcrossOpensInWalModeWithTheirTextAsGiven)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zorbelle/progress.sqlite3"));
    // The apostrophe and the SQL-like text must come back unchanged, showing that answers are
    // stored as data.
    const Answer quoted{QStringLiteral("sentence"), QStringLiteral("Ann's ant"), QStringLiteral("x'); DROP TABLE answers;--"), false};
    {
        // The writer lives in its own scope and is closed before the reader opens the same file.
        SqliteProgressLog log(path, SqliteProgressLog::Mode::Write, kNow);
        ASSERT_TRUE(log.isOpen());
        EXPECT_EQ(log.journalMode(), QStringLiteral("wal"));
        ASSERT_TRUE(log.recordAt({QStringLiteral("key"), QStringLiteral("B"), QStringLiteral("D"), false}, kNow - 2 * kDay));
        ASSERT_TRUE(log.recordAt(quoted, kNow));
        ASSERT_TRUE(log.recordAt({QStringLiteral("key"), QStringLiteral("B"), QStringLiteral("B"), true}, kNow - kDay));
    }
    SqliteProgressLog log(path, SqliteProgressLog::Mode::Read);
    const QVector<LoggedAnswer> rows = log.rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].msecs, kNow - 2 * kDay); // oldest first
    EXPECT_EQ(rows[0].answer.given, QStringLiteral("D"));
    EXPECT_FALSE(rows[0].answer.right);
    EXPECT_TRUE(rows[1].answer.right);
    EXPECT_EQ(rows[2].answer.window, quoted.window);
    EXPECT_EQ(rows[2].answer.asked, quoted.asked);
    EXPECT_EQ(rows[2].answer.given, quoted.given);
    // `rows(since)` includes a row stamped exactly at `since`: the rows at kNow − kDay and kNow
    // count, and the one at kNow − 2·kDay does not.
    EXPECT_EQ(log.rows(kNow - kDay).size(), 2);
}

TEST(ProgressLog, OpeningToWriteDropsRowsOlderThanFourHundredDays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("progress.sqlite3"));
    {
        SqliteProgressLog log(path, SqliteProgressLog::Mode::Write, kNow);
        // Ages are 401 days, 400 days plus 1 ms, 399 days and 0 days before kNow. The first two
        // lie beyond the 400-day cut and are dropped when a writer opens at kNow.
        for (int days : {401, 400, 399, 0})
            ASSERT_TRUE(log.recordAt({QStringLiteral("key"), QString::number(days), QString(), true},
                                     kNow - days * kDay - (days == 400 ? 1 : 0)));
    }
    // Reading a year later drops nothing.
    EXPECT_EQ(SqliteProgressLog(path, SqliteProgressLog::Mode::Read).rows().size(), 4);
    SqliteProgressLog log(path, SqliteProgressLog::Mode::Write, kNow);
    QStringList kept;
    for (const LoggedAnswer &row : log.rows())
        kept << row.answer.asked;
    EXPECT_EQ(kept, (QStringList{QStringLiteral("399"), QStringLiteral("0")}));
    EXPECT_TRUE(log.clear());
    EXPECT_TRUE(log.rows().isEmpty());
}

TEST(ProgressLog, ALogThatCannotBeWrittenSaysSoOnceAndNothingElse)
{
    QTemporaryDir dir;
    // The log's folder is a file: nothing can be created there.
    QFile blocker(dir.filePath(QStringLiteral("zorbelle")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath(QStringLiteral("zorbelle/progress.sqlite3"));
    bool recorded = true;
    // Everything written to stderr inside the lambda is captured: one failed open and six failed
    // writes must produce exactly one line, naming the path.
    const QString err = captureStderr([&] {
        SqliteProgressLog log(path);
        EXPECT_FALSE(log.isOpen());
        for (int i = 0; i < 3; ++i) {
            log.record({QStringLiteral("key"), QStringLiteral("A"), QStringLiteral("A"), true});
            // Because of `&&`, `recorded` stays false after the first refused write.
            recorded = recorded && log.recordAt({QStringLiteral("key"), QStringLiteral("A"), QStringLiteral("B"), false}, kNow);
        }
        EXPECT_TRUE(log.rows().isEmpty());
    });
    EXPECT_FALSE(recorded);
    EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(path)) << err.toStdString();

    // Reading a log that is not there creates nothing.
    const QString missing = dir.filePath(QStringLiteral("none.sqlite3"));
    // Read mode on a missing file must fail without creating it.
    EXPECT_FALSE(SqliteProgressLog(missing, SqliteProgressLog::Mode::Read).isOpen());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

} // namespace
