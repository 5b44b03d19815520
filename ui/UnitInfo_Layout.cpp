// The About dialog's layout, as designed at 96 pixels per inch.
#include "UnitInfo.h"

#include "UnitZVL.h"
#include "Version.h"

#include <QIcon>
#include <QPixmap>

using namespace vcl;

void TFormInfo::CreateLayout()
{
    TWinControl::LayoutScope layout(this);
    Name = "FormInfo";
    SetCaption("О программе");
    Sizeable = false;
    SetClientSize(295, 279);
    // setWindowFlags replaces the whole set, so each wanted flag is listed. CustomizeWindowHint
    // drops the default title-bar hints, and those after it bring back the title, system menu and
    // close button, leaving out minimise and maximise.
    Handle()->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                             Qt::MSWindowsFixedSizeDialogHint);
    Position = poScreenCenter;
    // Form1 is null until the main window's constructor has set it; a dialog built before that
    // gets no popup parent here.
    if (Form1)
        SetPopupParent(Form1);
    SetColor(clBtnFace);
    Font->SetName("MS Sans Serif");
    Font->SetHeight(11);
    QIcon icon;
    // Each size has a picture of its own, 16 giving zvl-16.png, so Qt can pick the nearest one
    // instead of scaling a single image.
    for (int size : {16, 32, 48})
        icon.addFile(QString(":/icons/zvl-%1.png").arg(size), QSize(size, size));
    SetIcon(icon);

    Label6 = new TLabel(this);
    Label6->SetParent(this);
    Label6->SetBounds(30, 187, 36, 13);
    Label6->SetCaption("Версия:");

    Label4 = new TLabel(this);
    Label4->SetParent(this);
    Label4->SetBounds(178, 187, 85, 13);
    Label4->SetCaption(ZVL_VERSION);

    Label7 = new TLabel(this);
    Label7->SetParent(this);
    Label7->SetBounds(30, 212, 74, 13);
    Label7->SetCaption("Лицензия:");

    Label8 = new TLabel(this);
    Label8->SetParent(this);
    Label8->SetBounds(168, 212, 96, 13);
    Label8->SetCaption("MIT");

    Label2 = new TLabel(this);
    Label2->SetParent(this);
    Label2->SetAutoSize(false);
    Label2->SetBounds(16, 141, 260, 33);
    Label2->SetCaption("Минимизация логических функций методом  Квайна - Мак-Класки");
    Label2->SetAlignment(taCenter);
    Label2->SetWordWrap(true);
    Label2->Font->SetName("Arial");
    Label2->Font->SetHeight(13);
    Label2->Font->SetStyle(fsBold);
    Label2->Font->SetColor(clBlack);

    Image1 = new TImage(this);
    Image1->SetParent(this);
    Image1->SetBounds(5, 5, 286, 116);
    Image1->SetPicture(QPixmap(":/images/banner.jpg"));

    // Lies over the banner: x 116 to 288 and y 104 to 120 fall inside the image's 5 to 291 and 5
    // to 121. It is created after Image1 because later siblings are stacked above earlier ones.
    Label9 = new TLabel(this);
    Label9->SetParent(this);
    Label9->SetAutoSize(false);
    Label9->SetBounds(116, 104, 172, 16);
    Label9->SetAlignment(taRightJustify);
    Label9->SetTransparent(true);
    Label9->SetCaption("Мак-Класки");
    Label9->Font->SetName("Century Gothic");
    Label9->Font->SetHeight(12);
    Label9->Font->SetStyle(fsBold);
    Label9->Font->SetColor(clWhite);

    // Also over the banner, near its top left corner, so it too must be created after Image1.
    Label1 = new TLabel(this);
    Label1->SetParent(this);
    Label1->SetBounds(10, 8, 43, 16);
    Label1->SetTransparent(true);
    Label1->SetCaption("Квайн");
    Label1->Font->SetName("Comic Sans MS");
    Label1->Font->SetHeight(11);
    Label1->Font->SetStyle(fsBold);
    Label1->Font->SetColor(clWhite);

    Button1 = new TButton(this);
    Button1->SetParent(this);
    Button1->SetBounds(109, 239, 75, 25);
    Button1->SetCaption("ОК");
    Button1->Handle()->setFocusPolicy(Qt::StrongFocus);
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };

}
