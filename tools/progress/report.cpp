/*
 * Turns the progress log's rows into either one HTML page with inline SVG pictures or CSV text.
 * reportpage makes one pass over the rows. In that pass it fills per-window letter grids, letter
 * totals across windows, a table of letters given in place of others, this week's counts and
 * per-day tries, right answers and time. It then ranks letters to practise, sorts the confusions,
 * orders the grids as the menu does and fills every day up to today. Finally it joins the SVG
 * builders' output into the page. Every text that comes from the log passes through esc. The grids
 * and the legend share sharecolour and untriedcolour, so their colours agree.
 */
#include "report.h"

#include "platform/store/progresslog.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace progressreport {

namespace {

using platform::LoggedAnswer;

// The report windows are fixed 24-hour spans counted back from nowMsecs, not calendar days:
// gridFrom is 30 of them back, weekFrom 7.
constexpr qint64 kMsecsPerDay = 24LL * 60 * 60 * 1000;
constexpr int kGridDays = 30;
constexpr int kWeekDays = 7;
// A letter is one to practise after this many tries with fewer right.
constexpr int kPractiseTries = 3;
// A letter is listed to practise when its right share is below this value with at least
// kPractiseTries tries. For example, 2 of 3 right (0.67) is listed, but 3 of 4 (exactly 0.75) is
// not.
constexpr double kPractiseShare = 0.75;
// Only the three worst letters reach the summary, and only the eight most frequent confusions are
// drawn.
constexpr int kPractiseLetters = 3;
constexpr int kConfusionRows = 8;
// Longer pauses between two answers are not counted as time spent.
constexpr qint64 kLongestPauseMsecs = 5 * 60 * 1000;

// Chart colours from the Okabe-Ito set, told apart by colour-blind eyes;
// the two lines differ in dash as well.
const char kTriesColour[] = "#0072b2";
// The hits colour is also used for the bars of the confusion chart.
const char kHitsColour[] = "#e69f00";
const char kTimeColour[] = "#009e73";

// The windows in the order of the main menu's activities.
const char *const kWindowOrder[][2] = {
    {"common", "Find The Common Letter"},
    {"spelling1", "Match the Letter To the Letter"},
    {"letpic", "Match the Letter to the Picture"},
    {"pictoletter", "Match the Picture to the Letter"},
    {"key", "Type a Letter on the Keyboard"},
    {"catch", "Catch the Letter"},
    {"listen", "Listen and Speak"},
    {"sentence", "Build a Sentence"},
};

// Text for the page: escaped, and characters that no HTML or XML text may
// hold (control characters, non-characters) shown as U+FFFD.
QString esc(const QString &s)
{
    // Replaces C0 control characters other than tab, LF and CR, and U+FFFE and U+FFFF, with U+FFFD
    // before HTML-escaping. This keeps log text from making the page unreadable as XML. The check
    // works on UTF-16 code units, so surrogate pairs pass through unchanged.
    QString clean = s;
    for (QChar &c : clean) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xfffe || u == 0xffff)
            c = QChar(0xfffd);
    }
    return clean.toHtmlEscaped();
}

// The letter index 0..25 of a one-letter answer, or -1.
int letterindex(const QString &s)
{
    // Only a single UTF-16 unit counts, and it is uppercased first: "b" and "B" both give 1, while
    // "", "ab" or "é" give -1.
    if (s.size() != 1)
        return -1;
    const char16_t c = s.at(0).toUpper().unicode();
    return c >= u'A' && c <= u'Z' ? int(c - u'A') : -1;
}

// Uses the local date, so day boundaries follow the machine's time zone.
QDate dayof(qint64 msecs) { return QDateTime::fromMSecsSinceEpoch(msecs).date(); }

// A window's position in the menu order. Unknown windows all get the table size (8), so they sort
// after every known one.
int windowrank(const QString &window)
{
    for (int i = 0; i < int(std::size(kWindowOrder)); ++i)
        if (window == QLatin1String(kWindowOrder[i][0]))
            return i;
    return int(std::size(kWindowOrder));
}

// The caller must ensure tries is not zero. The result is rounded: 2 of 3 gives "67%".
QString percent(int right, int tries) { return QStringLiteral("%1%").arg(qRound(100.0 * right / tries)); }

