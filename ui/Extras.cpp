// The main window beyond its designed layout: the tool button and dialog for entering a
// function, the shortcuts, the keyboard on the input grid and accessibility.
#include "FunctionDialog.h"
#include "GridAccessible.h"
#include "GridKeyboard.h"
#include "SolutionWindow.h"
#include "UnitZVL.h"

#include <QComboBox>
#include <QKeySequence>
#include <QShortcut>
#include <QToolButton>

using namespace vcl;

// Adds two tool buttons, the shortcuts and the grid's keyboard and accessibility support to the
// main window. Buttons and shortcuts end in the same click handlers, so a command behaves alike
// from either. A function accepted in the dialog goes to EnterFunction, which sets both selectors,
// rebuilds the grid through their change handlers and then clicks individual letters.
void TForm1::CreateExtras()
{
    // The buttons below refer to these pictures as 3 and 4, so the order of the two calls matters.
    ImageList1->Add(QPixmap(":/glyphs/enter.png"));
    ImageList1->Add(QPixmap(":/glyphs/solution.png"));
    // "Ход решения" right after "Минимизировать", enabled in result mode only.
    ToolButtonSolution = new TToolButton(this);
    ToolButtonSolution->Hint = "Ход решения";
    ToolButtonSolution->SetParent(ToolBar1);
    ToolButtonSolution->SetLeft(552);
    ToolButtonSolution->SetImageIndex(4);
    // SetInputMode skips this button while it does not exist yet, so its first state is taken here
    // as the opposite of the minimise button's.
    ToolButtonSolution->SetEnabled(!ToolButtonMin->Enabled());
    ToolButtonSolution->OnClick = [this](TObject* s) { ToolButtonSolutionClick(s); };

    ToolButtonEnter = new TToolButton(this);
    ToolButtonEnter->Hint = "Ввести функцию";
    ToolButtonEnter->SetParent(ToolBar1);
    ToolButtonEnter->SetLeft(591);
    ToolButtonEnter->SetImageIndex(3);
    ToolButtonEnter->OnClick = [this](TObject* s) { ToolButtonEnterClick(s); };

    // Assistive technology reads the tool buttons by their hints.
    for (TToolButton* b : {ToolButtonNew, ToolButtonInf, ToolButtonMin, ToolButtonSolution, ToolButtonEnter})
        b->Button()->setAccessibleName(b->Hint);
    ComboBoxKolKon->Box()->setAccessibleName(LabelKolKon->Caption());
    ComboBoxKolPer->Box()->setAccessibleName(LabelKolPer->Caption());

    // Shortcuts; each runs its command only where a click would.
    auto shortcut = [this](QKeySequence keys, std::function<void()> command) {
        auto* s = new QShortcut(keys, Handle());
        // The command is captured by copy because the connection outlives this call.
        QObject::connect(s, &QShortcut::activated, Handle(), [this, command] {
            if (Enabled())
                Dispatch(command);
        });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_N), [this] { ToolButtonNewClick(ToolButtonNew); });
    shortcut(QKeySequence(Qt::Key_F9), [this] {
        // The shortcut bypasses the button, so the disabled state it has in result mode must be
        // checked here.
        if (ToolButtonMin->Enabled())
            ToolButtonMinClick(ToolButtonMin);
    });
    shortcut(QKeySequence(Qt::Key_F1), [this] { ToolButtonInfClick(ToolButtonInf); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { ToolButtonEnterClick(ToolButtonEnter); });

    GridKeyboard = new TGridKeyboard(Handle());
    GridAccessible::Install();
}

void TForm1::ToolButtonSolutionClick(TObject*)
{
    if (PrimeCount > 0)
        OpenSolutionWindow(Handle());
}

void TForm1::ToolButtonEnterClick(TObject*)
{
    TFunctionDialog dialog(Handle(), KolPer);
    if (dialog.exec() != QDialog::Accepted)
        return;
    FunctionReading r = dialog.Reading();
    if (r.ok)
        EnterFunction(dialog.Variables(), r.sets);
}

// Each set fills one grid row, with the first variable in the highest of the used bits. Both
// counts must be offered by the selectors, since indexOf gives -1 for a missing one.
void TForm1::EnterFunction(int variables, const std::vector<uint32_t>& sets)
{
    auto select = [](TComboBox* box, int value) { box->SetItemIndex(box->Items().indexOf(QString::number(value))); };
    select(ComboBoxKolKon, int(sets.size()));
    select(ComboBoxKolPer, variables);
    // The handlers read the selectors, so both are set beforehand, and the letters can be clicked
    // only once the second rebuild is done.
    ComboBoxKolKonChange(ComboBoxKolKon);
    ComboBoxKolPerChange(ComboBoxKolPer);
    for (size_t r = 0; r < sets.size() && r < KolKon; ++r)
        for (int c = 0; c < variables && c < KolPer; ++c)
            if (!((sets[r] >> (variables - 1 - c)) & 1))
                Label1Click(SdnfLabs[r][c]->Letter);
}
