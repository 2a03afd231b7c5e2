// Test programs run with a QApplication on the offscreen platform, so that
// windows can be loaded, painted and driven without a display. Their data
// folders are private: nothing the user keeps (settings, a media tree) is
// seen or changed.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Drives that a package set up for the whole machine stay out of the tests.
    qputenv("XDG_CONFIG_DIRS", "/nonexistent/zorbelle-tests");
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.filePath(QStringLiteral("home")).toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