// Dark text on light cells, white on dark ones.
QString textcolour(const QColor &fill)
{
    // Weights the sRGB components by their share of luminance, without linearising. The yellow end
    // gives about 0.87 and takes dark text, the purple start about 0.08 and takes white, and the
    // untried grey about 0.89 and takes dark.
    const double luminance = 0.2126 * fill.redF() + 0.7152 * fill.greenF() + 0.0722 * fill.blueF();
    return luminance > 0.45 ? QStringLiteral("#1a1a1a") : QStringLiteral("#ffffff");
}

// right only grows together with tries, so it never exceeds tries.
struct LetterCount {
    int tries = 0;
    int right = 0;
};

// One window's counts, indexed 0..25 by letterindex.
struct Grid {
    QString window;
    LetterCount letters[26];
};

// Lays out 26 cells in 13 columns and two rows, A to M on top and N to Z below, each 70 by 82
// including the gap. N (i = 13) sits at 0,82, and the whole picture is 910 by 164. The data-
// attributes carry the raw counts so that the page can be read back.
QString gridsvg(const Grid &g)
{
    constexpr int kCell = 64, kHigh = 76, kGap = 6, kColumns = 13;
    const int width = kColumns * (kCell + kGap);
    const int height = 2 * (kHigh + kGap);
    QString svg = QStringLiteral("<svg class=\"grid\" data-window=\"%1\" xmlns=\"http://www.w3.org/2000/svg\" "
                                 "width=\"%2\" height=\"%3\" viewBox=\"0 0 %2 %3\" role=\"img\" "
                                 "aria-label=\"%4\">\n")
                      .arg(esc(g.window))
                      .arg(width)
                      .arg(height)
                      .arg(esc(windowtitle(g.window)));
    for (int i = 0; i < 26; ++i) {
        const LetterCount &c = g.letters[i];
        const int x = (i % kColumns) * (kCell + kGap), y = (i / kColumns) * (kHigh + kGap);
        // An untried cell gets grey and a dash instead of a percent, which also avoids dividing by
        // zero.
        const QColor fill = c.tries ? sharecolour(double(c.right) / c.tries) : untriedcolour();
        const QString ink = textcolour(fill);
        const QChar capital(u'A' + i), small(u'a' + i);
        const QString share = c.tries ? percent(c.right, c.tries) : QStringLiteral("\u2013");
        const QString tip = c.tries ? QStringLiteral("%1: %2 of %3 right").arg(capital).arg(c.right).arg(c.tries)
                                    : QStringLiteral("%1: not tried").arg(capital);
        svg += QStringLiteral("<g class=\"cell\" data-letter=\"%1\" data-tries=\"%2\" data-right=\"%3\">"
                              "<title>%4</title>"
                              "<rect x=\"%5\" y=\"%6\" width=\"%7\" height=\"%8\" rx=\"8\" fill=\"%9\"/>")
                   .arg(capital)
                   .arg(c.tries)
                   .arg(c.right)
                   .arg(esc(tip))
                   .arg(x)
                   .arg(y)
                   .arg(kCell)
                   .arg(kHigh)
                   .arg(fill.name());
        svg += QStringLiteral("<text class=\"letter\" x=\"%1\" y=\"%2\" font-size=\"34\" font-weight=\"bold\" "
                              "text-anchor=\"middle\" fill=\"%3\">%4%5</text>")
                   .arg(x + kCell / 2)
                   .arg(y + 42)
                   .arg(ink)
                   .arg(capital)
                   .arg(small);
        svg += QStringLiteral("<text class=\"share\" x=\"%1\" y=\"%2\" font-size=\"16\" text-anchor=\"middle\" "
                              "fill=\"%3\">%4</text></g>\n")
                   .arg(x + kCell / 2)
                   .arg(y + 66)
                   .arg(ink)
                   .arg(share);
    }
    return svg + QStringLiteral("</svg>\n");
}

