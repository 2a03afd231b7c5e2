// The progress report from a small log: the letter grids' colours, the
// letters taken for others and the sentence on top, read back from the
// page's elements.
#include "report.h"

#include "platform/store/progresslog.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Times are in milliseconds, matching QDateTime::toMSecsSinceEpoch and the offsets passed to add.
constexpr qint64 kMinute = 60 * 1000;
constexpr qint64 kDay = 24 * 60 * kMinute;

// One letter's cell as drawn: the fill of its rect and the text of its share label, e.g. "25%".
struct Cell {
    QString fill, share;
};

struct Page {
    QString summary;
    QStringList gridOrder;
    QHash<QString, QHash<QString, Cell>> grids; // window -> letter -> cell
    QHash<QString, QString> legend;             // share -> fill
    QStringList confusions;                     // "b>d:3"
    int polylinePoints = 0;
    int minuteBars = 0;
    QStringList foreign; // scripts, links and outside references
};

// Walks the page as XML in one pass. Each svg.grid sets the current window, each g.cell points
// cell at that window's entry for its letter, and each g.step sets the legend share; rects and
// share text that follow are credited to them. Any closing g clears both, so a rect outside a cell
// or step is not credited. The page must parse as well-formed XML, otherwise the check at the end
// fails.
Page readpage(const QString &html)
{
    Page page;
    QXmlStreamReader xml(html);
    QString window, letter, legendShare;
    Cell *cell = nullptr;
    bool inSummary = false, inShare = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes at = xml.attributes();
            const QString name = xml.name().toString();
            const QString cls = at.value(QLatin1String("class")).toString();
            if (name == QLatin1String("script") || name == QLatin1String("link") || name == QLatin1String("iframe") ||
                name == QLatin1String("img"))
                page.foreign << name;
            // Any attribute holding an http or https address, or named like an event handler
            // (onclick, onload), counts as a reference outside the page.
            for (const QXmlStreamAttribute &a : at)
                if (a.value().contains(QLatin1String("http:")) || a.value().contains(QLatin1String("https:")) ||
                    a.name().startsWith(QLatin1String("on")))
                    page.foreign << a.name().toString() + QLatin1Char('=') + a.value().toString();
            if (name == QLatin1String("p") && cls == QLatin1String("summary"))
                inSummary = true;
            if (name == QLatin1String("svg") && cls == QLatin1String("grid")) {
                window = at.value(QLatin1String("data-window")).toString();
                page.gridOrder << window;
            }
            if (name == QLatin1String("g") && cls == QLatin1String("cell")) {
                letter = at.value(QLatin1String("data-letter")).toString();
                cell = &page.grids[window][letter];
            }
            if (name == QLatin1String("g") && cls == QLatin1String("step"))
                legendShare = at.value(QLatin1String("data-share")).toString();
            if (name == QLatin1String("rect") && cell)
                cell->fill = at.value(QLatin1String("fill")).toString();
            if (name == QLatin1String("rect") && !legendShare.isEmpty())
                page.legend[legendShare] = at.value(QLatin1String("fill")).toString();
            if (name == QLatin1String("text") && cls == QLatin1String("share") && cell)
                inShare = true;
            if (name == QLatin1String("g") && cls == QLatin1String("confusion"))
                page.confusions << at.value(QLatin1String("data-asked")).toString() + QLatin1Char('>') +
                                       at.value(QLatin1String("data-given")).toString() + QLatin1Char(':') +
                                       at.value(QLatin1String("data-count")).toString();
            if (name == QLatin1String("polyline") && cls == QLatin1String("tries"))
                page.polylinePoints = int(at.value(QLatin1String("points")).split(QLatin1Char(' ')).size());
            if (name == QLatin1String("rect") && cls == QLatin1String("minutes"))
                ++page.minuteBars;
        } else if (xml.isCharacters()) {
            if (inSummary)
                page.summary += xml.text();
            // inShare is only set inside a cell, so cell is non-null whenever text is appended
            // here.
            if (inShare)
                cell->share += xml.text();
        } else if (xml.isEndElement()) {
            const QString name = xml.name().toString();
            // Any closing p or text element ends the capture, whatever its class.
            if (name == QLatin1String("p"))
                inSummary = false;
            if (name == QLatin1String("text"))
                inShare = false;
            if (name == QLatin1String("g")) {
                cell = nullptr;
                legendShare.clear();
            }
        }
    }
    // EXPECT rather than ASSERT, so a page that fails to parse still returns what was read before
    // the error.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
    return page;
}

