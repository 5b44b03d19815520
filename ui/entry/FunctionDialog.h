// The dialog "Ввод функции": the number of variables and the function as set numbers (the
// ones, and a second line of don't-cares), as a truth-table column or as a formula, read while
// the user types. Switching the form converts what reads (a formula becomes its set numbers;
// set numbers become the perfect DNF as a formula). For a formula the message says how it
// was read, fully parenthesised, or where it is wrong; Enter, switching to the formula and a
// new number of variables select the wrong place (typing does not, so it never eats what is
// typed). Its OK button reads «ОК» when the function fits the main window's grid, «Решить»
// when it does not.
//
// Below, the function by clicking (see ValueViews.h): a truth table and a Karnaugh map kept
// in step with the lines. What the lines read as is shown there; a click rewrites the lines in
// the program's notation for the form chosen (set numbers "1, 3" and don't-cares "7", or the
// column "0101-…"; a formula gives way to set numbers), for the views' number of variables.
// While the lines do not read, the views keep the last function they read, marked as not
// matching, and the message says why.
#pragma once

#include "FunctionText.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace entry {
class TEntryViews;
}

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
    // The views' function into the lines, after a click on a cell.
    void WriteViews();

    QSpinBox* variables_;
    QRadioButton* setNumbers_;
    QRadioButton* truthColumn_;
    QRadioButton* formula_;
    QLineEdit* function_;
    QLineEdit* dontCares_;
    QLabel* message_;
    QPushButton* ok_;
    entry::TEntryViews* views_;
    bool writing_ = false;  // the lines are being rewritten from the views
    bool edited_ = false;  // the user has typed into a line
    Form form_ = Form::SetNumbers;  // the form the line holds now
};