// Draws eleven boxes for 0% to 100% in steps of 10, each 60 wide, then a grey "not tried" box at x
// = 664 that is 56 wide. The total width is (10 + 2) * 60 = 720.
QString legendsvg()
{
    constexpr int kStep = 10, kWide = 60, kHigh = 26;
    QString svg = QStringLiteral("<svg class=\"legend\" xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                 "height=\"%2\" role=\"img\" aria-label=\"colour scale\">\n")
                      .arg((100 / kStep + 2) * kWide)
                      .arg(kHigh + 22);
    for (int p = 0; p <= 100; p += kStep) {
        const int x = (p / kStep) * kWide;
        svg += QStringLiteral("<g class=\"step\" data-share=\"%1\"><rect x=\"%2\" y=\"0\" width=\"%3\" height=\"%4\" "
                              "fill=\"%5\"/><text x=\"%6\" y=\"%7\" font-size=\"14\" text-anchor=\"middle\">%8%</text></g>\n")
                   .arg(p / 100.0)
                   .arg(x)
                   .arg(kWide)
                   .arg(kHigh)
                   .arg(sharecolour(p / 100.0).name())
                   .arg(x + kWide / 2)
                   .arg(kHigh + 17)
                   .arg(p);
    }
    const int x = (100 / kStep + 1) * kWide + 4;
    svg += QStringLiteral("<g class=\"step\" data-share=\"none\"><rect x=\"%1\" y=\"0\" width=\"%2\" height=\"%3\" "
                          "fill=\"%4\"/><text x=\"%5\" y=\"%6\" font-size=\"14\" text-anchor=\"middle\">not tried</text></g>\n")
               .arg(x)
               .arg(kWide - 4)
               .arg(kHigh)
               .arg(untriedcolour().name())
               .arg(x + kWide / 2)
               .arg(kHigh + 17);
    return svg + QStringLiteral("</svg>\n");
}

struct Confusion {
    QString asked, given;
    int count = 0;
};

// Expects the list sorted by count, highest first, because the first count sets the longest bar
// (420). Bars scale by integer division with an 8-pixel minimum. With a highest count of 10, a
// count of 3 gives 126; a count of 1 out of 100 gives 4, raised to 8. An empty list still gets one
// row of height.
QString confusionsvg(const QVector<Confusion> &list)
{
    constexpr int kRow = 56;
    const int most = list.isEmpty() ? 1 : list.first().count;
    QString svg = QStringLiteral("<svg class=\"confusions\" xmlns=\"http://www.w3.org/2000/svg\" width=\"910\" "
                                 "height=\"%1\" role=\"img\" aria-label=\"letters taken for others\">\n")
                      .arg(std::max(1, int(list.size())) * kRow);
    for (int i = 0; i < list.size(); ++i) {
        const Confusion &c = list[i];
        const int y = i * kRow;
        const int bar = std::max(8, 420 * c.count / most);
        svg += QStringLiteral("<g class=\"confusion\" data-asked=\"%1\" data-given=\"%2\" data-count=\"%3\">"
                              "<text x=\"30\" y=\"%4\" font-size=\"40\" font-weight=\"bold\" text-anchor=\"middle\">%1</text>"
                              "<text x=\"150\" y=\"%5\" font-size=\"18\" text-anchor=\"middle\">was answered</text>"
                              "<text x=\"270\" y=\"%4\" font-size=\"40\" font-weight=\"bold\" text-anchor=\"middle\">%2</text>"
                              "<rect x=\"320\" y=\"%6\" width=\"%7\" height=\"30\" rx=\"4\" fill=\"%8\"/>"
                              "<text x=\"%9\" y=\"%5\" font-size=\"18\">%3 %10</text></g>\n")
                   .arg(esc(c.asked), esc(c.given))
                   .arg(c.count)
                   .arg(y + 44)
                   .arg(y + 36)
                   .arg(y + 14)
                   .arg(bar)
                   .arg(QLatin1String(kHitsColour))
                   .arg(320 + bar + 10)
                   .arg(c.count == 1 ? QStringLiteral("time") : QStringLiteral("times"));
    }
    return svg + QStringLiteral("</svg>\n");
}

// One local calendar day's tries, right answers and counted time between answers.
struct Day {
    int tries = 0;
    int right = 0;
    qint64 spentMsecs = 0;
};

// A chart of one or two series per day: lines (class "tries" and
// "hits") or bars (class "minutes").
// The first and the last day under a chart's time axis, from `left` to
// `right`.
QString dayRange(const QVector<QDate> &days, int left, int right, int y)
{
    // Labels the first and last day at the two ends of the axis, and nothing when there are no
    // days.
    if (days.isEmpty())
        return {};
    return QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"14\">%3</text>"
                          "<text x=\"%4\" y=\"%2\" font-size=\"14\" text-anchor=\"end\">%5</text>\n")
        .arg(left)
        .arg(y)
        .arg(days.first().toString(QStringLiteral("d MMM")))
        .arg(right)
        .arg(days.last().toString(QStringLiteral("d MMM")));
}

