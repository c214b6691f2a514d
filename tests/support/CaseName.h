// A GoogleTest name for a row of a table of cases, made from the row's own
// description: "no colon: port 0" becomes "NoColonPort0". Parameterised tests
// then read by their cases in every listing instead of by their bytes.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

inline std::string CaseName(std::string_view what)
{
    std::string name;
    bool wordStart = true;
    for (const char c : what) {
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? char(std::toupper(byte)) : c;
        wordStart = false;
    }
    return name.empty() ? std::string("Empty") : name;
}
