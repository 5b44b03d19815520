// The reduced DNF and the dead-end DNF boxes, their layout, and the release of all results.
#include "UnitZVL.h"

#include "Alloc.h"
#include "ResultsSignal.h"

using namespace vcl;

TLabGrid SokrLabs = nullptr;
TGroupBox** TupBoxes = nullptr;
TLabGrid* TupLabs = nullptr;
TLabel* SokrOne = nullptr;
TLabel* TupOne = nullptr;
TLabel* TupNote = nullptr;

const char* const TupStoppedText = "Показаны первые 127 тупиковых ДНФ: поиск остановлен";

namespace {

// Lays out term t as row r of container: its literals side by side from the left, in
// variable order. In a dead-end box the box grows with each row.
void TermRow(TWinControl* container, int r, const TTerm& t, TLab** row, bool growBox)
{
    int c = 0;
    for (int b = KolPer - 1; b >= 0; --b) {
        if (GetBit(t.Mask, uint8_t(b)) != 1)
            continue;
        TLab* cell = NewCell(container, r, KolPer - 1 - b);
        row[c] = cell;
        cell->SetTop(30 * r + 12);
        cell->SetLeft(23 * c + 33);
        if (growBox)
            container->SetHeight(cell->GetTop() + 80);
        cell->BarLabel->SetCaption(GetBit(t.Value, uint8_t(b)) == 1 ? " " : "_");
        ++c;
    }
}

TLab** EmptyRow()
{
    return NewArray<TLab*>(KolPer);
}

// A label of the views: one allocation point, like every cell.
TLabel* NewLabel(TComponent* owner)
{
    AllocPoint();
    return new TLabel(owner);
}

}  // namespace

void BuildSokrView()
{
    SokrLabs = NewArray<TLab**>(PrimeCount);
    for (int i = 0; i < PrimeCount; ++i) {
        SokrLabs[i] = EmptyRow();
        TermRow(Form1->GroupBoxSokrDNF, i, Primes[i], SokrLabs[i], false);
    }
}

void BuildTupViews()
{
    TupBoxes = NewArray<TGroupBox*>(TupCount);
    TupLabs = NewArray<TLabGrid>(TupCount);
    for (int d = 0; d < TupCount; ++d) {
        AllocPoint();
        TGroupBox* box = new TGroupBox(Form1->ScrollBoxFrame);
        TupBoxes[d] = box;
        box->SetParent(Form1->PanelTups);
        if (d == 0)
            box->SetTop(Form1->GroupBoxSokrDNF->Height() + 50);
        else
            box->SetTop(TupBoxes[d - 1]->Top() + TupBoxes[d - 1]->Height());
        box->SetAlign(alTop);
        box->SetCaption(QString(" Тупиковая ДНФ №") + QString::number(d + 1) + " ");
        TupLabs[d] = NewArray<TLab**>(PrimeCount);
        for (int j = 0; j < PrimeCount; ++j) {
            TupLabs[d][j] = EmptyRow();
            TermRow(box, j, TupTerms[d][j], TupLabs[d][j], true);
        }
    }
    // The search stopped before it found everything: say so under the last box.
    if (TupStopped && TupCount > 0) {
        TupNote = NewLabel(Form1->PanelTups);
        TupNote->SetParent(Form1->PanelTups);
        TupNote->SetCaption(TupStoppedText);
        TupNote->Font->SetStyle(fsBold);
        TupNote->Font->SetColor(QColor(128, 0, 0));
        TupNote->SetAlignment(taCenter);
        TupNote->SetTop(TupBoxes[TupCount - 1]->Top() + TupBoxes[TupCount - 1]->Height());
        TupNote->SetAlign(alTop);
        TupNote->SetHeight(TupNote->Height() + 8);
    }
}

void AddOneLabel(TLabel*& slot, TWinControl* owner)
{
    slot = NewLabel(owner);
    slot->SetParent(owner);
    slot->SetCaption("1");
    slot->Font->SetName("MS Sans Serif");
    slot->Font->SetSize(16);
    slot->SetTop(36);
    slot->SetLeft(34);
}

void FreeLabel(TLabel*& slot)
{
    if (slot) {
        delete slot;
        slot = nullptr;
    }
}

void FreeResults()
{
    emit ResultsSignal().Released();  // for the windows that show these results
    FreeLabGrid(SokrLabs, PrimeCount, KolPer);
    if (TupLabs) {
        for (int d = 0; d < TupCount; ++d)
            FreeLabGrid(TupLabs[d], PrimeCount, KolPer);
        delete[] TupLabs;
        TupLabs = nullptr;
    }
    FreeLabel(SokrOne);
    FreeLabel(TupOne);
    FreeLabel(TupNote);
    if (TupBoxes) {
        for (int d = 0; d < TupCount; ++d) {
            if (TupBoxes[d]) {
                delete TupBoxes[d];
                TupBoxes[d] = nullptr;
            }
        }
        delete[] TupBoxes;
        TupBoxes = nullptr;
    }
    // Primes, Cover, TupTerms, Choice, TupChoices; then the counts.
    FreeEngineResults();
}

void TForm1::FormResize(TObject*)
{
    PanelFrame->SetWidth(Width() / 2);
    GroupBoxSokrDNF->SetAlign(alTop);
    GroupBoxSokrDNF->SetHeight(PrimeCount * 30 + 70);
    if (TupCount == 0 || !TupBoxes || !TupBoxes[TupCount - 1])
        return;
    TControl* last = TupNote ? static_cast<TControl*>(TupNote) : TupBoxes[TupCount - 1];
    PanelTups->SetHeight(last->Top() + last->Height() + 5);
    if (ScrollBoxFrame->Height() - PanelTups->Height() > GroupBoxSokrDNF->Height())
        GroupBoxSokrDNF->SetAlign(alClient);
}
