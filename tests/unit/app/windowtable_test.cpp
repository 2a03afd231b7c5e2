// The program's window table: one row a window, each window made under its
// row's id, and every window the sources name by its id has a row.
#include "app/programwindows.h"
#include "shell/windowtable.h"
#include "support/appfixture.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

class WindowTable : public testing_support::AppFixture {};

TEST_F(WindowTable, EachWindowIsMadeUnderItsRowsIdAndNoIdHasTwoRows)
{
    QSet<QString> ids;
    for (const shell::WindowRow &row : shell::windowrows()) {
        EXPECT_FALSE(ids.contains(row.name())) << "two rows for " << qPrintable(row.name());
        ids.insert(row.name());
        shell::ProgramWindow &w = shell::window(row.id);
        EXPECT_EQ(w.objectName(), row.name());
        EXPECT_EQ(shell::existingwindow(row.id), &w);
    }
    EXPECT_EQ(ids.size(), app::programwindowrows().size());
}

TEST_F(WindowTable, AnIdWithoutARowIsAFaultOfTheProgram)
{
    EXPECT_THROW(shell::window(shell::WindowId{"frmnowhere"}), std::logic_error);
    EXPECT_EQ(shell::existingwindow(shell::WindowId{"frmnowhere"}), nullptr);
}

// A window names another by its id's text: a misspelt text would only be
// found when that window opens the other, so every text is checked here.
TEST_F(WindowTable, EveryIdTheSourcesNameHasARow)
{
    QSet<QString> rows;
    for (const shell::WindowRow &row : shell::windowrows())
        rows.insert(row.name());
    const QRegularExpression named(QStringLiteral(R"re(WindowId\s*\w*\s*\{\s*"([^"]+)"\s*\})re"));
    int found = 0;
    QDirIterator it(QStringLiteral(ZORBELLE_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = named.globalMatch(text); m.hasNext();) {
            const QString id = m.next().captured(1);
            ++found;
            EXPECT_TRUE(rows.contains(id)) << qPrintable(f.fileName()) << " names " << qPrintable(id);
        }
    }
    // Every window states its own id, and a few name others.
    EXPECT_GT(found, rows.size());
}

} // namespace
