// The tool button «Лист упражнений», after «Ввести функцию»: the sheet dialog, modal, for
// the whole session (it keeps what was set last).
#include "SheetDialog.h"
#include "UnitZVL.h"

#include <QPixmap>
#include <QPointer>
#include <QToolButton>

using namespace vcl;

void TForm1::CreateSheetsButton()
{
    ImageList1->Add(QPixmap(":/glyphs/sheets.png"));
    ToolButtonSheets = new TToolButton(this);
    ToolButtonSheets->Hint = "Лист упражнений";
    ToolButtonSheets->SetParent(ToolBar1);
    ToolButtonSheets->SetLeft(630);
    ToolButtonSheets->SetImageIndex(5);
    ToolButtonSheets->OnClick = [this](TObject* s) { ToolButtonSheetsClick(s); };
    ToolButtonSheets->Button()->setAccessibleName(ToolButtonSheets->Hint);
}

void TForm1::ToolButtonSheetsClick(TObject*)
{
    static QPointer<TSheetDialog> dialog;  // gone with the window it belongs to
    if (!dialog)
        dialog = new TSheetDialog(Handle());
    dialog->exec();
}
