// camsim's command line: the shared options and those of every family.
#pragma once

#include "CommonOptions.h"
#include "DedicatedOptions.h"
#include "DhOptions.h"
#include "Mpeg4Options.h"
#include "OnvifOptions.h"
#include "SmartOptions.h"

#include <optional>
#include <string>
#include <vector>

struct CamsimOptions {
    CommonOptions common;
    SmartOptions smart;
    Mpeg4Options mpeg4;
    DedicatedOptions dedicated;
    DhOptions dh;
    OnvifOptions onvif;
    bool help = false;
};

// nullopt with the reason in `error` for an unknown option or a bad value.
std::optional<CamsimOptions> ParseCommandLine(std::vector<std::string> args, std::string *error);

extern const char *const kCamsimUsage;
