// zvl --check-steps: a learner's steps of the method (the gluing steps, the primes, the core,
// the answer; method/Steps.h says the lines) checked one by one. A line a step given, its label
// as written and «: ВЕРНО» or «: ОШИБКА: » with every fault, then «Итого: верно a из b» —
// the report blocks the window shows too, written as plain text.
#include "Cli.h"

#include "FunctionArgument.h"
#include "Steps.h"
#include "TextWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// What a file of steps never comes near (a step of 8 variables is a few kilobytes): the
// reading stops there, so that an endless stream ends; a longer line is refused.
constexpr size_t MaxFile = size_t(16) << 20;
constexpr size_t MaxLine = 256 * 1024;

}  // namespace

int CheckStepsCommand(const CommandLine& c)
{
    FunctionArgument read;
    if (!ReadFunctionArgument(c.function, read))
        return 2;
    const method::Function& f = read.reading.function;
    const bool standardInput = c.steps == "-";
    const std::string source = standardInput ? "стандартный ввод" : "файл " + Quoted(c.steps);
    const std::string in = standardInput ? "стандартном вводе" : "файле " + Quoted(c.steps);
    auto unread = [&] {
        CliError("не удалось прочитать " + source + ": " + ErrorText(errno ? errno : EIO));
        return 2;
    };
    errno = 0;
    std::FILE* file = standardInput ? stdin : std::fopen(c.steps.c_str(), "rb");
    if (!file)
        return unread();
    struct Closer {
        std::FILE* f;
        ~Closer()
        {
            if (f != stdin)
                std::fclose(f);
        }
    } closer{file};
    // Read whole, but never more than MaxFile bytes, and no line longer than MaxLine.
    std::string text;
    char buffer[65536];
    size_t line = 1, lineLength = 0;
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, file);
        if (n == 0)
            break;
        for (size_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n') {
                ++line;
                lineLength = 0;
            } else if (++lineLength > MaxLine) {
                CliError("--check-steps: в " + in + " строка " + std::to_string(line) + " длиннее " +
                         std::to_string(MaxLine / 1024) + " КиБ — чтение прекращено");
                return 2;
            }
        }
        if (text.size() + n > MaxFile) {
            CliError("--check-steps: " + source + " длиннее " + std::to_string(MaxFile >> 20) +
                     " МиБ — чтение прекращено: в файле шагов столько не бывает");
            return 2;
        }
        text.append(buffer, n);
    }
    if (std::ferror(file))
        return unread();

    const method::StepSheet sheet = method::ReadSteps(text, f.vars);
    if (!sheet.ok) {
        CliError("--check-steps: в " + in + ": " + sheet.message);
        return 2;
    }
    std::vector<method::StepCheck> checks = method::CheckSteps(method::Solve(f), sheet);
    // The labels are the file's: shown as a message shows an argument.
    for (method::StepCheck& check : checks)
        check.label = Escaped(check.label);
    // A file without a step is no work checked: said so, with no score, as --check-file does.
    if (checks.empty()) {
        CliError("--check-steps: в " + in + " нет ни одного шага (строк «шаг K:», «простые:», «ядро:», «ответ:»)");
        return 2;
    }
    if (!CliPrint(writers::BlocksText(method::StepBlocks(checks, false))))
        return 1;
    for (const method::StepCheck& check : checks)
        if (!check.Right())
            return 1;
    return 0;
}
