/*
 * Turns one argument's text into a function and prints the message itself when that fails, so a
 * caller only has to return its exit code.
 */
#include "FunctionArgument.h"

#include "Cli.h"

bool ReadFunctionArgument(const std::string& text, FunctionArgument& out)
{
    return ReadFunctionArgument(text, out, "");
}

bool ReadFunctionArgument(const std::string& text, FunctionArgument& out, const std::string& what)
{
    out.reading = method::ReadFunctionText(text);
    if (!out.reading.ok) {
        CliError(what + out.reading.message);
        return false;
    }
    out.fitsGrid = method::FitsGrid(out.reading, nullptr);
    return true;
}
