#pragma once

#include "CPorticoApp.h"

// The main window factory the tests' application object calls at start-up.
CPorticoApp::MainDialogFactory &MainDialogFactory();
