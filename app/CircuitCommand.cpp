// zvl --circuit: the minimal DNF (or CNF) of a function as a circuit in a basis, step by step,
// as text; with --output also as a document (its steps and its picture) or as an SVG picture.
#include "Cli.h"

#include "Circuit.h"
#include "CircuitSvg.h"
#include "FunctionArgument.h"
#include "Method.h"
#include "TextWriter.h"

#include <QString>

#include <cstring>

namespace {

// The basis as written: Russian in either case, or its English name in any case.
bool BasisOf(const std::string& text, method::Basis& basis)
{
    struct Name {
        const char* text;
        method::Basis basis;
    };
    static const Name names[] = {
        {"и-или-не", method::Basis::AndOrNot}, {"И-ИЛИ-НЕ", method::Basis::AndOrNot},
        {"и-не", method::Basis::Nand},         {"И-НЕ", method::Basis::Nand},
        {"или-не", method::Basis::Nor},        {"ИЛИ-НЕ", method::Basis::Nor},
    };
    for (const Name& n : names)
        if (text == n.text) {
            basis = n.basis;
            return true;
        }
    const QString latin = QString::fromStdString(text).toLower();
    if (latin == "and-or-not")
        basis = method::Basis::AndOrNot;
    else if (latin == "nand")
        basis = method::Basis::Nand;
    else if (latin == "nor")
        basis = method::Basis::Nor;
    else
        return false;
    return true;
}

// The options from the command line's values; false (the message printed) when one is not right.
bool ReadOptions(const CommandLine& c, method::CircuitOptions& o)
{
    if (!BasisOf(c.basis, o.basis)) {
        CliError("--circuit " + Quoted(c.basis) +
                 ": ожидается базис и-или-не, и-не или или-не (and-or-not, nand, nor), например --circuit и-не "
                 "\"3: 0, 1, 2, 5-7\"");
        return false;
    }
    if (c.from) {
        const QString from = QString::fromStdString(*c.from).toLower();
        if (from == "dnf" || *c.from == "днф" || *c.from == "ДНФ")
            o.from = method::Side::Dnf;
        else if (from == "cnf" || *c.from == "кнф" || *c.from == "КНФ")
            o.from = method::Side::Cnf;
        else {
            CliError("--from " + Quoted(*c.from) + ": ожидается dnf или cnf — схема из минимальной ДНФ или КНФ");
            return false;
        }
    }
    if (c.fanIn) {
        const std::string& k = *c.fanIn;
        int value = 0;
        bool digits = !k.empty() && k.size() <= 2;
        for (const char ch : k)
            digits = digits && ch >= '0' && ch <= '9';
        if (digits)
            value = std::stoi(k);
        if (!digits || value < 2 || value > 64) {
            CliError("--fan-in " + Quoted(k) + ": ожидается наибольшее число входов элемента, от 2 до 64, например "
                     "--fan-in 2");
            return false;
        }
        o.fanIn = value;
    }
    o.invertedInputs = c.invertedInputs;
    return true;
}

}  // namespace

int CircuitCommand(const CommandLine& c)
{
    method::CircuitOptions options;
    if (!ReadOptions(c, options))
        return 2;
    FunctionArgument read;
    if (!ReadFunctionArgument(c.function, read))
        return 2;
    const method::Solution solution = method::Solve(read.reading.function);
    const method::Circuit circuit = method::BuildCircuit(solution, options);
    const std::string heading = method::CircuitHeading(solution, options, 0);
    const std::string names = read.reading.names.empty() ? "" : "Переменные: " + read.reading.names + "\n";
    const std::string text = names + writers::BlocksText(method::CircuitSteps(circuit, heading));
    if (!c.output)
        return CliPrint(text) ? 0 : 1;
    switch (c.format) {
    case writers::Format::Text: return WriteOutputFile(*c.output, text) ? 0 : 1;
    case writers::Format::Svg:
        return WriteOutputFile(*c.output, CircuitSvg(LayOutCircuit(circuit)).toStdString()) ? 0 : 1;
    default: break;
    }
    QString error;
    bool inPlace = false;
    if (!WriteCircuitDocument(QString::fromStdString(*c.output), circuit, heading, error, &inPlace)) {
        CliError("не удалось записать файл " + Quoted(*c.output) + ": " + error.toStdString());
        return 1;
    }
    SayIfWrittenInPlace(*c.output, inPlace);
    return 0;
}
