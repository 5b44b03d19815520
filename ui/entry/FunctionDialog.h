// The dialog "Ввод функции": the number of variables and the function as set numbers (the
// ones, and a second line of don't-cares), as a truth-table column or as a formula, read while
// the user types. Switching the form converts what reads (a formula becomes its set numbers;
// set numbers become the perfect DNF as a formula). For a formula the message says how it
// was read, fully parenthesised, or where it is wrong; Enter, switching to the formula and a
// new number of variables select the wrong place (typing does not, so it never eats what is
// typed). Its OK button reads «ОК» when the function fits the main window's grid, «Решить»
// when it does not.
#pragma once

#include "FunctionText.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TFunctionDialog : public QDialog {
    Q_OBJECT
public:
    // What the dialog holds, as typed.
    struct Entry {
        int variables = 3;
        bool column = false;  // a truth column, else set numbers
        QString function;     // the ones' set numbers, or the column
        QString dontCares;    // the don't-cares' set numbers (set-number form only)
        bool formula = false;  // a formula (then column is false)
    };
    static method::FunctionReading Read(const Entry& e);

    TFunctionDialog(QWidget* parent, const Entry& start);

    Entry Current() const;
    // What the lines read as now.
    method::FunctionReading Reading() const { return Read(Current()); }

private:
    enum class Form { SetNumbers, Column, Formula };
    Form CurrentForm() const;
    void SwitchForm();
    void Reread();
    // For a formula that does not read: selects the characters at fault in the line.
    void SelectError();

    QSpinBox* variables_;
    QRadioButton* setNumbers_;
    QRadioButton* truthColumn_;
    QRadioButton* formula_;
    QLineEdit* function_;
    QLineEdit* dontCares_;
    QLabel* message_;
    QPushButton* ok_;
    bool edited_ = false;  // the user has typed into a line
    Form form_ = Form::SetNumbers;  // the form the line holds now
};
