// The literal cell: letter, bar and index, placed at fixed offsets from one another.
#include "UnitZVL.h"

#include "Alloc.h"

using namespace vcl;

TLab* NewCell(TComponent* parent, int row, int col)
{
    AllocPoint();
    return new TLab(parent, row, col);
}

TLX::TLX(TComponent* AOwner, int ARow, int ACol) : TLabel(AOwner), Row(ARow), Col(ACol) {}

TLab::TLab(TComponent* parent, int row, int col)
{
    auto* windowed = dynamic_cast<TWinControl*>(parent);
    Letter = nullptr;
    IndexLabel = nullptr;
    BarLabel = nullptr;
    if (!windowed)
        return;

    // A cell is made whole or not at all.
    try {
        Letter = new TLX(parent, row, col);
        BarLabel = new TLabel(parent);
        IndexLabel = new TLabel(parent);
    } catch (...) {
        delete Letter;
        delete BarLabel;
        throw;
    }

    Letter->SetParent(windowed);
    BarLabel->SetParent(windowed);
    IndexLabel->SetParent(windowed);

    Letter->SetCaption("x");
    BarLabel->SetCaption(" ");
    IndexLabel->SetCaption(QString::number(col + 1));

    Letter->Font->SetName("MS Sans Serif");
    BarLabel->Font->SetName("MS Sans Serif");
    IndexLabel->Font->SetName("Small Fonts");
    Letter->Font->SetSize(18);
    BarLabel->Font->SetSize(18);
    IndexLabel->Font->SetSize(6);
    IndexLabel->Font->SetStyle(fsBold);

    Letter->Bar = BarLabel;

    // The bar lies over the top of its letter, and a later row's labels under an earlier
    // row's: with opaque labels this order is what shows each bar above its x.
    BarLabel->SendToBack();
    Letter->SendToBack();

    Letter->OnClick = [](TObject* Sender) { Form1->Label1Click(Sender); };
    Letter->SetCursor(crHandPoint);

    SetLeft(0);
    SetTop(0);
}

TLab::~TLab()
{
    if (Letter) {
        delete Letter;
        Letter = nullptr;
    }
    if (BarLabel) {
        delete BarLabel;
        BarLabel = nullptr;
    }
    if (IndexLabel) {
        delete IndexLabel;
        IndexLabel = nullptr;
    }
}

void TLab::SetLeft(int x)
{
    if (!Letter)
        return;
    Letter->SetLeft(x + 1);
    BarLabel->SetLeft(x);
    IndexLabel->SetLeft(x + 13);
}

void TLab::SetTop(int y)
{
    if (!Letter)
        return;
    Letter->SetTop(y + 19);
    BarLabel->SetTop(y);
    IndexLabel->SetTop(y + 39);
}

int TLab::GetTop() const
{
    return BarLabel ? BarLabel->Top() : 0;
}
