// zvl --solve: the whole solution of a function as plain text, or as the document that
// «Сохранить…» writes.
#include "Cli.h"

#include "EngineRun.h"
#include "FunctionArgument.h"
#include "LatexWriter.h"
#include "MapSvg.h"
#include "ReportFile.h"
#include "SolutionDocument.h"
#include "Karnaugh.h"
#include "TextWriter.h"

#include <memory>

int SolveCommand(const CommandLine& c)
{
    FunctionArgument read;
    if (!ReadFunctionArgument(c.function, read))
        return 2;
    const method::Function& f = read.reading.function;
    // A function the grid holds gets the report's section on the main window's boxes: those
    // are the engine's own dead-end DNFs (a box may hold a redundant conjunction the method
    // never lists), so the engine runs for them and the method for every step; each once.
    std::unique_ptr<method::Boxes> boxes;
    if (read.fitsGrid)
        boxes = std::make_unique<method::Boxes>(MinimiseInEngine(f.vars, read.reading.entered));
    const method::Solution solution = method::Solve(f, {}, read.fitsGrid ? &read.reading.entered : nullptr);
    // A formula's report opens with its truth table.
    const method::Formula* formula = read.Formula();
    if (!c.output) {
        // Letters for variables are said back in order: "Переменные: a = x1, b = x2".
        const std::string names = read.reading.names.empty() ? "" : "Переменные: " + read.reading.names + "\n";
        const std::string reading =
            formula ? "Формула, как она прочитана: " + read.reading.formula + "\n" + names + "\n" : std::string();
        return CliPrint(reading + writers::ReportText(method::MakeReport(solution, boxes.get(), formula))) ? 0 : 1;
    }
    // The text is always whole; a document summarises a large function unless --full.
    if (c.format == writers::Format::Text)
        return WriteOutputFile(*c.output, writers::ReportText(method::MakeReport(solution, boxes.get(), formula))) ? 0
                                                                                                                  : 1;
    const method::Report report =
        method::MakeReport(solution, boxes.get(), formula, c.full ? method::Extent::Full : method::Extent::Summary);
    QString error;
    bool inPlace = false;
    const QString path = QString::fromStdString(*c.output);
    // The Karnaugh map alone, of the minimal DNF or CNF.
    if (c.map) {
        const method::Map* map = writers::ReportMap(report, c.side);
        if (!map || !method::KarnaughDrawn(f.vars)) {
            CliError("--solve --map: карта Карно рисуется для функций от 2 до 6 переменных, а у этой их " +
                     std::to_string(f.vars));
            return 2;
        }
        if (!writers::WriteMapSvg(path, *map, error, &inPlace)) {
            CliError("не удалось записать файл " + Quoted(*c.output) + ": " + error.toStdString());
            return 1;
        }
        SayIfWrittenInPlace(*c.output, inPlace);
        return 0;
    }
    const bool written = c.format == writers::Format::Latex
                             ? writers::WriteReportFile(path, c.format, report.title, writers::DocumentBlocks(report),
                                                        {c.fragment}, error, {}, &inPlace)
                             : WriteSolutionDocument(path, report, error, {}, &inPlace, c.Header());
    if (!written) {
        CliError("не удалось записать файл " + Quoted(*c.output) + ": " + error.toStdString());
        return 1;
    }
    SayIfWrittenInPlace(*c.output, inPlace);
    return 0;
}
