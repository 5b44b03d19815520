// The document of a solution as `zvl --solve … --output x.pdf` writes it: the report (a
// summary for 7–8 variables, or the full one), its HTML, the layout of the pages and the PDF,
// for a dense function of 8 variables (128 ones, the sample's seed 1 of method_bench) and a
// function of 20 sets of 8 variables that the main window's grid holds (with its boxes).
// Counters: the PDF's pages and the process's peak resident memory so far (the benchmarks
// run in the order listed, the summaries first). Goal: the summary of each in at most 3 s,
// 40 pages and 200 MB. Then the exercise sheet `zvl --exercises 200 --vars 8 --output x.pdf`
// writes, the drawing of its functions included: goal under 200 MB (run first, for its own
// peak: it is listed first).
#include "EngineRun.h"
#include "Exercises.h"
#include "FunctionText.h"
#include "Method.h"
#include "Report.h"
#include "SheetDocument.h"
#include "SolutionDocument.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>
#include <sys/resource.h>

namespace {

const char* const kDense =
    "8: 1, 2, 3, 5, 6, 8, 10, 16, 18, 20, 23, 24, 27, 31, 32, 34, 35, 36, 37, 39, 41, 42, 43, 44, 45, 46, 47, 49, 51, "
    "52, 54, 55, 57, 58, 59, 60, 61, 67, 69, 71, 72, 74, 75, 76, 78, 80, 81, 82, 83, 84, 86, 87, 89, 90, 92, 93, 95, "
    "98, 100, 101, 104, 107, 108, 109, 110, 113, 115, 120, 122, 124, 132, 137, 140, 141, 142, 144, 146, 147, 150, 151, "
    "156, 157, 158, 159, 164, 166, 167, 169, 170, 171, 174, 176, 179, 182, 187, 192, 197, 199, 200, 201, 202, 203, "
    "205, 207, 208, 210, 211, 212, 215, 222, 223, 224, 225, 227, 229, 230, 233, 236, 237, 238, 240, 241, 242, 243, "
    "244, 248, 249, 253";
const char* const kGrid20 =
    "8: 33, 34, 35, 36, 37, 38, 42, 45, 61, 96, 97, 98, 100, 114, 166, 173, 225, 227, 233, 237";

int Pages(const QByteArray& pdf)
{
    int pages = 0;
    for (qsizetype at = 0; (at = pdf.indexOf("/Type /Page", at)) >= 0; at += 11)
        pages += pdf.mid(at + 11, 1) != "s";
    return pages;
}

// From the solution to the PDF on disk; the solution itself is made once, outside the timing.
void Document(benchmark::State& state, const char* text, method::Extent extent)
{
    const method::FunctionReading read = method::ReadFunctionText(text);
    std::unique_ptr<method::Boxes> boxes;
    if (read.function.ones.size() <= 20 && read.function.dontCares.empty())
        boxes = std::make_unique<method::Boxes>(MinimiseInEngine(read.function.vars, read.function.ones));
    const method::Solution solution = method::Solve(read.function, {}, boxes ? &read.function.ones : nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("x.pdf");
    for (auto _ : state) {
        QString error;
        if (!WriteSolutionDocument(path, solution, boxes.get(), nullptr, extent, error))
            state.SkipWithError(error.toStdString().c_str());
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    state.counters["pages"] = Pages(file.readAll());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_mb"] = double(usage.ru_maxrss) / 1024.0;
}

// 200 exercises of 8 variables and their key, drawn and written as the command does.
void Sheet(benchmark::State& state)
{
    method::ExerciseOptions options;
    options.count = 200;
    options.vars = 8;
    options.seed = 1;
    options.keyOnly = true;
    QTemporaryDir dir;
    const QString path = dir.filePath("x.pdf");
    for (auto _ : state) {
        const method::ExerciseSheet sheet = method::MakeExercises(options);
        QString error;
        if (!sheet.ok || !writers::WriteSheet(path, writers::Format::Pdf, sheet, error))
            state.SkipWithError(sheet.ok ? error.toStdString().c_str() : sheet.message.c_str());
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    state.counters["pages"] = Pages(file.readAll());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_mb"] = double(usage.ru_maxrss) / 1024.0;
}

}  // namespace

BENCHMARK(Sheet)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Document, summary_dense_8, kDense, method::Extent::Summary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Document, summary_grid_20x8, kGrid20, method::Extent::Summary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Document, full_grid_20x8, kGrid20, method::Extent::Full)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Document, full_dense_8, kDense, method::Extent::Full)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
