// The tool button «Ход решения»: right after «Минимизировать», enabled in result mode only.
#include "SolutionWindow.h"
#include "UnitZVL.h"

using namespace vcl;

void TForm1::CreateSolutionButton()
{
    ImageList1->Add(QPixmap(":/glyphs/enter.png"));
    ImageList1->Add(QPixmap(":/glyphs/solution.png"));
    ToolButtonSolution = new TToolButton(this);
    ToolButtonSolution->Hint = "Ход решения";
    ToolButtonSolution->SetParent(ToolBar1);
    ToolButtonSolution->SetLeft(552);
    ToolButtonSolution->SetImageIndex(4);
    // Read once, at creation: the button starts in the state opposite to that of ToolButtonMin.
    ToolButtonSolution->SetEnabled(!ToolButtonMin->Enabled());
    ToolButtonSolution->OnClick = [this](TObject* s) { ToolButtonSolutionClick(s); };
}

void TForm1::ToolButtonSolutionClick(TObject*)
{
    // With no primes there is nothing to open; OpenSolutionWindow makes the same test and also
    // needs SdnfTerms.
    if (PrimeCount > 0)
        OpenSolutionWindow(Handle());
}
