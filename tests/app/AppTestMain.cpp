// Runs the application tests inside the program's own application object on the offscreen
// platform. Each test chooses the main window that start-up runs through MainDialogFactory().
#include "AppTestMain.h"

#include "CPorticoApp.h"

#include <QDialog>
#include <gtest/gtest.h>

CPorticoApp::MainDialogFactory &MainDialogFactory()
{
    static CPorticoApp::MainDialogFactory factory;
    return factory;
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    CPorticoApp app(argc, argv, [] { return MainDialogFactory()(); });
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
