/*
 * Steps through an argument list, splitting each option at its first equals sign, so "--a=b=c" has
 * the value "b=c". Next must return true before Value or NoValue is asked about that option.
 */
#include "OptionCursor.h"

#include <utility>

bool OptionCursor::Next(std::string *name)
{
    if (position >= args.size())
        return false;
    const std::string &arg = args[position++];
    const std::size_t equals = arg.find('=');
    currentName = arg.substr(0, equals);
    inlineValue.reset();
    if (equals != std::string::npos)
        inlineValue = arg.substr(equals + 1);
    *name = currentName;
    return true;
}

std::optional<std::string> OptionCursor::Value(std::string *error)
{
    // Handing out the inline value also clears it; a second call for the same option would take
    // the following argument.
    if (inlineValue)
        return std::exchange(inlineValue, std::nullopt);
    if (position >= args.size()) {
        *error = currentName + " needs a value";
        return std::nullopt;
    }
    return args[position++];
}

bool OptionCursor::NoValue(std::string *error)
{
    if (!inlineValue)
        return true;
    *error = currentName + " takes no value";
    return false;
}
