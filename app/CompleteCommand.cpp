// zvl --complete F1 F2 …: whether a set of functions is complete, by Post's table (a row a
// function, a column a class), with a smallest complete subset of a complete set.
#include "Cli.h"

#include "FunctionArgument.h"
#include "Properties.h"
#include "TextWriter.h"

int CompleteCommand(const CommandLine& c)
{
    std::vector<method::Function> functions;
    std::vector<std::string> texts;
    for (const std::string& text : c.functions) {
        FunctionArgument read;
        if (!ReadFunctionArgument(text, read))
            return 2;
        functions.push_back(read.reading.function);
        // A formula as it was read (fully parenthesised), else the set numbers.
        texts.push_back(read.reading.formula.empty() ? method::SystemText(read.reading.function) : read.reading.formula);
    }
    return CliPrint(writers::BlocksText(method::CompletenessBlocks(functions, texts))) ? 0 : 1;
}
