// The dialog "Ввод функции": the number of variables and one line of set numbers or a
// truth-table column, read while the user types.
#pragma once

#include "FunctionInput.h"

#include <QDialog>

class QButtonGroup;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class TFunctionDialog : public QDialog {
    Q_OBJECT
public:
    TFunctionDialog(QWidget* parent, int variables);

    int Variables() const;
    FunctionForm Form() const;
    // What the line reads as now.
    FunctionReading Reading() const;

    QSpinBox* VariablesBox;
    QRadioButton* SetNumbersButton;
    QRadioButton* TruthColumnButton;
    QLineEdit* Line;
    QLabel* Message;
    QDialogButtonBox* Buttons;

private:
    void Reread();
};