// The vertical scale is the most tries on one day, at least 1. Right answers never exceed tries,
// so both lines fit. Days are spread by integer division: with 31 days across 840 pixels, day i
// sits at 50 + 28·i, and a single day is centred. With a most of 20, a value of 5 gives y = 20 +
// 200 − 50 = 170.
QString linechart(const QVector<QDate> &days, const QVector<Day> &values)
{
    constexpr int kWidth = 910, kHeight = 260, kLeft = 50, kBottom = 40, kTop = 20;
    int most = 1;
    for (const Day &d : values)
        most = std::max(most, d.tries);
    const int plotW = kWidth - kLeft - 20, plotH = kHeight - kBottom - kTop;
    auto px = [&](int i) { return kLeft + (days.size() > 1 ? plotW * i / (days.size() - 1) : plotW / 2); };
    auto py = [&](int v) { return kTop + plotH - plotH * v / most; };
    QString triesPoints, hitsPoints;
    for (int i = 0; i < days.size(); ++i) {
        triesPoints += QStringLiteral("%1,%2 ").arg(px(i)).arg(py(values[i].tries));
        hitsPoints += QStringLiteral("%1,%2 ").arg(px(i)).arg(py(values[i].right));
    }
    QString svg = QStringLiteral("<svg class=\"perday\" xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                                 "role=\"img\" aria-label=\"tries and right answers per day\">\n")
                      .arg(kWidth)
                      .arg(kHeight);
    svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#888\"/>"
                          "<line x1=\"%1\" y1=\"%4\" x2=\"%1\" y2=\"%2\" stroke=\"#888\"/>"
                          "<text x=\"%5\" y=\"%6\" font-size=\"14\" text-anchor=\"end\">%7</text>"
                          "<text x=\"%5\" y=\"%2\" font-size=\"14\" text-anchor=\"end\">0</text>\n")
               .arg(kLeft)
               .arg(kTop + plotH)
               .arg(kLeft + plotW)
               .arg(kTop)
               .arg(kLeft - 6)
               .arg(kTop + 5)
               .arg(most);
    // The right-answers line is dashed so that the two series differ without colour.
    svg += QStringLiteral("<polyline class=\"tries\" points=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"3\"/>\n"
                          "<polyline class=\"hits\" points=\"%3\" fill=\"none\" stroke=\"%4\" stroke-width=\"3\" "
                          "stroke-dasharray=\"8 4\"/>\n")
               .arg(triesPoints.trimmed(), QLatin1String(kTriesColour), hitsPoints.trimmed(), QLatin1String(kHitsColour));
    svg += dayRange(days, kLeft, kLeft + plotW, kTop + plotH + 20);
    // A small key below the axis: a solid line labelled "tries" and a dashed one labelled "right".
    svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"%4\" stroke-width=\"3\"/>"
                          "<text x=\"%5\" y=\"%6\" font-size=\"15\">tries</text>"
                          "<line x1=\"%7\" y1=\"%2\" x2=\"%8\" y2=\"%2\" stroke=\"%9\" stroke-width=\"3\" stroke-dasharray=\"8 4\"/>"
                          "<text x=\"%10\" y=\"%6\" font-size=\"15\">right</text>\n")
               .arg(kLeft + 200)
               .arg(kHeight - 8)
               .arg(kLeft + 240)
               .arg(QLatin1String(kTriesColour))
               .arg(kLeft + 246)
               .arg(kHeight - 3)
               .arg(kLeft + 320)
               .arg(kLeft + 360)
               .arg(QLatin1String(kHitsColour))
               .arg(kLeft + 366);
    return svg + QStringLiteral("</svg>\n");
}

