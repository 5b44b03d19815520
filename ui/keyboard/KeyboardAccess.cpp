// The main window from the keyboard and for assistive technology: the shortcuts, the keys on
// the input grid and in the result area, and the names the tool buttons and selectors are
// read by.
#include "GridAccessible.h"
#include "GridKeyboard.h"
#include "ResultKeyboard.h"
#include "UnitZVL.h"

#include <QComboBox>
#include <QKeySequence>
#include <QShortcut>
#include <QToolButton>

using namespace vcl;

void TForm1::CreateKeyboardAccess()
{
    // Assistive technology reads the tool buttons by their hints.
    for (TToolButton* b : {ToolButtonNew, ToolButtonInf, ToolButtonMin, ToolButtonSolution, ToolButtonEnter})
        b->Button()->setAccessibleName(b->Hint);
    ComboBoxKolKon->Box()->setAccessibleName(LabelKolKon->Caption());
    ComboBoxKolPer->Box()->setAccessibleName(LabelKolPer->Caption());

    // Shortcuts; each runs its command only where a click would.
    auto shortcut = [this](QKeySequence keys, std::function<void()> command) {
        auto* s = new QShortcut(keys, Handle());
        QObject::connect(s, &QShortcut::activated, Handle(), [this, command] {
            if (Enabled())
                Dispatch(command);
        });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_N), [this] { ToolButtonNewClick(ToolButtonNew); });
    shortcut(QKeySequence(Qt::Key_F9), [this] {
        if (ToolButtonMin->Enabled())
            ToolButtonMinClick(ToolButtonMin);
    });
    shortcut(QKeySequence(Qt::Key_F1), [this] { ToolButtonInfClick(ToolButtonInf); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { ToolButtonEnterClick(ToolButtonEnter); });

    GridKeyboard = new TGridKeyboard(Handle());
    InstallResultKeyboard(Handle());
    GridAccessible::Install();
}
