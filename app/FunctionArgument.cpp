/*
 * Copies what ReadFunctionText found into a ReadResult; when reading fails, only the message is
 * passed on and the other fields keep their defaults.
 */
#include "FunctionArgument.h"

#include "FunctionText.h"

ReadResult ReadFunctionArgument(const std::string& arg)
{
    ReadResult out;
    const method::FunctionReading r = method::ReadFunctionText(arg);
    out.ok = r.ok;
    out.message = r.message;
    if (!r.ok)
        return out;
    out.function = r.function;
    out.entered = r.entered;
    out.fitsGrid = method::FitsGrid(r, nullptr);
    out.formula = r.formula;
    return out;
}
