#include <gtest/gtest.h>

#include <QCoreApplication>

// Window messages, timers and the credential store need a Qt event loop on the test's thread.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
