// The main window: literal cells, the SDNF input grid, the result views and the commands.
#pragma once

#include "Engine.h"
#include "Vcl.h"

#include <vector>

// The clickable letter of a literal cell: knows its place in the grid and its bar.
class TLX : public vcl::TLabel {
public:
    TLX(vcl::TComponent* AOwner, int ARow, int ACol);
    int32_t Row;
    int32_t Col;
    vcl::TLabel* Bar = nullptr;
};

// One literal: the letter x, the negation bar above it and the subscript index.
class TLab {
public:
    TLab(vcl::TComponent* parent, int row, int col);
    ~TLab();
    TLab(const TLab&) = delete;
    TLab& operator=(const TLab&) = delete;

    void SetLeft(int x);
    void SetTop(int y);
    int GetTop() const;

    TLX* Letter;
    vcl::TLabel* BarLabel;
    vcl::TLabel* IndexLabel;
};

// A new cell, through the program's allocation point.
TLab* NewCell(vcl::TComponent* parent, int row, int col);

// A grid of cells: rows of pointers to cells.
using TLabGrid = TLab***;

class TForm1 : public vcl::TForm {
public:
    explicit TForm1(vcl::TComponent* AOwner);

    vcl::TToolBar* ToolBar1;
    vcl::TToolButton* ToolButtonNew;
    vcl::TToolButton* ToolButtonMin;
    vcl::TToolButton* ToolButtonInf;
    vcl::TImageList* ImageList1;
    vcl::TSplitter* SplitterGlav;
    vcl::TPanel* PanelFrame;
    vcl::TPanel* PanelZ2;
    vcl::TScrollBox* ScrollBoxFrame;
    vcl::TGroupBox* GroupBoxSokrDNF;
    vcl::TPanel* PanelMain;
    vcl::TPanel* PanelZ1;
    vcl::TScrollBox* ScrollBoxSDNF;
    vcl::TPanel* PanelSDNF;
    vcl::TPanel* PaneArg;
    vcl::TLabel* LabelKolKon;
    vcl::TComboBox* ComboBoxKolKon;
    vcl::TLabel* LabelKolPer;
    vcl::TComboBox* ComboBoxKolPer;
    vcl::TPanel* PanelTups;

    void Label1Click(vcl::TObject* Sender);
    void ComboBoxKolKonChange(vcl::TObject* Sender);
    void ComboBoxKolPerChange(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void FormResize(vcl::TObject* Sender);
    void ToolButtonMinClick(vcl::TObject* Sender);
    void ToolButtonInfClick(vcl::TObject* Sender);
    void ToolButtonNewClick(vcl::TObject* Sender);
    void FormCreate(vcl::TObject* Sender);
    void ScrollBoxFrameMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void ScrollBoxFrameMouseWheel(vcl::TObject* Sender, vcl::TShiftState Shift, int WheelDelta, vcl::TPoint MousePos,
                                  bool& Handled);
    void ScrollBoxSDNFMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void ScrollBoxSDNFMouseWheel(vcl::TObject* Sender, vcl::TShiftState Shift, int WheelDelta, vcl::TPoint MousePos,
                                 bool& Handled);
    void PanelSDNFMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    // A size chosen in a selector: its change handler, and then the bars entered so far put
    // back where the new grid still has their literals.
    void SizeChosen(void (TForm1::*change)(vcl::TObject*), vcl::TObject* Sender);

    // Beyond the designed layout, each in a folder of its own: «Ход решения» (ui/solution/),
    // entering a function (ui/entry/), exercise sheets (ui/sheets/), shortcuts, the keyboard and
    // accessibility (ui/keyboard/).
    vcl::TToolButton* ToolButtonSolution = nullptr;
    void ToolButtonSolutionClick(vcl::TObject* Sender);
    vcl::TToolButton* ToolButtonEnter = nullptr;
    void ToolButtonEnterClick(vcl::TObject* Sender);
    vcl::TToolButton* ToolButtonSheets = nullptr;
    void ToolButtonSheetsClick(vcl::TObject* Sender);
    // Enters the sets through the window's own paths: both selectors set to the counts and
    // their change handlers run, then the literals toggled as clicks toggle them.
    void EnterFunction(int variables, const std::vector<uint32_t>& sets);
    class TGridKeyboard* GridKeyboard = nullptr;
    // A function's file (ui/files/): «Сохранить функцию…» writes the grid's function (and the
    // answer in «Проверка»), «Открыть функцию…» reads one. Each says what went wrong in the
    // error box and returns false.
    vcl::TToolButton* ToolButtonSave = nullptr;
    void ToolButtonSaveClick(vcl::TObject* Sender);
    vcl::TToolButton* ToolButtonOpen = nullptr;
    void ToolButtonOpenClick(vcl::TObject* Sender);
    bool SaveFunctionFile(const QString& path);
    bool OpenFunctionFile(const QString& path);

private:
    void CreateLayout();
    // The additions, made after the designed layout in this order.
    void CreateSolutionButton();
    void CreateEntryButton();
    void CreateSheetsButton();
    void CreateFileButtons();
    void CreateKeyboardAccess();
};

extern TForm1* Form1;

// Input grid.
extern TLabGrid SdnfLabs;
void BuildSdnfGrid();
void FreeLabGrid(TLabGrid& grid, uint8_t rows, uint8_t columns);
void FreeSdnf();
// Each row's Value as the grid shows it (empty without a grid), and the bars of such rows of
// `vars` variables put back into the grid as it is now: the rows and the literals (by their
// index) that both have keep their bars, the rest stays as built.
std::vector<uint32_t> GridValues();
void RestoreBars(const std::vector<uint32_t>& values, int vars);

// Result views.
extern TLabGrid SokrLabs;
extern vcl::TGroupBox** TupBoxes;
extern TLabGrid* TupLabs;
extern vcl::TLabel* SokrOne;
extern vcl::TLabel* TupOne;
extern vcl::TLabel* TupNote;  // says the search stopped at the limit, below the last box
void BuildSokrView();
void BuildTupViews();
void AddOneLabel(vcl::TLabel*& slot, vcl::TWinControl* owner);
void FreeLabel(vcl::TLabel*& slot);
void FreeResults();

// Modes.
void SetInputMode(bool input);

// The note shown when the search stopped at the limit.
extern const char* const TupStoppedText;

// Registers the pictures built into the program; call once at start-up.
void InitResources();
