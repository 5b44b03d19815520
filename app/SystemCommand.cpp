// zvl --solve-system: a system of functions minimised together, as plain text or as a document.
#include "Cli.h"

#include "FunctionArgument.h"
#include "System.h"
#include "SystemDocument.h"
#include "TextWriter.h"

// Reads every function before solving anything, so one bad argument ends the command with 2 and no
// output; a failed write gives 1.
int SystemCommand(const CommandLine& c)
{
    method::System system;
    for (size_t i = 0; i < c.functions.size(); ++i) {
        FunctionArgument read;
        std::string name = "f";
        // Names count from 1: the argument at index 0 is reported as "f1".
        name += std::to_string(i + 1);
        if (!ReadFunctionArgument(c.functions[i], read, c.name + ": " + name + ": "))
            return 2;
        // The first function sets the system's variable count; later ones are added uncompared, so
        // SystemFault has to run before SolveSystem.
        if (i == 0)
            system.vars = read.reading.function.vars;
        system.outputs.push_back(read.reading.function);
    }
    if (const std::string fault = method::SystemFault(system); !fault.empty()) {
        CliError(c.name + ": " + fault);
        return 2;
    }
    const method::SystemSolution solution = method::SolveSystem(system);
    // Standard output and text files share one report, made without an extent, so c.full changes
    // only the documents below.
    if (!c.output || c.format == writers::Format::Text) {
        const std::string text = writers::BlocksText(method::MakeSystemReport(solution).blocks);
        if (!c.output)
            return CliPrint(text) ? 0 : 1;
        return WriteOutputFile(*c.output, text) ? 0 : 1;
    }
    const method::SystemReport report =
        method::MakeSystemReport(solution, c.full ? method::Extent::Full : method::Extent::Summary);
    QString error;
    bool inPlace = false;
    if (!WriteSystemDocument(QString::fromStdString(*c.output), report, error, {}, &inPlace)) {
        CliError("не удалось записать файл " + Quoted(*c.output) + ": " + error.toStdString());
        return 1;
    }
    // Reached only after a successful write, with inPlace as the writer left it.
    SayIfWrittenInPlace(*c.output, inPlace);
    return 0;
}