class ReportTest : public ::testing::Test {
protected:
    // Each test gets a fresh log file in its own temporary directory, opened for writing with the
    // fixed now.
    void SetUp() override
    {
        log = std::make_unique<SqliteProgressLog>(dir.filePath(QStringLiteral("progress.sqlite3")),
                                                  SqliteProgressLog::Mode::Write, now);
    }
    void add(qint64 at, const char *window, const char *asked, const char *given, bool right)
    {
        // The ASSERT returns only from this helper; the test goes on after a failed record.
        ASSERT_TRUE(log->recordAt({QLatin1String(window), QLatin1String(asked), QLatin1String(given), right}, at));
    }

    QTemporaryDir dir;
    // A fixed now keeps the day arithmetic and the 7-day and 40-day windows the same on every run.
    const qint64 now = QDateTime(QDate(2026, 3, 10), QTime(12, 0)).toMSecsSinceEpoch();
    std::unique_ptr<SqliteProgressLog> log;
};

TEST_F(ReportTest, GridsColourEachLetterByItsShareAndTheConfusionsCountWrongLetters)
{
    // Type a Letter: b taken for d three times and right once, a always right.
    for (int i = 0; i < 3; ++i)
        add(now - 2 * kDay + i * kMinute, "key", "B", "D", false);
    // B: 1 right of 4 answers, a share of 0.25.
    add(now - 2 * kDay + 3 * kMinute, "key", "B", "B", true);
    // A: 2 right of 2, a share of 1, which the legend keys as "1".
    add(now - kDay, "key", "A", "A", true);
    add(now - kDay + kMinute, "key", "A", "A", true);
    // An old answer: outside the grids and the confusions.
    add(now - 40 * kDay, "key", "C", "G", false);
    // Find the Common Letter: q taken for p every time.
    for (int i = 0; i < 3; ++i)
        add(now - 10 * kDay + i * kMinute, "common", "Q", "P", false);
    // Answers that are not letters: a spoken command, a sentence.
    add(now - kDay, "listen", "A", "painting", true);
    // The sentence window gets no grid, so only three grids are expected below.
    add(now - kDay, "sentence", "Ann has an ant", "an Ann has ant", false);

    const Page page = readpage(progressreport::reportpage(log->rows(), now));
    EXPECT_TRUE(page.foreign.isEmpty()) << page.foreign.join(QLatin1Char(' ')).toStdString();
    // The expected order is alphabetical, not the order the answers were added (key came first).
    EXPECT_EQ(page.gridOrder, (QStringList{QStringLiteral("common"), QStringLiteral("key"), QStringLiteral("listen")}));

    const auto &key = page.grids.value(QStringLiteral("key"));
    // A grid has a cell for each of the 26 letters, tried or not.
    ASSERT_EQ(key.size(), 26);
    const QString allRight = page.legend.value(QStringLiteral("1")), allWrong = page.legend.value(QStringLiteral("0"));
    const QString untried = page.legend.value(QStringLiteral("none"));
    ASSERT_FALSE(allRight.isEmpty());
    ASSERT_FALSE(allWrong.isEmpty());
    ASSERT_FALSE(untried.isEmpty());
    EXPECT_EQ(key.value(QStringLiteral("A")).fill, allRight);
    EXPECT_EQ(key.value(QStringLiteral("A")).share, QStringLiteral("100%"));
    // A share between the ends takes its colour straight from sharecolour: 1/4 gives
    // sharecolour(0.25).
    EXPECT_EQ(key.value(QStringLiteral("B")).fill, progressreport::sharecolour(0.25).name());
    EXPECT_EQ(key.value(QStringLiteral("B")).share, QStringLiteral("25%"));
    EXPECT_EQ(key.value(QStringLiteral("C")).fill, untried); // only asked 40 days ago
    EXPECT_EQ(key.value(QStringLiteral("Z")).fill, untried);
    EXPECT_EQ(page.grids.value(QStringLiteral("common")).value(QStringLiteral("Q")).fill, allWrong);
    EXPECT_EQ(page.grids.value(QStringLiteral("common")).value(QStringLiteral("A")).fill, untried);

    // Letters are lower case here and only wrong answers count; C taken for G, 40 days old, is
    // left out.
    EXPECT_EQ(page.confusions, (QStringList{QStringLiteral("b>d:3"), QStringLiteral("q>p:3")}));
    // The last 7 days: key's six answers and the two that are not letters.
    EXPECT_EQ(page.summary, QStringLiteral("This week: 8 tries, 4 right. Letters to practise: q, b."));
    // One point and one bar a day, from the first answer's day to today.
    EXPECT_EQ(page.polylinePoints, 41);
    // The oldest answer is 40 days back, so the charts span 40 days plus today: 41.
    EXPECT_EQ(page.minuteBars, 41);
}

