// main for the widget tests: a QApplication on the offscreen platform with the application's
// style and fonts.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/theme/text_styles.h"

int main(int argc, char** argv) {
    // Listing the tests at build time runs this without ctest's environment; widget tests
    // never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    tessaline::installInterfaceFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
