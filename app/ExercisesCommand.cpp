// zvl --exercises: a sheet of exercises "find the minimal DNF and CNF" with the key on a page
// of its own, as PDF, HTML or plain text, written atomically.
#include "Cli.h"

#include "Document.h"
#include "Exercises.h"

#include <QFileInfo>
#include <QString>

#include <exception>
#include <random>

namespace {

enum class Output { Text, Html, Pdf };

struct Request {
    method::ExerciseOptions options;
    std::string path;
    Output output = Output::Text;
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
    for (size_t i = 1; i < args.size(); i += 2) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) {
            CliError("--exercises: после " + option + " ожидается значение");
            return false;
        }
        const std::string& value = args[i + 1];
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
    OutputKind kind = OutputKind::Text;
    if (!OutputKindOf("--exercises", r.path, kind))
        return false;
    r.output = kind == OutputKind::Text ? Output::Text : kind == OutputKind::Html ? Output::Html : Output::Pdf;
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
    if (r.output == Output::Text)
        return WriteOutputFile(r.path, method::SheetText(sheet)) ? 0 : 1;
    const QString body = QString::fromStdString(method::SheetHtml(sheet) + method::KeyHtml(sheet));
    const QString page = DocumentPage("Упражнения: МДНФ и МКНФ", body);
    QString error;
    if (!WriteDocument(QString::fromStdString(r.path), r.output == Output::Pdf ? DocumentType::Pdf : DocumentType::Html,
                       page, {}, error)) {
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
    for (size_t i = 1; i + 1 < args.size(); i += 2)
        if (args[i] == "--output" && QFileInfo(QString::fromStdString(args[i + 1])).suffix().toLower() == "pdf")
            return WithOffscreenApp(Caught, args);
    return Caught(args);
}
