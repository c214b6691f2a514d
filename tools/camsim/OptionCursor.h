// Walks camsim's command line: options as "--name value" or "--name=value".
// Each family module takes the options that are its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

class OptionCursor
{
public:
    explicit OptionCursor(std::vector<std::string> args) : args(std::move(args)) {}

    // Moves to the next option; false at the end. The name is that of the
    // option without any "=value".
    bool Next(std::string *name);
    // The value of the current option, taken from "=value" or from the next
    // argument; nullopt with a message in `error` when there is none.
    std::optional<std::string> Value(std::string *error);
    // An option that takes no value must not have been written with one.
    bool NoValue(std::string *error);

private:
    std::vector<std::string> args;
    std::size_t position = 0;
    std::string currentName;
    std::optional<std::string> inlineValue;
};
