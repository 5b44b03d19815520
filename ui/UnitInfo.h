// The About dialog.
#pragma once

#include "Vcl.h"

using namespace vcl;

class TFormInfo : public TForm {
public:
    explicit TFormInfo(TComponent* AOwner);

    TLabel* Label6;
    TLabel* Label4;
    TLabel* Label7;
    TLabel* Label8;
    TButton* Button1;
    TLabel* Label2;
    TImage* Image1;
    TLabel* Label9;
    TLabel* Label1;

    void Button1Click(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

private:
    void CreateLayout();
};

extern TFormInfo* FormInfo;
