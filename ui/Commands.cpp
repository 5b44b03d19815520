// The commands of the main window: sizes, new function, minimisation, About, creation
// and closing; the two modes; the pointer and the wheel.
#include "UnitInfo.h"
#include "UnitZVL.h"

using namespace vcl;

void SetInputMode(bool input)
{
    Form1->ToolButtonMin->SetEnabled(input);
    Form1->PanelSDNF->SetEnabled(input);
    Form1->PanelFrame->SetVisible(!input);
    Form1->SplitterGlav->SetVisible(!input);
    if (Form1->ToolButtonSolution)
        Form1->ToolButtonSolution->SetEnabled(!input);
}

namespace {
// After a failed size change: a fresh 2 × 2 grid with the selectors at "2"; should even that
// fail, an empty grid.
void FallBackToFreshGrid()
{
    FreeSdnf();
    Form1->ComboBoxKolPer->SetItemIndex(0);
    Form1->ComboBoxKolKon->SetItemIndex(0);
    KolKon = 2;
    KolPer = 2;
    GroupCount = 3;
    try {
        BuildSdnfGrid();
    } catch (...) {
        FreeSdnf();
        KolKon = 0;
        KolPer = 0;
        GroupCount = 1;
    }
}

// A size change: release the grid and the results while the old counts still describe them,
// take the new count from its selector, build a fresh grid, back to input mode. A failure
// leaves a consistent grid in input mode and the cursor back to normal, then goes on to the
// error box.
void ChangeSize(uint8_t& count, TComboBox* selector, bool variables)
{
    Screen->SetCursor(crHourGlass);
    try {
        FreeSdnf();
        FreeResults();
        count = static_cast<uint8_t>(selector->Text().toInt());
        if (variables)
            GroupCount = static_cast<int8_t>(KolPer + 1);
        BuildSdnfGrid();
        SetInputMode(true);
    } catch (...) {
        // The results went first; only the new grid can have failed.
        FallBackToFreshGrid();
        SetInputMode(true);
        Screen->SetCursor(crDefault);
        throw;
    }
    Screen->SetCursor(crDefault);
}
}  // namespace

void TForm1::ComboBoxKolKonChange(TObject*)
{
    ChangeSize(KolKon, ComboBoxKolKon, false);
}

void TForm1::ComboBoxKolPerChange(TObject*)
{
    ChangeSize(KolPer, ComboBoxKolPer, true);
}

void TForm1::SizeChosen(void (TForm1::*change)(TObject*), TObject* Sender)
{
    const std::vector<uint32_t> values = GridValues();
    const int vars = KolPer;
    (this->*change)(Sender);
    RestoreBars(values, vars);
}

void TForm1::FormCreate(TObject*)
{
    ComboBoxKolPer->SetItemIndex(0);
    ComboBoxKolKon->SetItemIndex(0);
    KolPer = 0;
    KolKon = 0;
    ComboBoxKolKonChange(this);
    ComboBoxKolPerChange(this);
}

void TForm1::ToolButtonNewClick(TObject*)
{
    ComboBoxKolPer->SetItemIndex(0);
    ComboBoxKolKon->SetItemIndex(0);
    ComboBoxKolKonChange(this);
    ComboBoxKolPerChange(this);
}

void TForm1::ToolButtonMinClick(TObject*)
{
    Screen->SetCursor(crHourGlass);
    try {
        AllocGluing();
        GlueAll();
        CountPrimes();
        CopyPrimes();
        BuildSokrView();
        FreeGluing();
        SetInputMode(false);
        for (int i = 0; i < PrimeCount; ++i)
            UnmarkRow(static_cast<uint8_t>(i), KolKon, Cover);
        SearchTups(0);
        BuildTupViews();
        if (PrimeCount == 1 && Primes[0].Mask == 0) {
            AddOneLabel(SokrOne, GroupBoxSokrDNF);
            AddOneLabel(TupOne, TupBoxes[0]);
        }
        FormResize(this);
        SetWidth(Width() + 5);
        SetWidth(Width() - 5);
    } catch (...) {
        // Back to input mode with the entered function, ready to try again.
        FreeGluing();
        FreeResults();
        SetInputMode(true);
        FormResize(this);
        Screen->SetCursor(crDefault);
        throw;
    }
    Screen->SetCursor(crDefault);
}

void TForm1::ToolButtonInfClick(TObject*)
{
    FormInfo->Show();
}

void TForm1::FormClose(TObject*, TCloseAction&)
{
    FreeSdnf();
    FreeResults();
}

void TForm1::ScrollBoxFrameMouseMove(TObject*, TShiftState, int, int)
{
    ScrollBoxFrame->SetFocus();
}

void TForm1::ScrollBoxSDNFMouseMove(TObject*, TShiftState, int, int)
{
    ScrollBoxSDNF->SetFocus();
}

void TForm1::PanelSDNFMouseMove(TObject*, TShiftState, int, int)
{
    ScrollBoxSDNF->SetFocus();
}

void TForm1::ScrollBoxFrameMouseWheel(TObject*, TShiftState, int WheelDelta, TPoint, bool&)
{
    ScrollBoxFrame->SetVertPosition(ScrollBoxFrame->VertPosition() - WheelDelta / 16);
}

void TForm1::ScrollBoxSDNFMouseWheel(TObject*, TShiftState, int WheelDelta, TPoint, bool&)
{
    ScrollBoxSDNF->SetVertPosition(ScrollBoxSDNF->VertPosition() - WheelDelta / 16);
}
