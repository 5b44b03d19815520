// A function from its text for the method's tests; a text that does not read fails the test.
#pragma once

#include "FunctionText.h"

#include <gtest/gtest.h>

#include <string>

namespace zvltest {

inline method::Function Fn(const std::string& text)
{
    method::FunctionReading r = method::ReadFunctionText(text);
    EXPECT_TRUE(r.ok) << text << ": " << r.message;
    return r.function;
}

}  // namespace zvltest
