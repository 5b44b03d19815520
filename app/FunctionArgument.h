// A function given on the command line, read once as the entry dialog reads it.
#pragma once

#include "FunctionText.h"

#include <string>

struct FunctionArgument {
    method::FunctionReading reading;  // the function, the sets as entered, a formula as read
    bool fitsGrid = false;            // 2 to 20 ones, no don't-cares: the main window could show it

    // The formula the function was given by (its tree as read), or nullptr for set numbers
    // and a truth column.
    const method::Formula* Formula() const { return reading.formula.empty() ? nullptr : &reading.tree; }
};

// Reads `text`; false (the message, naming the item, printed) when it is not a function.
bool ReadFunctionArgument(const std::string& text, FunctionArgument& out);
// The same with the message after `what` ("--solve-system: f2: …").
bool ReadFunctionArgument(const std::string& text, FunctionArgument& out, const std::string& what);
