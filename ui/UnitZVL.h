// The main window: literal cells, the SDNF input grid, the result views and the commands.
#pragma once

#include "Engine.h"
#include "Vcl.h"

using namespace vcl;

// The clickable letter of a literal cell: knows its place in the grid and its bar.
class TLX : public TLabel {
public:
    TLX(TComponent* AOwner, int ARow, int ACol);
    int32_t Row;
    int32_t Col;
    TLabel* Bar = nullptr;
};

// One literal: the letter x, the negation bar above it and the subscript index.
class TLab {
public:
    TLab(TComponent* parent, int row, int col);
    ~TLab();
    TLab(const TLab&) = delete;
    TLab& operator=(const TLab&) = delete;

    void SetLeft(int x);
    void SetTop(int y);
    int GetTop() const;

    TLX* Letter;
    TLabel* BarLabel;
    TLabel* IndexLabel;
};

// A new cell, through the program's allocation point.
TLab* NewCell(TComponent* parent, int row, int col);

// A grid of cells: rows of pointers to cells.
using TLabGrid = TLab***;

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* AOwner);

    TToolBar* ToolBar1;
    TToolButton* ToolButtonNew;
    TToolButton* ToolButtonMin;
    TToolButton* ToolButtonInf;
    TImageList* ImageList1;
    TSplitter* SplitterGlav;
    TPanel* PanelFrame;
    TPanel* PanelZ2;
    TScrollBox* ScrollBoxFrame;
    TGroupBox* GroupBoxSokrDNF;
    TPanel* PanelMain;
    TPanel* PanelZ1;
    TScrollBox* ScrollBoxSDNF;
    TPanel* PanelSDNF;
    TPanel* PaneArg;
    TLabel* LabelKolKon;
    TComboBox* ComboBoxKolKon;
    TLabel* LabelKolPer;
    TComboBox* ComboBoxKolPer;
    TPanel* PanelTups;

    void Label1Click(TObject* Sender);
    void ComboBoxKolKonChange(TObject* Sender);
    void ComboBoxKolPerChange(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormResize(TObject* Sender);
    void ToolButtonMinClick(TObject* Sender);
    void ToolButtonInfClick(TObject* Sender);
    void ToolButtonNewClick(TObject* Sender);
    void FormCreate(TObject* Sender);
    void ScrollBoxFrameMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ScrollBoxFrameMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos,
                                  bool& Handled);
    void ScrollBoxSDNFMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ScrollBoxSDNFMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos,
                                 bool& Handled);
    void PanelSDNFMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

private:
    void CreateLayout();
};

extern TForm1* Form1;

// Input grid.
extern TLabGrid SdnfLabs;
void BuildSdnfGrid();
void FreeLabGrid(TLabGrid& grid, uint8_t rows, uint8_t columns);
void FreeSdnf();

// Result views.
extern TLabGrid SokrLabs;
extern TGroupBox** TupBoxes;
extern TLabGrid* TupLabs;
extern TLabel* SokrOne;
extern TLabel* TupOne;
extern TLabel* TupNote;  // says the search stopped at the limit, below the last box
void BuildSokrView();
void BuildTupViews();
void AddOneLabel(TLabel*& slot, TWinControl* owner);
void FreeLabel(TLabel*& slot);
void FreeResults();

// Modes.
void SetInputMode(bool input);

// The note shown when the search stopped at the limit.
extern const char* const TupStoppedText;

// Registers the pictures built into the program; call once at start-up.
void InitResources();
