// The tool button «Ввести функцию» (Ctrl+O): the dialog, opened with the grid's function or
// the one entered last; a function that fits the grid goes into it through the window's own
// paths, any other opens «Ход решения» and leaves the main window as it is.
#include "FunctionDialog.h"
#include "SolutionWindow.h"
#include "UnitZVL.h"

#include <optional>

using namespace vcl;

namespace {

// The function last entered in the dialog, as it was typed.
std::optional<TFunctionDialog::Entry> lastEntry;

// The grid's function: each row's set, in row order, read from the literals' bars; empty for
// a grid where no literal has a bar (a fresh one).
std::vector<uint32_t> GridSets()
{
    std::vector<uint32_t> sets;
    bool negated = false;
    for (int r = 0; SdnfLabs && r < KolKon; ++r) {
        uint32_t set = 0;
        for (int c = 0; c < KolPer; ++c) {
            const TLab* cell = SdnfLabs[r] ? SdnfLabs[r][c] : nullptr;
            const bool bar = cell && cell->BarLabel && cell->BarLabel->Caption() == "_";
            negated = negated || bar;
            set = (set << 1) | (bar ? 0u : 1u);
        }
        sets.push_back(set);
    }
    return negated ? sets : std::vector<uint32_t>{};
}

// What the dialog opens with: the grid's function (as typed last time when it is the one
// entered last), or for a fresh grid the function entered last.
TFunctionDialog::Entry StartEntry()
{
    const std::vector<uint32_t> grid = GridSets();
    if (grid.empty())
        return lastEntry ? *lastEntry : TFunctionDialog::Entry{KolPer, false, {}, {}};
    if (lastEntry && lastEntry->variables == KolPer) {
        const method::FunctionReading r = TFunctionDialog::Read(*lastEntry);
        if (r.ok && method::FitsGrid(r, nullptr) && r.entered == grid)
            return *lastEntry;
    }
    return {KolPer, false, QString::fromStdString(method::SetNumbersText(grid)), {}};
}

}  // namespace

void TForm1::CreateEntryButton()
{
    ToolButtonEnter = new TToolButton(this);
    ToolButtonEnter->Hint = "Ввести функцию";
    ToolButtonEnter->SetParent(ToolBar1);
    ToolButtonEnter->SetLeft(591);
    ToolButtonEnter->SetImageIndex(3);
    ToolButtonEnter->OnClick = [this](TObject* s) { ToolButtonEnterClick(s); };
}

void TForm1::ToolButtonEnterClick(TObject*)
{
    TFunctionDialog dialog(Handle(), StartEntry());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const method::FunctionReading r = dialog.Reading();
    if (!r.ok)
        return;
    lastEntry = dialog.Current();
    if (method::FitsGrid(r, nullptr)) {
        EnterFunction(r.function.vars, r.entered);
        SetMainFormula(r.formula, r.function.vars);
    } else {
        OpenSolutionWindowFor(Handle(), r.function, r.formula);
    }
}

void TForm1::EnterFunction(int variables, const std::vector<uint32_t>& sets)
{
    auto select = [](TComboBox* box, int value) { box->SetItemIndex(box->Items().indexOf(QString::number(value))); };
    select(ComboBoxKolKon, int(sets.size()));
    select(ComboBoxKolPer, variables);
    ComboBoxKolKonChange(ComboBoxKolKon);
    ComboBoxKolPerChange(ComboBoxKolPer);
    for (size_t r = 0; r < sets.size() && r < KolKon; ++r)
        for (int c = 0; c < variables && c < KolPer; ++c)
            if (!((sets[r] >> (variables - 1 - c)) & 1))
                Label1Click(SdnfLabs[r][c]->Letter);
}
