// A function given on the command line, read as the entry dialog reads it.
#pragma once

#include "Function.h"

#include <string>
#include <vector>

struct ReadResult {
    bool ok = false;
    std::string message;             // the error, naming the item
    method::Function function;
    std::vector<uint32_t> entered;   // the ones in the order given, repeats kept
    bool fitsGrid = false;           // 2 to 20 ones, no don't-cares: the main window could show it
    std::string formula;             // given as a formula: the formula fully parenthesised
};

ReadResult ReadFunctionArgument(const std::string& text);
