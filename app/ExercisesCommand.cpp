// zvl --exercises: a sheet of exercises "find the minimal DNF and CNF" with the key on a page
// of its own, as PDF, HTML or plain text, written atomically; without --output the text on
// standard output.
#include "Cli.h"

#include "Characters.h"
#include "Exercises.h"
#include "SheetDocument.h"

#include <QString>

#include <random>

namespace {

// The sheet's options from the command line's values; false (the message printed) when they
// cannot be used.
bool ReadOptions(const CommandLine& c, method::ExerciseOptions& options)
{
    uint64_t v = 0;
    if (!method::WholeNumber(c.count, 1, method::MaxExercises, v)) {
        CliError("--exercises " + Quoted(c.count) + ": ожидается число упражнений, от 1 до " +
                 std::to_string(method::MaxExercises) + ", например --exercises 10 --vars 4 --output лист.pdf");
        return false;
    }
    options.count = int(v);
    options.unique = c.unique;
    options.anyFunction = c.anyFunction;
    auto bad = [](const char* option, const std::string& value, const std::string& what) {
        CliError(std::string("--exercises: ") + option + " " + Quoted(value) + ": ожидается " + what);
        return false;
    };
    if (!c.vars) {
        CliError("--exercises: не задано число переменных (--vars n)");
        return false;
    }
    if (!method::WholeNumber(*c.vars, method::MinVars, method::MaxVars, v))
        return bad("--vars", *c.vars, "число переменных от 2 до 8");
    options.vars = int(v);
    if (c.ones) {
        if (!method::WholeNumber(*c.ones, 0, 256, v))
            return bad("--ones", *c.ones, "число единиц от 0");
        options.ones = int(v);
    }
    if (c.dontCares) {
        if (!method::WholeNumber(*c.dontCares, 0, 256, v))
            return bad("--dont-cares", *c.dontCares, "число безразличных наборов от 0");
        options.dontCares = int(v);
    }
    if (c.literals) {
        // "a-b" or a single number.
        const std::string& value = *c.literals;
        const size_t dash = value.find('-');
        uint64_t low = 0, high = 0;
        const bool ok = dash == std::string::npos
                            ? method::WholeNumber(value, 1, 1024, low) && (high = low, true)
                            : method::WholeNumber(value.substr(0, dash), 1, 1024, low) &&
                                  method::WholeNumber(value.substr(dash + 1), 1, 1024, high) && low <= high;
        if (!ok)
            return bad("--literals", value, "диапазон числа литералов минимальной ДНФ, например 6-10");
        options.literalsLow = int(low);
        options.literalsHigh = int(high);
    }
    if (c.variants) {
        if (!method::WholeNumber(*c.variants, 1, method::MaxVariants, v))
            return bad("--variants", *c.variants, "число вариантов от 1 до " + std::to_string(method::MaxVariants));
        options.variants = int(v);
    }
    if (c.title) {
        if (!method::IsSheetTitle(*c.title))
            return bad("--title", *c.title, method::SheetTitleRule);
        options.title = *c.title;
    }
    if (c.seed) {
        if (!method::WholeNumber(*c.seed, 0, UINT64_MAX, options.seed))
            return bad("--seed", *c.seed, "целое число от 0 до 18446744073709551615");
    } else {  // a seed of its own; the key names it, so the sheet can be made again
        std::random_device device;
        options.seed = (uint64_t(device()) << 32 | device()) % 1000000000u;
    }
    return true;
}

}  // namespace

int ExercisesCommand(const CommandLine& c)
{
    method::ExerciseOptions options;
    if (!ReadOptions(c, options))
        return 2;
    options.keyOnly = true;  // the sheet is only written
    const method::ExerciseSheet sheet = method::MakeExercises(options);
    if (!sheet.ok) {
        CliError("--exercises: " + sheet.message);
        return 2;
    }
    // Without --output the sheet and its key go to standard output as text.
    if (!c.output)
        return CliPrint(writers::SheetText(sheet)) ? 0 : 1;
    QString error;
    bool inPlace = false;
    if (!writers::WriteSheet(QString::fromStdString(*c.output), c.format, sheet, error, {}, &inPlace, c.Header(),
                             {c.fragment})) {
        CliError("не удалось записать файл " + Quoted(*c.output) + ": " + error.toStdString());
        return 1;
    }
    SayIfWrittenInPlace(*c.output, inPlace);
    return 0;
}