// The top of the scale is the busiest day's time rounded up to whole minutes, so no bar goes past
// it; 90 seconds gives a 2-minute top. Each bar takes 70% of its day's slot, leaving 15% on each
// side. With 30 days, the slot is 28 pixels and the bar is 19.6 pixels wide starting at 54.2 +
// 28·i.
QString timechart(const QVector<QDate> &days, const QVector<Day> &values)
{
    constexpr int kWidth = 910, kHeight = 220, kLeft = 50, kBottom = 30, kTop = 20;
    int most = 1;
    for (const Day &d : values)
        most = std::max(most, int((d.spentMsecs + 59999) / 60000));
    const int plotW = kWidth - kLeft - 20, plotH = kHeight - kBottom - kTop;
    // Keeping at least one slot avoids dividing by zero, although reportpage only calls this with
    // days present.
    const int n = std::max(1, int(days.size()));
    const double slot = double(plotW) / n;
    QString svg = QStringLiteral("<svg class=\"timespent\" xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                                 "role=\"img\" aria-label=\"minutes spent per day\">\n"
                                 "<line x1=\"%3\" y1=\"%4\" x2=\"%5\" y2=\"%4\" stroke=\"#888\"/>"
                                 "<text x=\"%6\" y=\"%7\" font-size=\"14\" text-anchor=\"end\">%8 min</text>\n")
                      .arg(kWidth)
                      .arg(kHeight)
                      .arg(kLeft)
                      .arg(kTop + plotH)
                      .arg(kLeft + plotW)
                      .arg(kLeft + 40)
                      .arg(kTop - 4)
                      .arg(most);
    for (int i = 0; i < days.size(); ++i) {
        const double minutes = values[i].spentMsecs / 60000.0;
        const int h = int(std::lround(plotH * minutes / most));
        svg += QStringLiteral("<rect class=\"minutes\" data-day=\"%1\" data-minutes=\"%2\" x=\"%3\" y=\"%4\" "
                              "width=\"%5\" height=\"%6\" fill=\"%7\"><title>%8: %2 min</title></rect>\n")
                   .arg(days[i].toString(Qt::ISODate))
                   .arg(qRound(minutes))
                   .arg(kLeft + slot * i + slot * 0.15, 0, 'f', 1)
                   .arg(kTop + plotH - h)
                   .arg(slot * 0.7, 0, 'f', 1)
                   .arg(h)
                   .arg(QLatin1String(kTimeColour))
                   .arg(days[i].toString(QStringLiteral("d MMM")));
    }
    svg += dayRange(days, kLeft, kLeft + plotW, kTop + plotH + 20);
    return svg + QStringLiteral("</svg>\n");
}

// Quotes a field only when it holds a comma, a quote, CR or LF, doubling any quotes inside: a"b
// becomes "a""b".
QString csvfield(const QString &s)
{
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n')) &&
        !s.contains(QLatin1Char('\r')))
        return s;
    return QLatin1Char('"') + QString(s).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

