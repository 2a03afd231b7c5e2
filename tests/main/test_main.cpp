// Test programs run with a QApplication on the offscreen platform, so that
// windows can be loaded, painted and driven without a display.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Drives that a package set up for the whole machine stay out of the tests.
    qputenv("XDG_CONFIG_DIRS", "/nonexistent/zorbelle-tests");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
