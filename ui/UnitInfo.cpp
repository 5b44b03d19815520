// The About dialog: shown without a modal loop, it keeps the main window disabled while
// it is open.
#include "UnitInfo.h"

#include "UnitZVL.h"

using namespace vcl;

TFormInfo* FormInfo = nullptr;

TFormInfo::TFormInfo(TComponent* AOwner) : TForm(AOwner)
{
    FormInfo = this;
    CreateLayout();
    // While it is open no other window of the program («Ход решения» too) takes input, and
    // one activated through the task bar hands the activation on to it, so it stays in
    // front: it is modal for the whole program, still shown without a modal loop.
    Handle()->setWindowModality(Qt::ApplicationModal);
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    DoCreate();
}

void TFormInfo::Button1Click(TObject*)
{
    Close();
}

void TFormInfo::FormShow(TObject*)
{
    Form1->SetEnabled(false);
}

void TFormInfo::FormClose(TObject*, TCloseAction&)
{
    Form1->SetEnabled(true);
}
