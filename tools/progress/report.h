#pragma once
// The grown-ups' progress report: the progress log's rows turned into one
// self-contained HTML page (inline SVG pictures, no scripts, nothing
// fetched) or into CSV for a spreadsheet. The page is well-formed XML as
// well as HTML, so that it can be read back element by element.

#include "platform/store/progresslog.h"

#include <QColor>
#include <QString>
#include <QVector>

namespace progressreport {

// The colour of a share of right answers (0..1) on the page's scale, a
// ramp from dark purple through blue and green to yellow that reads the
// same to colour-blind eyes (lightness rises with the share).
QColor sharecolour(double share);
// The colour of a letter not tried in the period.
QColor untriedcolour();

// The page for `rows` (oldest first), as seen at `nowMsecs`: the letter
// grids cover the 30 days before it, the sentence on top the 7 days
// before it, the charts every day from the first row on.
QString reportpage(const QVector<platform::LoggedAnswer> &rows, qint64 nowMsecs);

// One line per row and a header line: time (local, ISO 8601), window,
// asked, given, right (1 or 0).
QString reportcsv(const QVector<platform::LoggedAnswer> &rows);

// The title of a window's short name as the log keeps it ("key" -> "Type
// a Letter on the Keyboard"); the name itself when unknown.
QString windowtitle(const QString &window);

} // namespace progressreport
