#include "FunctionArgument.h"

#include "Cli.h"

bool ReadFunctionArgument(const std::string& text, FunctionArgument& out)
{
    out.reading = method::ReadFunctionText(text);
    if (!out.reading.ok) {
        CliError(out.reading.message);
        return false;
    }
    out.fitsGrid = method::FitsGrid(out.reading, nullptr);
    return true;
}
