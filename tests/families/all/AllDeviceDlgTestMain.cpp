// The page reaches the other pages through the application object, so the
// widget tests run under the program's own application class, offscreen
// unless the environment chose a platform. No main window is run: each test
// sets the application's main window itself.
#include "CPorticoApp.h"

#include <QDialog>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CPorticoApp app(argc, argv, [] { return std::unique_ptr<QDialog>(); });
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
