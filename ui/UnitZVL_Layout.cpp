// The main window's layout: every control in creation order, with its bounds, alignment,
// settings and event bindings, as designed at 96 pixels per inch.
#include "UnitZVL.h"

#include <QPixmap>

using namespace vcl;

// Set by the constructor. Code outside the class, such as BuildSdnfGrid() and the cells' click
// handlers, reaches the window through it.
TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner)
{
    // Set before any control is made, so that code run during the layout can already use Form1.
    Form1 = this;
    CreateLayout();
    CreateSolutionButton();
    CreateEntryButton();
    CreateSheetsButton();
    CreateFileButtons();
    CreateKeyboardAccess();
    // The form's own handlers are bound after every control exists: FormResize() uses PanelFrame
    // and GroupBoxSokrDNF without a check, so a resize during the layout must not reach it. They
    // still have to be in place before DoCreate().
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnResize = [this](TObject* s) { FormResize(s); };
    DoCreate();
}

void TForm1::CreateLayout()
{
    TWinControl::LayoutScope layout(this);
    Name = "Form1";
    SetCaption("Минимизация логических функций методом Квайна - Мак-Класки");
    SetBounds(192, 114, 700, 577);
    Position = poScreenCenter;
    SetColor(clBtnFace);
    Font->SetName("MS Sans Serif");
    Font->SetSize(8);

    ImageList1 = new TImageList(this);
    ImageList1->Width = 32;
    ImageList1->Height = 32;
    // The order gives the image indexes the buttons below use: 0 new, 1 minimise, 2 about. Put a
    // new picture at the end, or the buttons change their icons.
    for (const char* glyph : {":/glyphs/new.png", ":/glyphs/minimise.png", ":/glyphs/about.png"})
        ImageList1->Add(QPixmap(glyph));

    // The bounds tile the area below the toolbar, which is 42 high: PanelMain takes x from 0 to
    // 307, this splitter 307 to 312 and PanelFrame 312 to 692. A change to one width has to be
    // carried into its neighbours.
    SplitterGlav = new TSplitter(this);
    SplitterGlav->SetParent(this);
    SplitterGlav->SetBounds(307, 42, 5, 508);
    SplitterGlav->SetAlign(alRight);
    SplitterGlav->SetCursor(crHSplit);
    SplitterGlav->SetColor(clBtnFace);
    SplitterGlav->SetVisible(false);

    ToolBar1 = new TToolBar(this);
    ToolBar1->SetParent(this);
    ToolBar1->SetBounds(0, 0, 692, 42);
    ToolBar1->SetAlign(alTop);
    ToolBar1->ButtonWidth = 39;
    ToolBar1->ButtonHeight = 38;
    ToolBar1->SetFlat(true);
    ToolBar1->SetShowCaptions(false);
    ToolBar1->SetShowHint(true);
    ToolBar1->Images = ImageList1;
    ToolBar1->SetCaption("ToolBar1");

    ToolButtonNew = new TToolButton(this);
    ToolButtonNew->Hint = "Новая СДНФ";
    ToolButtonNew->SetParent(ToolBar1);
    // The Left values keep the toolbar's order without gaps: buttons 39 wide at 0 and 39, PaneArg
    // from 78 to 78 + 435 = 513, then ToolButtonMin at 513.
    ToolButtonNew->SetLeft(0);
    ToolButtonNew->SetImageIndex(0);
    ToolButtonNew->OnClick = [this](TObject* s) { ToolButtonNewClick(s); };

    ToolButtonInf = new TToolButton(this);
    ToolButtonInf->Hint = "О программе";
    ToolButtonInf->SetParent(ToolBar1);
    ToolButtonInf->SetLeft(39);
    ToolButtonInf->SetImageIndex(2);
    ToolButtonInf->OnClick = [this](TObject* s) { ToolButtonInfClick(s); };

    PaneArg = new TPanel(this);
    PaneArg->SetParent(ToolBar1);
    PaneArg->SetBounds(78, 0, 435, 38);
    PaneArg->SetBevelOuter(bvNone);

    LabelKolKon = new TLabel(this);
    LabelKolKon->SetParent(PaneArg);
    LabelKolKon->SetBounds(14, 15, 128, 13);
    LabelKolKon->SetCaption("Количество конъюнкций:");

    ComboBoxKolKon = new TComboBox(this);
    ComboBoxKolKon->SetParent(PaneArg);
    ComboBoxKolKon->SetBounds(147, 11, 60, 21);
    ComboBoxKolKon->SetStyle(csDropDownList);
    QStringList kon;
    // The same range as MinFunctionSets to MaxFunctionSets. Item i stands for i + 2 conjunctions,
    // and the 19 items fit the drop-down count of 20, so the list needs no scrolling.
    for (int k = 2; k <= 20; ++k)
        kon << QString::number(k);
    ComboBoxKolKon->SetItems(kon);
    ComboBoxKolKon->SetDropDownCount(20);
    ComboBoxKolKon->SetItemHeight(13);
    // Goes through SizeChosen() rather than straight to the change handler, since a new size means
    // a new grid, and the bars entered so far would be lost with the old one.
    ComboBoxKolKon->OnChange = [this](TObject* s) { SizeChosen(&TForm1::ComboBoxKolKonChange, s); };

    LabelKolPer = new TLabel(this);
    LabelKolPer->SetParent(PaneArg);
    LabelKolPer->SetBounds(230, 15, 128, 13);
    LabelKolPer->SetCaption("Количество переменных:");

    ComboBoxKolPer = new TComboBox(this);
    ComboBoxKolPer->SetParent(PaneArg);
    ComboBoxKolPer->SetBounds(361, 11, 60, 21);
    ComboBoxKolPer->SetStyle(csDropDownList);
    // The same range as MinFunctionVars to MaxFunctionVars; item i stands for i + 2 variables. The
    // upper end also keeps a cell's bit number within 0 to 7.
    ComboBoxKolPer->SetItems({"2", "3", "4", "5", "6", "7", "8"});
    ComboBoxKolPer->SetDropDownCount(8);
    ComboBoxKolPer->SetItemHeight(13);
    ComboBoxKolPer->OnChange = [this](TObject* s) { SizeChosen(&TForm1::ComboBoxKolPerChange, s); };

    ToolButtonMin = new TToolButton(this);
    ToolButtonMin->Hint = "Минимизировать";
    ToolButtonMin->SetParent(ToolBar1);
    ToolButtonMin->SetLeft(513);
    ToolButtonMin->SetImageIndex(1);
    ToolButtonMin->OnClick = [this](TObject* s) { ToolButtonMinClick(s); };

    PanelFrame = new TPanel(this);
    PanelFrame->SetParent(this);
    PanelFrame->SetBounds(312, 42, 380, 508);
    PanelFrame->SetAlign(alRight);
    PanelFrame->SetBevelOuter(bvNone);
    PanelFrame->SetBorderStyle(bsSingle);
    PanelFrame->SetColor(clWindow);

    PanelZ2 = new TPanel(this);
    PanelZ2->SetParent(PanelFrame);
    PanelZ2->SetBounds(0, 0, 376, 20);
    PanelZ2->SetAlign(alTop);
    PanelZ2->SetCaption("Результат");
    PanelZ2->SetBevelOuter(bvRaised);
    PanelZ2->SetColor(clBtnFace);

    ScrollBoxFrame = new TScrollBox(this);
    ScrollBoxFrame->SetParent(PanelFrame);
    ScrollBoxFrame->SetBounds(0, 20, 376, 484);
    ScrollBoxFrame->SetAlign(alClient);
    ScrollBoxFrame->SetColor(clWindow);
    ScrollBoxFrame->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        ScrollBoxFrameMouseMove(s, sh, x, y);
    };
    // The last argument is passed on by reference, so what the handler writes there gets back to
    // the control that raised the event.
    ScrollBoxFrame->OnMouseWheel = [this](TObject* s, TShiftState sh, int d, TPoint p, bool& h) {
        ScrollBoxFrameMouseWheel(s, sh, d, p, h);
    };

    GroupBoxSokrDNF = new TGroupBox(this);
    GroupBoxSokrDNF->SetParent(ScrollBoxFrame);
    GroupBoxSokrDNF->SetBounds(0, 0, 376, 201);
    GroupBoxSokrDNF->SetAlign(alTop);
    GroupBoxSokrDNF->SetCaption(" Сокращенная ДНФ ");
    // The result cells carry the input grid's click handler and are not meant for input. Disabling
    // the box that holds them keeps clicks from them, in addition to the check in Label1Click().
    GroupBoxSokrDNF->SetEnabled(false);

    PanelTups = new TPanel(this);
    PanelTups->SetParent(ScrollBoxFrame);
    PanelTups->SetBounds(0, 251, 376, 233);
    // Holds the dead-end boxes, under the reduced DNF. The height here is a starting value: once
    // there are boxes, FormResize() sets it from the bottom of the last one, or of the note below
    // it.
    PanelTups->SetAlign(alBottom);
    PanelTups->SetBevelOuter(bvNone);
    PanelTups->SetColor(clWindow);
    PanelTups->SetEnabled(false);

    PanelMain = new TPanel(this);
    PanelMain->SetParent(this);
    PanelMain->SetBounds(0, 42, 307, 508);
    PanelMain->SetAlign(alClient);
    PanelMain->SetBevelOuter(bvNone);
    PanelMain->SetBorderStyle(bsSingle);
    PanelMain->SetColor(clWindow);

    PanelZ1 = new TPanel(this);
    PanelZ1->SetParent(PanelMain);
    PanelZ1->SetBounds(0, 0, 303, 20);
    PanelZ1->SetAlign(alTop);
    PanelZ1->SetCaption("СДНФ");
    PanelZ1->SetBevelOuter(bvRaised);
    PanelZ1->SetColor(clBtnFace);

    ScrollBoxSDNF = new TScrollBox(this);
    ScrollBoxSDNF->SetParent(PanelMain);
    ScrollBoxSDNF->SetBounds(0, 20, 303, 484);
    ScrollBoxSDNF->SetAlign(alClient);
    ScrollBoxSDNF->SetColor(clWindow);
    ScrollBoxSDNF->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        ScrollBoxSDNFMouseMove(s, sh, x, y);
    };
    ScrollBoxSDNF->OnMouseWheel = [this](TObject* s, TShiftState sh, int d, TPoint p, bool& h) {
        ScrollBoxSDNFMouseWheel(s, sh, d, p, h);
    };

    PanelSDNF = new TPanel(this);
    PanelSDNF->SetParent(ScrollBoxSDNF);
    // Just a strip until BuildSdnfGrid() sets the height from the last row of cells. With 3 rows
    // the last cell's top is 30 * 2 + 12 = 72, which gives 152.
    PanelSDNF->SetBounds(0, 0, 303, 25);
    PanelSDNF->SetAlign(alTop);
    PanelSDNF->SetBevelOuter(bvNone);
    PanelSDNF->SetColor(clWindow);
    // The panel covers the scroll box's width and has a move handler of its own, beside the one
    // bound to the scroll box.
    PanelSDNF->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        PanelSDNFMouseMove(s, sh, x, y);
    };

}

// Q_INIT_RESOURCE declares a function and calls it, so it has to stand inside a function that is
// in no namespace.
static void InitZvlResources() { Q_INIT_RESOURCE(resources); }

// Has to run before the first TForm1 is made, because CreateLayout() loads its glyphs from
// ":/glyphs/", and a QPixmap of a path that isn't registered is null.
void InitResources() { InitZvlResources(); }
