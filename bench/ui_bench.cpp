// The minimisation command of the main window, from its start to the window having painted
// its results, offscreen.
#include "SolutionWindow.h"
#include "SplitMix.h"
#include "UnitInfo.h"
#include "UnitZVL.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QTabWidget>

#include <algorithm>

using namespace vcl;

namespace {

struct Input {
    int per;
    std::vector<uint32_t> values;
};

const Input kChain18{6, {0, 2, 5, 6, 7, 16, 17, 36, 37, 41, 42, 43, 46, 49, 52, 57, 60, 62}};
const Input kDense{5, {3, 5, 6, 7, 9, 11, 12, 13, 14, 15, 17, 19, 20, 21, 22, 23, 25, 28, 29, 30}};
const Input kStart{2, {3, 3}};
const Input k20x8{8, {173, 34, 227, 225, 97, 237, 100, 45, 37, 36, 38, 98, 114, 96, 33, 42, 35, 61, 166, 233}};

void Choose(TComboBox* box, int value)
{
    box->Box()->setCurrentIndex(box->Items().indexOf(QString::number(value)));
}

// A fresh grid of the input's sizes with its literals entered through the click handler.
void Enter(const Input& in)
{
    Form1->ToolButtonNewClick(Form1);
    Choose(Form1->ComboBoxKolKon, int(in.values.size()));
    Choose(Form1->ComboBoxKolPer, in.per);
    for (size_t r = 0; r < in.values.size(); ++r)
        for (int c = 0; c < in.per; ++c)
            if (!((in.values[r] >> (in.per - 1 - c)) & 1))
                Form1->Label1Click(SdnfLabs[r][c]->Letter);
}

void Command(benchmark::State& state, const Input& in)
{
    for (auto _ : state) {
        state.PauseTiming();
        Enter(in);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        Form1->ToolButtonMinClick(Form1);
        Form1->Handle()->repaint();
    }
    state.counters["dnfs"] = TupCount;
}

// From the click on "Ход решения" to the painted window: the explanation, the exact
// minimum, the HTML, the layout of the document and the first paint.
void Solution(benchmark::State& state, const Input& in)
{
    Enter(in);
    Form1->ToolButtonMinClick(Form1);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        Form1->ToolButtonSolutionClick(Form1->ToolButtonSolution);
        SolutionWindow->repaint();
        state.PauseTiming();
        SolutionWindow->Release();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["dnfs"] = TupCount;
}

// A tab laid out the first time it is shown: the implicant chart, the dead-end DNFs, the map.
void SolutionTab(benchmark::State& state, const Input& in, int tab)
{
    Enter(in);
    Form1->ToolButtonMinClick(Form1);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        Form1->ToolButtonSolutionClick(Form1->ToolButtonSolution);
        SolutionWindow->repaint();
        state.ResumeTiming();
        SolutionWindow->findChild<QTabWidget*>("Tabs")->setCurrentIndex(tab);
        SolutionWindow->repaint();
        state.PauseTiming();
        SolutionWindow->Release();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// A dense function of 8 variables: 128 ones, the first of a shuffle of the 256 sets driven by
// SplitMix64 from seed 1 (the shuffle of method_bench's random functions).
method::Function Dense8()
{
    Mix rng{1};
    std::vector<uint32_t> order(256);
    for (uint32_t i = 0; i < 256; ++i)
        order[i] = i;
    for (uint32_t i = 255; i > 0; --i)
        std::swap(order[i], order[rng.Below(i + 1)]);
    method::Function f;
    f.vars = 8;
    f.ones.assign(order.begin(), order.begin() + 128);
    std::sort(f.ones.begin(), f.ones.end());
    return f;
}

// The window for a function of its own, opened as «Ввести функцию» opens it, to its first paint.
void OpenDense(benchmark::State& state)
{
    const method::Function f = Dense8();
    for (auto _ : state) {
        OpenSolutionWindowFor(Form1->Handle(), f);
        SolutionWindow->repaint();
        state.PauseTiming();
        SolutionWindow->Release();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// After the window opened for the dense function: the tab `tab` shown the first time (DNF),
// or, with `cnf`, the tab shown and filled first, then a click on «КНФ» to its paint.
void DenseSwitch(benchmark::State& state, int tab, bool cnf)
{
    const method::Function f = Dense8();
    for (auto _ : state) {
        state.PauseTiming();
        OpenSolutionWindowFor(Form1->Handle(), f);
        SolutionWindow->repaint();
        auto* tabs = SolutionWindow->findChild<QTabWidget*>("Tabs");
        if (cnf) {
            tabs->setCurrentIndex(tab);
            while (SolutionWindow->Loading())
                QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (cnf)
            SolutionWindow->findChild<QAbstractButton*>("CnfButton")->click();
        else
            tabs->setCurrentIndex(tab);
        SolutionWindow->repaint();
        state.PauseTiming();
        SolutionWindow->Release();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(OpenDense)->Name("SolutionDense/open_8x128")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DenseSwitch, cnf_8x128, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DenseSwitch, cnf_on_dnfs_8x128, 4, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DenseSwitch, gluing_8x128, 1, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DenseSwitch, chart_8x128, 2, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DenseSwitch, petrick_8x128, 3, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DenseSwitch, dnfs_8x128, 4, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DenseSwitch, karnaugh_8x128, 5, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DenseSwitch, check_8x128, 6, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolutionTab, chart_20x8, k20x8, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolutionTab, dnfs_chain_18, kChain18, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolutionTab, petrick_chain_18, kChain18, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolutionTab, karnaugh_chain_18, kChain18, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solution, chain_18_127_dnfs, kChain18)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solution, input_20x8, k20x8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Command, chain_18_127_boxes, kChain18)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Command, dense_group, kDense)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Command, start_2x2, kStart)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    InstallFontSubstitutes();
    TQtApplication qt(argc, argv);
    InitResources();
    auto* app = new TApplication;
    app->SetTitle("Мак-Класки");
    app->CreateForm(Form1);
    app->CreateForm(FormInfo);
    Form1->Show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Form1->Close();
    delete app;
    return 0;
}
