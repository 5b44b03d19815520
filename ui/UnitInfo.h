// The About dialog.
#pragma once

#include "Vcl.h"

// The constructor lays out the controls, then binds the handlers. FormShow disables the main
// window and FormClose enables it again, so the two must stay a pair.
class TFormInfo : public vcl::TForm {
public:
    explicit TFormInfo(vcl::TComponent* AOwner);

    vcl::TLabel* Label6;
    vcl::TLabel* Label4;
    vcl::TLabel* Label7;
    vcl::TLabel* Label8;
    vcl::TButton* Button1;
    vcl::TLabel* Label2;
    vcl::TImage* Image1;
    vcl::TLabel* Label9;
    vcl::TLabel* Label1;

    void Button1Click(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);

private:
    void CreateLayout();
};

extern TFormInfo* FormInfo;