// Scales the clamped share to 0..4 and blends the two stops around it. The segment index is capped
// at 3, so a share of 1.0 uses stops 3 and 4 with f = 1 and lands exactly on yellow. For example,
// 0.6 gives t = 2.4, i = 2, f = 0.4, and red = 33 + 61·0.4 ≈ 57.
QColor sharecolour(double share)
{
    // Viridis at five stops, straight lines between them.
    static const QColor stops[] = {QColor(0x44, 0x01, 0x54), QColor(0x3b, 0x52, 0x8b), QColor(0x21, 0x91, 0x8c),
                                   QColor(0x5e, 0xc9, 0x62), QColor(0xfd, 0xe7, 0x25)};
    constexpr int last = int(std::size(stops)) - 1;
    const double t = std::clamp(share, 0.0, 1.0) * last;
    const int i = std::min(last - 1, int(t));
    const double f = t - i;
    const QColor &a = stops[i], &b = stops[i + 1];
    auto mix = [f](int x, int y) { return int(std::lround(x + (y - x) * f)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

QColor untriedcolour() { return QColor(0xe4, 0xe4, 0xe4); }

// A linear search of the menu table. An unknown name is returned as it is, and callers escape it.
QString windowtitle(const QString &window)
{
    for (const auto &w : kWindowOrder)
        if (window == QLatin1String(w[0]))
            return QString::fromLatin1(w[1]);
    return window;
}

// Per-day counts and time cover every row given. The week sentence and the grids only count rows
// from their window up to nowMsecs, so rows after nowMsecs reach the charts but not those two.
QString reportpage(const QVector<LoggedAnswer> &rows, qint64 nowMsecs)
{
    const qint64 gridFrom = nowMsecs - kGridDays * kMsecsPerDay;
    const qint64 weekFrom = nowMsecs - kWeekDays * kMsecsPerDay;

    // The letter grids and the confusions: the last 30 days.
    QMap<QString, Grid> grids;
    LetterCount all[26];
    QHash<QString, Confusion> confusions;
    int weekTries = 0, weekRight = 0;
    QMap<QDate, Day> perDay;
    // Time spent adds the gap to the previous row only when both fall on the same local day and
    // the gap is at most five minutes. Answers at 10:00, 10:02 and 10:20 give two minutes, and a
    // gap across midnight is dropped.
    qint64 previous = -1;
    for (const LoggedAnswer &row : rows) {
        const platform::Answer &a = row.answer;
        Day &day = perDay[dayof(row.msecs)];
        ++day.tries;
        day.right += a.right ? 1 : 0;
        if (previous >= 0 && dayof(previous) == dayof(row.msecs) && row.msecs - previous <= kLongestPauseMsecs)
            day.spentMsecs += row.msecs - previous;
        previous = row.msecs;
        if (row.msecs >= weekFrom && row.msecs <= nowMsecs) {
            ++weekTries;
            weekRight += a.right ? 1 : 0;
        }
        // Grids and confusions use only the last 30 days, and only answers whose asked value is a
        // single letter.
        if (row.msecs < gridFrom || row.msecs > nowMsecs)
            continue;
        const int asked = letterindex(a.asked);
        if (asked < 0)
            continue;
        // QMap creates an empty grid on first use, so the window name is filled in here.
        Grid &g = grids[a.window];
        g.window = a.window;
        ++g.letters[asked].tries;
        ++all[asked].tries;
        if (a.right) {
            ++g.letters[asked].right;
            ++all[asked].right;
        }
        const int given = letterindex(a.given);
        // Counts a confusion only for a wrong answer that is a different letter. An answer in the
        // other case of the same letter is not counted. The key is the lower-case pair, such as
        // "bd" for b answered as d.
        if (!a.right && given >= 0 && given != asked) {
            const QString askedText(QChar(u'a' + asked)), givenText(QChar(u'a' + given));
            Confusion &c = confusions[askedText + givenText];
            c.asked = askedText;
            c.given = givenText;
            ++c.count;
        }
    }

    // Letters to practise: tried a few times, mostly missed, worst first.
    QVector<int> practise;
    // Candidates come from the totals across all windows. The sort puts the lowest share first
    // and, on a tie, the letter with more tries.
    for (int i = 0; i < 26; ++i)
        if (all[i].tries >= kPractiseTries && double(all[i].right) / all[i].tries < kPractiseShare)
            practise.push_back(i);
    std::sort(practise.begin(), practise.end(), [&](int x, int y) {
        const double sx = double(all[x].right) / all[x].tries, sy = double(all[y].right) / all[y].tries;
        return sx != sy ? sx < sy : all[x].tries > all[y].tries;
    });
    if (practise.size() > kPractiseLetters)
        practise.resize(kPractiseLetters);
    QStringList practiseLetters;
    for (int i : practise)
        practiseLetters << QString(QChar(u'a' + i));

    QString summary = weekTries ? QStringLiteral("This week: %1 %2, %3 right.")
                                      .arg(weekTries)
                                      .arg(weekTries == 1 ? QStringLiteral("try") : QStringLiteral("tries"))
                                      .arg(weekRight)
                                : QStringLiteral("This week: no tries yet.");
    summary += practiseLetters.isEmpty() ? QStringLiteral(" No letters to practise just now.")
                                         : QStringLiteral(" Letters to practise: %1.").arg(practiseLetters.join(QStringLiteral(", ")));

    // Sorts by count, highest first, then alphabetically by asked and given letter, so that equal
    // counts come out in a fixed order before the list is cut to eight.
    QVector<Confusion> confusionList = confusions.values().toVector();
    std::sort(confusionList.begin(), confusionList.end(), [](const Confusion &x, const Confusion &y) {
        if (x.count != y.count)
            return x.count > y.count;
        return x.asked != y.asked ? x.asked < y.asked : x.given < y.given;
    });
    if (confusionList.size() > kConfusionRows)
        confusionList.resize(kConfusionRows);

    // The QMap yields grids in name order. The stable sort then puts them in menu order and leaves
    // unknown windows alphabetical at the end.
    QVector<Grid> gridList = grids.values().toVector();
    std::stable_sort(gridList.begin(), gridList.end(),
                     [](const Grid &x, const Grid &y) { return windowrank(x.window) < windowrank(y.window); });

    // Every day from the first answer to today, days without answers too;
    // at most as many days as the log keeps, so that a row with a date far
    // off (a clock set wrong, a damaged file) cannot stretch the charts.
    QVector<QDate> days;
    QVector<Day> dayValues;
    // The range ends at the later of the newest row's day and today, so the charts always reach
    // today. It starts no earlier than kKeepDays − 1 days before that end. Days without answers
    // get a zeroed Day from value().
    if (!perDay.isEmpty()) {
        const QDate last = std::max(perDay.lastKey(), dayof(nowMsecs));
        const QDate first = std::max(perDay.firstKey(), last.addDays(1 - platform::SqliteProgressLog::kKeepDays));
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            days << d;
            dayValues << perDay.value(d);
        }
    }

    // The time the page was made, shown in local time.
    const QString made = QDateTime::fromMSecsSinceEpoch(nowMsecs).toString(QStringLiteral("d MMMM yyyy, HH:mm"));
    // The Content-Security-Policy blocks every load except the inline style, so the page fetches
    // nothing.
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\"/>\n"
        "<title>Zorbelle progress report</title>\n<style>\n"
        "body { font-family: sans-serif; margin: 2em auto; max-width: 940px; color: #1a1a1a; background: #fff; }\n"
        "h1 { font-size: 1.6em; margin-bottom: 0.2em; }\n"
        "p.summary { font-size: 1.6em; font-weight: bold; margin: 0.6em 0 1em; }\n"
        "h2 { font-size: 1.3em; margin-top: 1.6em; }\n h3 { font-size: 1.1em; margin: 1em 0 0.3em; }\n"
        "p.note { color: #444; }\n svg text { font-family: sans-serif; }\n"
        "</style>\n</head>\n<body>\n");
    html += QStringLiteral("<h1>Zorbelle progress report</h1>\n<p class=\"note\">Made %1 from the answers kept on this "
                           "computer. Nothing was sent anywhere.</p>\n")
                .arg(esc(made));
    html += QStringLiteral("<p class=\"summary\">%1</p>\n").arg(esc(summary));

    html += QStringLiteral("<h2>Letters in the last 30 days</h2>\n<p class=\"note\">Each letter shows how often it was "
                           "answered right: the lighter the colour, the more often right; grey letters were not "
                           "asked.</p>\n");
    html += legendsvg();
    // The legend appears even when no grid follows it.
    if (gridList.isEmpty())
        html += QStringLiteral("<p>No letters were asked in the last 30 days.</p>\n");
    for (const Grid &g : gridList)
        html += QStringLiteral("<h3>%1</h3>\n").arg(esc(windowtitle(g.window))) + gridsvg(g);

    html += QStringLiteral("<h2>Letters taken for others</h2>\n");
    if (confusionList.isEmpty())
        html += QStringLiteral("<p>No letter was taken for another in the last 30 days.</p>\n");
    else
        html += QStringLiteral("<p class=\"note\">The letter asked, the letter given instead, and how often.</p>\n") +
                confusionsvg(confusionList);

    html += QStringLiteral("<h2>Tries and right answers per day</h2>\n");
    html += days.isEmpty() ? QStringLiteral("<p>No answers kept yet.</p>\n") : linechart(days, dayValues);
    html += QStringLiteral("<h2>Time spent per day</h2>\n<p class=\"note\">Minutes between answers; pauses of more "
                           "than five minutes are left out.</p>\n");
    html += days.isEmpty() ? QStringLiteral("<p>No answers kept yet.</p>\n") : timechart(days, dayValues);
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

// Writes every row given, with no date filtering. Each text field goes through csvfield, and the
// answer's right flag becomes 1 or 0.
QString reportcsv(const QVector<LoggedAnswer> &rows)
{
    QString out = QStringLiteral("time,window,asked,given,right\n");
    for (const LoggedAnswer &row : rows) {
        const platform::Answer &a = row.answer;
        out += QStringLiteral("%1,%2,%3,%4,%5\n")
                   .arg(QDateTime::fromMSecsSinceEpoch(row.msecs).toString(Qt::ISODate), csvfield(a.window),
                        csvfield(a.asked), csvfield(a.given), a.right ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return out;
}

} // namespace progressreport
