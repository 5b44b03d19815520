// zvl --exercises: a sheet of exercises "find the minimal DNF and CNF" with the key on a page
// of its own, as PDF, HTML or plain text, written atomically.
#include "Cli.h"

#include "Characters.h"
#include "Exercises.h"
#include "SheetDocument.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <exception>
#include <random>

namespace {


struct Request {
    method::ExerciseOptions options;
    std::string path;
    writers::Format output = writers::Format::Text;
};

// A whole decimal number in [low, high]; false when the text is not one.
bool Number(const std::string& text, uint64_t low, uint64_t high, uint64_t& value)
{
    if (text.empty() || text.size() > 20)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        const uint64_t digit = uint64_t(c - '0');
        if (value > (UINT64_MAX - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return value >= low && value <= high;
}

// Reads the arguments; false (the message printed) when they cannot be used.
bool Parse(const Args& args, Request& r)
{
    uint64_t v = 0;
    if (args.empty() || !Number(args[0], 1, method::MaxExercises, v)) {
        CliError("--exercises: сначала число упражнений, от 1 до " + std::to_string(method::MaxExercises) +
                 ", например --exercises 10 --vars 4 --output лист.pdf");
        return false;
    }
    r.options.count = int(v);
    bool vars = false, seed = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Options without a value.
        if (option == "--unique") {
            r.options.unique = true;
            continue;
        }
        if (option == "--any-function") {
            r.options.anyFunction = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            CliError("--exercises: после " + option + " ожидается значение");
            return false;
        }
        const std::string& value = args[++i];
        auto bad = [&](const std::string& what) {
            CliError("--exercises: " + option + " " + Quoted(value) + ": ожидается " + what);
            return false;
        };
        if (option == "--vars") {
            if (!Number(value, method::MinVars, method::MaxVars, v))
                return bad("число переменных от 2 до 8");
            r.options.vars = int(v);
            vars = true;
        } else if (option == "--ones") {
            if (!Number(value, 1, 256, v))
                return bad("число единиц от 1");
            r.options.ones = int(v);
        } else if (option == "--dont-cares") {
            if (!Number(value, 0, 256, v))
                return bad("число безразличных наборов от 0");
            r.options.dontCares = int(v);
        } else if (option == "--literals") {
            // "a-b" or a single number.
            const size_t dash = value.find('-');
            uint64_t low = 0, high = 0;
            const bool ok = dash == std::string::npos
                                ? Number(value, 1, 1024, low) && (high = low, true)
                                : Number(value.substr(0, dash), 1, 1024, low) &&
                                      Number(value.substr(dash + 1), 1, 1024, high) && low <= high;
            if (!ok)
                return bad("диапазон числа литералов минимальной ДНФ, например 6-10");
            r.options.literalsLow = int(low);
            r.options.literalsHigh = int(high);
        } else if (option == "--variants") {
            if (!Number(value, 1, method::MaxVariants, v))
                return bad("число вариантов от 1 до " + std::to_string(method::MaxVariants));
            r.options.variants = int(v);
        } else if (option == "--title") {
            if (!method::IsSheetTitle(value))
                return bad(method::SheetTitleRule);
            r.options.title = value;
        } else if (option == "--seed") {
            if (!Number(value, 0, UINT64_MAX, r.options.seed))
                return bad("целое число от 0 до 18446744073709551615");
            seed = true;
        } else if (option == "--output") {
            r.path = value;
        } else {
            CliError("--exercises: неизвестный параметр " + Quoted(option) + "; см. zvl --help");
            return false;
        }
    }
    if (!vars) {
        CliError("--exercises: не задано число переменных (--vars n)");
        return false;
    }
    if (r.path.empty()) {
        CliError("--exercises: не задан файл (--output лист.pdf, .html или .txt)");
        return false;
    }
    if (!OutputFormatOf("--exercises", r.path, r.output))
        return false;
    if (!seed) {  // a seed of its own; the key names it, so the sheet can be made again
        std::random_device device;
        r.options.seed = (uint64_t(device()) << 32 | device()) % 1000000000u;
    }
    return true;
}

int Exercises(const Args& args)
{
    Request r;
    if (!Parse(args, r))
        return 2;
    const method::ExerciseSheet sheet = method::MakeExercises(r.options);
    if (!sheet.ok) {
        CliError("--exercises: " + sheet.message);
        return 2;
    }
    QString error;
    if (!writers::WriteSheet(QString::fromStdString(r.path), r.output, sheet, error)) {
        CliError("не удалось записать файл " + Quoted(r.path) + ": " + error.toStdString());
        return 1;
    }
    return 0;
}

int Caught(const Args& args) { return CliCaught(Exercises, args); }

}  // namespace

int ExercisesCommand(const Args& args)
{
    // A PDF is laid out with the program's fonts: it needs the application, not a display.
    for (size_t i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "--output" && writers::FormatOfPath(QString::fromStdString(args[i + 1])) == writers::Format::Pdf)
            return WithOffscreenApp(Caught, args);
    return Caught(args);
}
