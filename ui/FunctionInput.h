// Reading a function from a line of text: set numbers ("0, 1, 2, 5–7") or a truth-table
// column ("01100111"), with the messages the entry dialog shows.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

enum class FunctionForm { SetNumbers, TruthColumn };

struct FunctionReading {
    bool ok = false;
    QString message;             // the error, or (when ok) a note such as a repeated set
    std::vector<uint32_t> sets;  // the conjunctions' words in entry order, x1 the highest bit
};

// The grid's limits.
constexpr int MinFunctionVars = 2, MaxFunctionVars = 8;
constexpr int MinFunctionSets = 2, MaxFunctionSets = 20;

FunctionReading ReadFunction(int variables, FunctionForm form, const QString& text);
