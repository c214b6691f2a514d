// The program's application object for a whole test run, offscreen unless
// the environment chose a platform: pages find the main window, the settings
// and the search channels through it. A test binary registers one with
// testing::AddGlobalTestEnvironment(new ProgramApplication("name")).
#pragma once

#include "CPorticoApp.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

class ProgramApplication : public testing::Environment
{
public:
    explicit ProgramApplication(std::string programName) : name(std::move(programName)) {}

    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        argv[0] = name.data();
        application = std::make_unique<CPorticoApp>(argc, argv, CPorticoApp::MainDialogFactory{});
    }
    void TearDown() override { application.reset(); }

private:
    std::string name;
    int argc = 1;
    char *argv[2] = {nullptr, nullptr};
    std::unique_ptr<CPorticoApp> application;
};