TEST_F(ReportTest, AnEmptyLogStillMakesAPage)
{
    // With no rows the page still has a summary, but no grids and no confusions.
    const Page page = readpage(progressreport::reportpage(log->rows(), now));
    EXPECT_EQ(page.summary, QStringLiteral("This week: no tries yet. No letters to practise just now."));
    EXPECT_TRUE(page.gridOrder.isEmpty());
    EXPECT_TRUE(page.confusions.isEmpty());
}

// A row dated far off (a clock set wrong, a damaged file) does not stretch
// the day charts past the days the log keeps.
TEST_F(ReportTest, AnAnswerDatedFarOffKeepsTheChartsToTheDaysKept)
{
    // One row at the epoch, far in the past, and one far in the future; each goes with a recent
    // row.
    const struct {
        const char *name;
        qint64 at;
    } cases[] = {
        {"1970", 0},
        {"year 9000", QDateTime(QDate(9000, 1, 1), QTime(12, 0)).toMSecsSinceEpoch()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QVector<platform::LoggedAnswer> rows = {
            {c.at, {QStringLiteral("key"), QStringLiteral("A"), QStringLiteral("A"), true}},
            {now - kDay, {QStringLiteral("key"), QStringLiteral("B"), QStringLiteral("B"), true}},
        };
        const Page page = readpage(progressreport::reportpage(rows, now));
        // In both cases the charts have exactly kKeepDays entries, however far off the odd row is
        // dated.
        EXPECT_EQ(page.minuteBars, SqliteProgressLog::kKeepDays);
        EXPECT_EQ(page.polylinePoints, SqliteProgressLog::kKeepDays);
    }
}

// How bright a colour looks (relative luminance of its sRGB channels).
double luminance(const QColor &c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); }

// Twenty-one shares from 0% to 100% in 5% steps must each look strictly brighter than the one
// before.
TEST(ReportScale, BrightnessRisesWithTheShareSoTheScaleReadsWithoutHue)
{
    double previous = -1;
    for (int p = 0; p <= 100; p += 5) {
        const double bright = luminance(progressreport::sharecolour(p / 100.0));
        EXPECT_GT(bright, previous) << p << "%";
        previous = bright;
    }
    // All wrong to all right must also span more than 0.6 of the brightness range.
    EXPECT_GT(luminance(progressreport::sharecolour(1)) - luminance(progressreport::sharecolour(0)), 0.6);
}

TEST(ReportCsv, QuotesFieldsThatHoldCommasOrQuotes)
{
    const QVector<LoggedAnswer> rows{
        {QDateTime(QDate(2026, 3, 10), QTime(9, 30)).toMSecsSinceEpoch(),
         {QStringLiteral("sentence"), QStringLiteral("Ann, an ant"), QStringLiteral("say \"hi\""), false}}};
    // SkipEmptyParts drops the empty piece after a trailing newline, so only the header and the
    // one row remain.
    const QStringList lines = progressreport::reportcsv(rows).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("time,window,asked,given,right"));
    // The time is written without a time zone and right as 0. "Ann, an ant" holds a comma, so it
    // is quoted; each quote in say "hi" is doubled and the field quoted.
    EXPECT_EQ(lines[1], QStringLiteral("2026-03-10T09:30:00,sentence,\"Ann, an ant\",\"say \"\"hi\"\"\",0"));
}

} // namespace
