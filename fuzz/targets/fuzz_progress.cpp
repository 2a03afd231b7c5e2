// The progress log's file: read as zorbelle-progress reads it, turned into
// the page and the CSV. The page must stay well-formed whatever the rows
// hold, so that its text never turns into markup.
#include "fuzzsupport.h"
#include "platform/store/progresslog.h"
#include "progress/report.h"

#include <QXmlStreamReader>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzsupport::clearScratch();
    const QString file = fuzzsupport::scratchFile(QStringLiteral("progress.sqlite3"), fuzzsupport::bytesOf(data, size));
    platform::SqliteProgressLog log(file, platform::SqliteProgressLog::Mode::Read, 0);
    const QVector<platform::LoggedAnswer> rows = log.rows();
    const qint64 now = rows.isEmpty() ? 0 : rows.last().msecs;
    QXmlStreamReader page(progressreport::reportpage(rows, now));
    int elements = 0;
    while (!page.atEnd()) {
        page.readNext();
        if (page.isStartElement()) {
            ++elements;
            FUZZ_CHECK(page.name() != QLatin1String("script"));
        }
    }
    FUZZ_CHECK(!page.hasError());
    FUZZ_CHECK(elements > 0);
    progressreport::reportcsv(rows);
    return 0;
}
